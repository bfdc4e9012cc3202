#include "app/HeadlessArena.h"

#include "content/ArenaScene.h"
#include "content/AssetLocator.h"
#include "content/BotInput.h"
#include "content/GameTemplates.h"
#include "content/assets/PoolInfoAsset.h"
#include "content/audio/AudioContent.h"
#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <cstdio>

namespace Quillfen::App {

int RunHeadlessArena(const Options& options, std::ostream& out) {
    Content::RegisterGameTemplates();
    const std::string assetFolder = Content::AssetLocator::Folder();
    Content::SoundLibrary& sounds = Content::SoundLibrary::Instance();
    Content::ArenaAssets assets{Content::PoolInfoAsset::LoadAll(assetFolder),
                                Content::AudioContent::LoadEventClips(assetFolder, sounds)};
    // Effects must be ready before play, so a sound's end never depends on the worker's
    // pace; the long music loops until stopped, so its late start changes nothing the game sees.
    sounds.WaitUntilEffectsReady();

    Engine::Random::InitState(options.seed);
    Engine::Runtime world;
    // Declared after the world, so it goes first, as it must.
    std::unique_ptr<Engine::AudioSystem> audio = Engine::AudioSystem::Create({true, options.mute});
    audio->Attach(world);
    Content::BotInput bot(options.seed, Content::ArenaScene::HALF_SIZE - 1.0f);
    world.SetInputSource(&bot);
    Content::ArenaScene::Register(world, std::move(assets));
    world.Scenes().LoadFirstScene(Content::ArenaScene::NAME);

    const int64_t frames = options.FrameCount();
    for (int64_t i = 0; i < frames; ++i) {
        if (Engine::SceneObject* craft = Content::ArenaScene::FindCraft(world))
            bot.SetCraftPosition(craft->GetTransform().Position());
        world.Frame(options.frameDt);
    }

    const Engine::SceneObject* craft = Content::ArenaScene::FindCraft(world);
    const Engine::Vector2 position = craft ? craft->GetTransform().Position() : Engine::Vector2{};
    const float angle = craft ? craft->GetTransform().Angle() : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames=%lld physics_steps=%llu craft_position=(%.6f, %.6f) craft_angle=%.6f",
                  static_cast<long long>(frames), static_cast<unsigned long long>(world.PhysicsStepCount()),
                  position.x, position.y, angle);
    out << line << "\n";
    return 0;
}

} // namespace Quillfen::App

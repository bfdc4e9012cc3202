#include "app/HeadlessArena.h"

#include "content/ArenaScene.h"
#include "content/AssetLocator.h"
#include "content/BotInput.h"
#include "content/GameTemplates.h"
#include "content/assets/PoolInfoAsset.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cmath>
#include <cstdio>

namespace Quillfen::App {

int RunHeadlessArena(const Options& options, std::ostream& out) {
    Content::RegisterGameTemplates();
    std::vector<ObjectPooling::PoolInfo> pools = Content::PoolInfoAsset::LoadAll(Content::AssetLocator::Folder());

    Engine::Random::InitState(options.seed);
    Engine::Runtime world;
    Content::BotInput bot(options.seed, Content::ArenaScene::HALF_SIZE - 1.0f);
    world.SetInputSource(&bot);
    Content::ArenaScene::Register(world, std::move(pools));
    world.Scenes().LoadFirstScene(Content::ArenaScene::NAME);

    const long frames = std::lround(options.seconds / options.frameDt);
    for (long i = 0; i < frames; ++i) {
        if (Engine::SceneObject* craft = Content::ArenaScene::FindCraft(world))
            bot.SetCraftPosition(craft->GetTransform().Position());
        world.Frame(options.frameDt);
    }

    const Engine::SceneObject* craft = Content::ArenaScene::FindCraft(world);
    const Engine::Vector2 position = craft ? craft->GetTransform().Position() : Engine::Vector2{};
    const float angle = craft ? craft->GetTransform().Angle() : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line, "frames=%ld physics_steps=%llu craft_position=(%.6f, %.6f) craft_angle=%.6f",
                  frames, static_cast<unsigned long long>(world.PhysicsStepCount()), position.x, position.y, angle);
    out << line << "\n";
    return 0;
}

} // namespace Quillfen::App

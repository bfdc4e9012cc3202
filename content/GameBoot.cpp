#include "content/GameBoot.h"

#include "content/AssetLocator.h"
#include "content/AudioContent.h"
#include "content/GameScene.h"
#include "content/GameTemplates.h"
#include "content/MainMenuScene.h"
#include "content/assets/GamePools.h"
#include "content/assets/PoolInfoAsset.h"
#include "content/player/StartingGunLevel.h"
#include "content/spawning/GruntProfiles.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/VibeManager.h"
#include "game/GameScoreManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/host/Host.h"
#include "platform/input/DeviceInput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/RunTimings.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"
#include "player/MouseUtil.h"
#include "procedural/sound/SoundLibrary.h"
#include "screens/AbandonedObjectsHolder.h"
#include "screens/GameSettings.h"
#include "screens/SceneLoader.h"

namespace Quillfen::Content {

namespace {

const Engine::Color ACCENT_TINT{0.45f, 0.84f, 1.0f, 1.0f};
const Engine::Color NEUTRAL_TINT{1.0f, 1.0f, 1.0f, 1.0f};

// The look of the whole run: a touch of contrast and saturation, bloom that
// makes the neon glow, a faint fringe toward the edges.
void AddPostProcessing(Engine::SceneObject& object) {
    auto* volume = object.AddComponent<Engine::PostProcessVolume>();
    Engine::ColorAdjustments& grading = volume->Add<Engine::ColorAdjustments>();
    grading.SetContrast(12.0f);
    grading.SetSaturation(10.0f);
    Engine::Bloom& bloom = volume->Add<Engine::Bloom>();
    bloom.SetIntensity(1.3f);
    // The accent colour keeps this tint's saturation and brightness while its hue cycles.
    bloom.SetTint(ACCENT_TINT);
    bloom.SetThreshold(0.75f);
    bloom.SetScatter(0.7f);
    volume->Add<Engine::ChromaticAberration>().SetIntensity(0.04f);
    object.AddComponent<General::Animation::AnimatablePostProcessUtil>();
}

// Sprites and glyphs go into the process's one atlas, so they are made once
// per process however many boots a test program runs. The sprites' pictures are
// drawn only once something reads the atlas's pixels: a headless run never does.
const GameSprites& MakeLooks() {
    static GameSprites sprites;
    static const bool made = [] {
        Engine::RunTimings::Phase painting("sprites");
        if (!sprites.MakeOwed(Engine::SpriteAtlas::Instance()))
            Engine::Log::Error("Not every sprite fitted in the atlas.");
        painting.End();
        Engine::RunTimings::Phase baking("fonts");
        std::string error;
        if (!Engine::FontLibrary::LoadDefaults(error)) Engine::Log::Error(error);
        return true;
    }();
    (void)made;
    return sprites;
}

// The sound effects are made on the library's worker while the sprites and
// glyphs are made here.
const GameSprites& StartSoundsThenMakeLooks() {
    SoundLibrary::Instance();
    return MakeLooks();
}

} // namespace

void GameBoot::MakeSharedLooksAndSounds() {
    StartSoundsThenMakeLooks();
    // A window draws them: here, off the thread that brings the window up.
    const Engine::RunTimings::Phase drawing("sprite_pictures");
    (void)Engine::SpriteAtlas::Instance().Pixels();
}

GameBoot::GameBoot(Engine::Host& host, const BootOptions& options) : _sprites(StartSoundsThenMakeLooks()) {
    const Engine::RunTimings::Phase booting("boot");
    RegisterGameTemplates(_sprites);
    const std::string assetFolder = AssetLocator::Folder();
    Engine::Random::InitState(options.seed);
    _world = std::make_unique<Engine::Runtime>();
    Engine::RunTimings::Phase openingAudio("audio_device");
    _audio = std::make_unique<Engine::AudioSystem>(options.mute ? nullptr : host.OpenAudioDevice());
    openingAudio.End();
    _audio->Attach(*_world);
    CreateServices(assetFolder, !host.IsHeadless() || options.listenedToHeadless);
    GameSettings::Load();
    GameScene::Register(*_world, _sprites, _assets);
    MainMenuScene::Register(*_world);
    _loop = std::make_unique<Engine::GameLoop>(host, *_world, Engine::SpriteAtlas::Instance());
    if (options.watchRun) options.watchRun(*_world);
    KeepTheAccentToTheMenu();
    if (options.gunLevel > 0) StartGamesAtGunLevel(options.gunLevel);
    if (!options.firstScene.empty()) _world->Scenes().LoadFirstScene(options.firstScene);
}

GameBoot::~GameBoot() {
    const Engine::RunTimings::Phase tearingDown("game_teardown");
    // The devices may be gone already; only the settings are let go of.
    GameSettings::OnChanged().UnsubscribeAll(this);
    if (_audio) _audio->Detach();
    // In the order the members would go, but timed.
    _loop.reset();
    _audio.reset();
    _world.reset();
}

void GameBoot::AttachDevices(Engine::DeviceInput* devices) {
    if (_devices) {
        GameSettings::OnChanged().UnsubscribeAll(this);
        _devices->SetInterfaceHitTest({});
    }
    _devices = devices;
    if (!devices) return;
    using Setting = GameSettings::Setting;
    devices->SetLeftHanded(GameSettings::IsOn(Setting::LeftHandedSticks));
    GameSettings::OnChanged().Subscribe(
        [devices](Setting setting) {
            if (setting == Setting::LeftHandedSticks)
                devices->SetLeftHanded(GameSettings::IsOn(Setting::LeftHandedSticks));
        },
        this);
    Engine::Runtime* world = _world.get();
    devices->SetInterfaceHitTest(
        [world](Engine::Vector2 point) { return Engine::UiSystem::Of(*world).IsPointerOverUi(point); });
}

// The grunts are told apart by their colours, so the arena's glow keeps them:
// the accent colour's cycle stops when the menu is left, and the menu starts
// it again when it opens.
void GameBoot::KeepTheAccentToTheMenu() {
    _world->Scenes().SceneLoaded.Subscribe([](const Engine::Scene& scene) {
        if (scene.name == MainMenuScene::NAME) return;
        if (VibeManager* vibe = VibeManager::Instance()) vibe->Animate(false);
        if (auto* postProcessing = General::Animation::AnimatablePostProcessUtil::Instance())
            postProcessing->SetBloomTintColor(NEUTRAL_TINT);
    });
}

// Guns given rather than earned make a practice game: its result stays off the table.
void GameBoot::StartGamesAtGunLevel(int level) {
    _world->Scenes().SceneLoaded.Subscribe([this, level](const Engine::Scene& scene) {
        if (scene.name != GameScene::NAME) return;
        if (Engine::SceneObject* craft = GameScene::FindCraft(*_world))
            craft->AddComponent<StartingGunLevel>(level);
        for (Engine::SceneObject* root : _world->ActiveScene().roots)
            if (GameScoreManager* scoring =
                    root->IsAlive() ? root->GetComponentInChildren<GameScoreManager>(true) : nullptr)
                scoring->SetSavesScore(false);
    });
}

void GameBoot::SetInputSource(Engine::InputSource* source) { _world->SetInputSource(source); }

void GameBoot::CreateServices(const std::string& assetFolder, bool heard) {
    // Nobody hears a headless game: it neither waits for the music nor plays it.
    if (heard) SoundLibrary::Instance().MakeMusic();
    const SoundLibrary& sounds = heard ? SoundLibrary::Instance() : SoundLibrary::WithoutMusic();
    auto pools = PoolInfoAsset::LoadAll(assetFolder);
    GamePools::RequireEvery(assetFolder, pools);
    auto clips = AudioContent::LoadEventClips(assetFolder, sounds);
    _assets = GameAssets::Load(assetFolder, pools);
    GruntProfiles::Load(assetFolder);
    // Effects are ready before play, so a sound's end never depends on the
    // worker's pace; the long music loops, so its late start changes nothing.
    Engine::RunTimings::Phase waiting("sound_wait");
    sounds.WaitUntilEffectsReady();
    waiting.End();

    Engine::Runtime& world = *_world;
    world.CreateObject("ObjectPool")->AddComponent<ObjectPooling::ObjectPool>(std::move(pools));
    AudioContent::CreateAudioManager(world, std::move(clips));
    world.CreateObject("TimeUtil")->AddComponent<TimeUtil>(0.25f);
    world.CreateObject("MouseUtil")->AddComponent<MouseUtil>();
    world.CreateObject("SceneLoader")->AddComponent<General::SceneManagement::SceneLoader>();
    world.CreateObject("AbandonedObjectsHolder")->AddComponent<AbandonedObjectsHolder>();
    AddPostProcessing(*world.CreateObject("PostProcessing"));
}

} // namespace Quillfen::Content

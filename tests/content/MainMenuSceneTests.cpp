// The real main menu scene in a headless boot: it opens with its music and
// accent colour, starts the game scene, and opens again after a game with its
// run-long services standing down in favour of the first ones.

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/GameBoot.h"
#include "content/canvases/SessionScreens.h"
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/Vibe.h"
#include "effects/VibeManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/MainMenuUIManager.h"
#include "screens/SceneLoader.h"
#include "support/GameFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using EventClipType = General::Audio::Enums::EventClipType;
using General::SceneManagement::SceneLoader;
using Quillfen::MainMenuUIManager;

using Testing::Display::FRAME;

// Boots the real game at the menu and finds its live objects. The host must stay declared before
// the game: members are built in that order and destroyed in reverse, so the host the game was
// given outlives it.
struct MenuBoot {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 5, .mute = true, .firstScene = "MainMenu"}};

    Engine::Runtime& World() { return game.World(); }
    // Ticks whole frames until the summed time reaches the request, so a run may overshoot by part
    // of a frame but does not stop short of it. Zero seconds ticks nothing.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) game.Tick(FRAME);
    }
    // Looks through the active scene's roots on each call instead of keeping a pointer, because a
    // scene change replaces the menu. Null means that the active scene has none.
    MainMenuUIManager* Menu() {
        std::vector<MainMenuUIManager*> found;
        for (Engine::SceneObject* root : World().ActiveScene().roots) {
            root->GetComponentsInChildren(found);
            if (!found.empty()) return found.front();
        }
        return nullptr;
    }
    // Sizes are added root by root, which is right only while GetComponentsInChildren replaces
    // what the vector held from the root before.
    template <typename T> int Count() {
        int count = 0;
        std::vector<T*> found;
        // Services that outlive a scene change can sit in the persistent scene, so a search of the
        // active one alone could miss either the survivor or a second copy.
        for (Engine::Scene* scene : {&World().ActiveScene(), &World().PersistentScene()})
            for (Engine::SceneObject* root : scene->roots) {
                root->GetComponentsInChildren(found);
                count += static_cast<int>(found.size());
            }
        return count;
    }
    // Callers compare the returned source by address to tell music that kept playing from music
    // started anew.
    General::Audio::EventAudioSource* Music() {
        return General::Audio::AudioManager::Instance()->GetPlayingSource(EventClipType::AmbientMusic);
    }
};

using Quillfen::Content::SessionScreens;

// Reads the tint from the volume beside the post-process utility. Nothing is checked for null, so
// call it only once a booted scene has set both up.
Engine::Color BloomTint() {
    const auto* volume = General::Animation::AnimatablePostProcessUtil::Instance()
                             ->Object()
                             .GetComponent<Engine::PostProcessVolume>();
    return volume->Get<Engine::Bloom>()->Tint();
}

// A macro, so a failure reports the line of the test that used it. Each argument is evaluated once
// into a local, and alpha is not compared. A braced colour needs its own parentheses, or its
// commas would split it into several macro arguments.
#define EXPECT_COLOR(actual, expected)                                                                       \
    do {                                                                                                     \
        const Engine::Color a_ = (actual), e_ = (expected);                                                  \
        EXPECT_NEAR(a_.r, e_.r, 1e-4f);                                                                      \
        EXPECT_NEAR(a_.g, e_.g, 1e-4f);                                                                      \
        EXPECT_NEAR(a_.b, e_.b, 1e-4f);                                                                      \
    } while (0)

} // namespace

TEST(MainMenuScene, TheAccentColourCyclesThroughTheBloomTheTitleTheEmbersAndTheBoardsDividers) {
    MenuBoot boot;
    boot.Run(1.0f);
    const Engine::Color first = Quillfen::Vibe::Color();
    EXPECT_GT(Engine::RgbToHsv(first).s, 0.4f) << "a colour, not white";
    boot.Run(2.0f);
    // Read after the last tick, and no frame runs before the comparisons below, so the accent and
    // the objects tinted with it belong to the same moment.
    const Engine::Color accent = Quillfen::Vibe::Color();
    // Compares the hues as plain numbers, not the shorter way round the colour circle.
    EXPECT_GT(std::fabs(Engine::RgbToHsv(accent).h - Engine::RgbToHsv(first).h), 0.1f) << "its hue moves";

    EXPECT_COLOR(BloomTint(), accent);
    Engine::SceneObject* canvas = SessionScreens::SceneRoot(boot.World(), "MainMenuCanvas");
    ASSERT_NE(canvas, nullptr);
    const Engine::SceneObject* title = SessionScreens::FindBelow(*canvas, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_COLOR(title->GetComponent<Engine::TextLabel>()->Gradient().bottomLeft, accent);
    const Engine::SceneObject* divider = SessionScreens::FindBelow(*canvas, "Divider");
    ASSERT_NE(divider, nullptr);
    EXPECT_COLOR(divider->GetComponent<Engine::UiImage>()->GetColor(), accent);
    Engine::SceneObject* embers = SessionScreens::SceneRoot(boot.World(), "Embers");
    ASSERT_NE(embers, nullptr);
    const Engine::ParticleSettings& settings = embers->GetComponent<Engine::ParticleEffect>()->Settings();
    EXPECT_COLOR(settings.startColor, accent);
    EXPECT_COLOR(settings.trailColor.Evaluate(0.5f), accent);

    // The arena keeps the grunts' own colours; the menu brings the cycle back.
    boot.Menu()->OnStartGameClicked();
    boot.Run(3.5f);
    ASSERT_EQ(boot.World().ActiveScene().name, "Game");
    // White has no saturation, so the check above 0.4 after the return to the menu can pass only
    // if the tint has left this value.
    EXPECT_COLOR(BloomTint(), (Engine::Color{1, 1, 1, 1}));
    SceneLoader::Instance()->LoadSceneAsync("MainMenu");
    boot.Run(1.5f);
    EXPECT_GT(Engine::RgbToHsv(BloomTint()).s, 0.4f);
}

TEST(MainMenuScene, PressesOfStartDuringTheFadesAndTheLoadLoadTheGameOnce) {
    MenuBoot boot;
    int gameLoads = 0;
    // The counter's address doubles as the subscription's key, by which it is removed below.
    boot.World().Scenes().SceneLoaded.Subscribe(
        [&gameLoads](const Engine::Scene& scene) { gameLoads += scene.name == "Game" ? 1 : 0; }, &gameLoads);
    // Each event carries both the key and the pad button, and its type says which device was
    // pressed. One helper can then mix keyboard and pad.
    auto press = [&boot](Engine::InputEventType type) {
        Engine::InputEvent event;
        event.type = type;
        event.key = Engine::Key::Enter;
        event.padButton = Engine::PadButton::A;
        boot.host.Headless().Push(event);
    };
    // The presses fall at about 0.5, 1.5, 3.5 and 3.7 seconds, the first time from both devices.
    // The final run ends near 7.7 seconds, leaving time for a wrongly started second load to show
    // up in the count.
    boot.Run(0.5f); // the menu still coming out of the dark
    press(Engine::InputEventType::KeyDown);
    press(Engine::InputEventType::PadButtonDown);
    boot.Run(1.0f);
    press(Engine::InputEventType::KeyDown);
    boot.Run(2.0f);
    press(Engine::InputEventType::PadButtonDown);
    boot.Run(0.2f);
    press(Engine::InputEventType::KeyDown);
    boot.Run(4.0f);
    // The callback holds a reference to a local that is destroyed before the boot is, so it must
    // be gone before the test ends.
    boot.World().Scenes().SceneLoaded.UnsubscribeAll(&gameLoads);
    EXPECT_EQ(boot.World().ActiveScene().name, "Game");
    EXPECT_EQ(gameLoads, 1);
}

TEST(MainMenuScene, StartsTheGameAndOpensAgainAfterItWithTheSameServicesAndMusic) {
    MenuBoot boot;
    boot.Run(0.5f);
    ASSERT_NE(boot.Menu(), nullptr);
    ASSERT_NE(Quillfen::VibeManager::Instance(), nullptr);
    EXPECT_TRUE(Quillfen::VibeManager::Instance()->IsAnimating());
    General::Audio::EventAudioSource* music = boot.Music();
    ASSERT_NE(music, nullptr);

    boot.Menu()->OnStartGameClicked();
    // No frame runs between the two clicks, so the second arrives while the first start is still
    // pending.
    boot.Menu()->OnStartGameClicked();
    boot.Run(3.5f);
    EXPECT_EQ(boot.World().ActiveScene().name, "Game");

    // Taken while the game scene is active, these are the survivors from the first menu. The same
    // addresses after the return show that the second menu's copies did not take over.
    Quillfen::VibeManager* vibe = Quillfen::VibeManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    loader->LoadSceneAsync("MainMenu");
    boot.Run(0.5f);
    EXPECT_EQ(boot.World().ActiveScene().name, "MainMenu");
    ASSERT_NE(boot.Menu(), nullptr);
    EXPECT_EQ(Quillfen::VibeManager::Instance(), vibe);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(boot.Count<Quillfen::VibeManager>(), 1) << "the menu's own copy stood down";
    EXPECT_EQ(boot.Count<SceneLoader>(), 1);
    EXPECT_EQ(boot.Music(), music) << "music still playing is not started again";
}

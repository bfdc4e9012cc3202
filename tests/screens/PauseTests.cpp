/*
 * Drives the in-game pause through a small test world and checks what it does to the game, the
 * time scale, the sound and the screen. Each test builds its own Pause fixture, feeds it made-up
 * input events a frame at a time or calls the manager directly, then reads the results from the
 * manager, the probe and the named blocks. The time scale, the ducking and the settings are
 * reached through static calls rather than through the fixture, so two fixtures should not be
 * alive at once; the loops build theirs inside the body for that reason.
 */
#include "ScratchSettings.h"
#include "ScreenServices.h"
#include "content/canvases/PauseCanvas.h"
#include "core/TimeUtil.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiTestSupport.h"
#include "screens/IPausableGame.h"
#include "screens/PauseUIManager.h"
#include "screens/SettingsUIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quillfen::PauseUIManager;
using EventClipType = General::Audio::Enums::EventClipType;

namespace {

// TimeUtil gets this at construction, and the bullet time case expects it back after a resume. A
// paused game itself runs at 0, not at this scale.
constexpr float PAUSE_SCREEN_TIME_SCALE = 0.25f;

// Records calls instead of acting on them. The pauses list keeps order and repeats, so a second
// SetPaused(true) shows up where a plain flag would hide it.
struct GameProbe : Quillfen::IPausableGame {
    bool ending = false;
    std::vector<bool> pauses;
    int restarts = 0;
    int exits = 0;
    bool IsEnding() const override { return ending; }
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    void RestartGame() override { ++restarts; }
    void BackToMainMenu() override { ++exits; }
};

Engine::InputEvent Focus(bool gained) {
    Engine::InputEvent e;
    e.type = gained ? Engine::InputEventType::FocusGained : Engine::InputEventType::FocusLost;
    return e;
}

// The game scene's pause as the content builds it, over the run-long services
// and the time-scale control, pausing a probe in place of the game manager.
struct Pause {
    // Member order matters: the scratch settings come first, so the world and services are built
    // over default settings, and they are torn down last. The services take ui.world and so must
    // follow ui.
    Testing::ScratchSettings settings;
    Testing::UiWorld ui;
    Testing::ScreenServices services{ui.world, {EventClipType::ButtonPress, EventClipType::GameSoundtrack}};
    TimeUtil* time = nullptr;
    GameProbe game;
    PauseUIManager* manager = nullptr;

    Pause() {
        std::string error;
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(Engine::FontLibrary::LoadDefaults(error)) << error;
        ui.Create("Main Camera")->AddComponent<Engine::Camera>(10.0f);
        time = ui.Create("TimeUtil")->AddComponent<TimeUtil>(PAUSE_SCREEN_TIME_SCALE);
        manager = Quillfen::Content::PauseCanvas::Build(ui.world, nullptr);
        // The probe is handed over before the first frame runs, so no frame of the fixture runs
        // without a game set.
        manager->SetGame(&game);
        ui.Frame();
    }

    // Searches the active scene's roots depth first, so the first of two objects with the same
    // name wins. An unknown name records a failure and returns the manager's own object, since a
    // reference has to refer to something.
    Engine::SceneObject& Find(const char* name) {
        for (Engine::SceneObject* root : ui.world.ActiveScene().roots)
            if (Engine::SceneObject* found = FindIn(*root, name)) return *found;
        ADD_FAILURE() << "no " << name;
        return manager->Object();
    }
    // Tests the object itself before its children; null means that nothing in this subtree has the
    // name.
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    // Whether a block takes the pointer and its buttons (its group, as the fade leaves it).
    bool Shown(const char* name) { return Find(name).GetComponent<Engine::UiGroup>()->BlocksPointer(); }
    // Layout rects count y up from the bottom while pointer events count it down from the top,
    // hence the flip over a 1080 high screen: a centre at y 200 is pressed at y 880.
    Engine::Vector2 ScreenPoint(const char* name) {
        const Engine::UiRect rect = Find(name).GetComponent<Engine::RectLayout>()->Rect();
        return {rect.Center().x, 1080.0f - rect.Center().y};
    }
    // Press and release arrive in one frame at one point, which has to be enough for a button to
    // count a click.
    void Click(const char* name) {
        const Engine::Vector2 p = ScreenPoint(name);
        ui.Frame({Testing::Pointer(Engine::InputEventType::PointerDown, p.x, p.y),
                  Testing::Pointer(Engine::InputEventType::PointerUp, p.x, p.y)});
    }
    void Tap(const char* name) {
        const Engine::Vector2 p = ScreenPoint(name);
        ui.Frame({Testing::Touch(Engine::InputEventType::TouchDown, 7, p.x, p.y),
                  Testing::Touch(Engine::InputEventType::TouchUp, 7, p.x, p.y)});
    }
    Quillfen::SettingsUIManager& Settings() {
        return *Find("SettingsScreen").GetComponent<Quillfen::SettingsUIManager>();
    }
    // What the speaker gets of a steady sound now.
    float Loudness() {
        // Reading a single sample is enough only because the soundtrack's test clip holds a
        // constant 0.25; with a real wave the last sample would be an arbitrary point of it.
        std::vector<float> out(2048 * Engine::Mixer::CHANNELS);
        services.audio.GetMixer().Render(out.data(), 2048);
        return std::fabs(out.back());
    }
};

} // namespace

TEST(Pause, EscapePAndAGamepadsStartEachPauseAndResume) {
    const std::vector<std::pair<const char*, Engine::InputEvent>> presses = {
        {"Escape", Testing::KeyDown(Engine::Key::Escape)},
        {"P", Testing::KeyDown(Engine::Key::P)},
        {"Start", Testing::PadDown(Engine::PadButton::Start)},
    };
    // A fresh fixture for each press keeps the recorded pauses down to this press alone, so the
    // exact list of one true and one false can be compared.
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        Pause pause;
        pause.ui.Frame({press});
        EXPECT_TRUE(pause.manager->IsPaused());
        EXPECT_TRUE(pause.Shown("Pause"));
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        pause.ui.Frame({press});
        EXPECT_FALSE(pause.manager->IsPaused());
        EXPECT_FALSE(pause.Shown("Pause"));
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(pause.game.pauses, (std::vector<bool>{true, false}));
    }
}

TEST(Pause, AHeldKeysRepeatAndAGamepadsBNeverPause) {
    Pause pause;
    // The extra true marks the key event as a held key's repeat. Both events share one frame, and
    // neither may open the panel.
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape, true), Testing::PadDown(Engine::PadButton::B)});
    EXPECT_FALSE(pause.manager->IsPaused());
    pause.ui.Frame({Testing::KeyDown(Engine::Key::P)});
    // If repeats counted as presses, this one would resume the game that the line before paused.
    pause.ui.Frame({Testing::KeyDown(Engine::Key::P, true)});
    EXPECT_TRUE(pause.manager->IsPaused());
    pause.ui.Frame({Testing::PadDown(Engine::PadButton::B)});
    EXPECT_FALSE(pause.manager->IsPaused()) << "B backs out of the panel";
}

TEST(Pause, LosingFocusPausesAndComingBackLeavesThePanelUp) {
    Pause pause;
    pause.ui.Frame({Focus(false)});
    EXPECT_TRUE(pause.manager->IsPaused());
    pause.ui.Frame({Focus(true)});
    pause.ui.Frame({Focus(false)});
    EXPECT_TRUE(pause.manager->IsPaused());
    // The second loss of focus finds the game already paused, so the game must have been told once
    // and not twice.
    EXPECT_EQ(pause.game.pauses, std::vector<bool>{true});
}

TEST(Pause, UnpluggingThePadInUsePausesAndNoOtherUnplugDoes) {
    Pause pause;
    // The world needs a device source here to know which pad is in use. It is declared after the
    // fixture and so destroyed before it, which is why the pointer is cleared before the test
    // ends.
    Engine::DeviceInput devices(pause.ui.world.GetScreen());
    pause.ui.world.SetInputSource(&devices);
    const auto pad = [](Engine::InputEventType type, int64_t id) {
        Engine::InputEvent e;
        e.type = type;
        e.id = id;
        return e;
    };
    // Only pad 1 moves a stick; pad 2 is merely plugged in. That difference decides which
    // unplugging pauses.
    Engine::InputEvent push = Testing::PadAxis(Engine::PadAxis::LeftX, 0.9f);
    push.id = 1;
    pause.ui.Frame(
        {pad(Engine::InputEventType::PadAdded, 1), pad(Engine::InputEventType::PadAdded, 2), push});
    pause.ui.Frame({pad(Engine::InputEventType::PadRemoved, 2)});
    EXPECT_FALSE(pause.manager->IsPaused()) << "a pad nobody played with";
    pause.ui.Frame({pad(Engine::InputEventType::PadRemoved, 1)});
    EXPECT_TRUE(pause.manager->IsPaused()) << "the pad that steered the craft";
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    EXPECT_FALSE(pause.manager->IsPaused());

    // Playing on the keyboard, a pad plugged in and out again changes nothing.
    pause.ui.Frame({pad(Engine::InputEventType::PadAdded, 3), Testing::KeyDown(Engine::Key::W)});
    pause.ui.Frame({pad(Engine::InputEventType::PadRemoved, 3)});
    EXPECT_FALSE(pause.manager->IsPaused());
    pause.ui.world.SetInputSource(nullptr);

    // The bot steers without the devices: an unplug it sees is nothing to it.
    pause.ui.Frame(
        {pad(Engine::InputEventType::PadAdded, 4), push, pad(Engine::InputEventType::PadRemoved, 4)});
    EXPECT_FALSE(pause.manager->IsPaused());
}

TEST(Pause, IsNotOfferedOnceTheGameIsEnding) {
    Pause pause;
    EXPECT_TRUE(pause.Shown("PauseCorner"));
    pause.game.ending = true;
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    // Start and a lost focus would each pause a running game, so both are tried against the ending
    // one.
    pause.ui.Frame({Testing::PadDown(Engine::PadButton::Start), Focus(false)});
    EXPECT_FALSE(pause.manager->IsPaused());
    EXPECT_FALSE(pause.Shown("PauseCorner")) << "the corner button goes with the end";
    EXPECT_TRUE(pause.game.pauses.empty());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

TEST(Pause, TheCornerButtonPausesByTouchOrMouseAndHidesWhilePaused) {
    for (bool touch : {true, false}) {
        Pause pause;
        // Going through the screen instead of calling the manager also checks that the buttons can
        // be hit, and that Resume works while the time scale is 0.
        touch ? pause.Tap("PauseButton") : pause.Click("PauseButton");
        EXPECT_TRUE(pause.manager->IsPaused()) << touch;
        EXPECT_FALSE(pause.Shown("PauseCorner"));
        touch ? pause.Tap("Resume") : pause.Click("Resume");
        EXPECT_FALSE(pause.manager->IsPaused());
        EXPECT_TRUE(pause.Shown("PauseCorner"));
    }
}

TEST(Pause, ThePausedWorldStandsStillAndNoSlowMotionStartsItAgain) {
    Pause pause;
    // Runs first so that the clock and the physics are already moving when the pause stops them.
    pause.ui.RunFor(0.5f);
    pause.manager->Pause();
    const double before = Engine::Time::TimeSinceStartPrecise();
    const uint64_t steps = pause.ui.world.PhysicsStepCount();
    // Asks for one second of half speed during the pause. The three seconds that follow cover both
    // its start and its end, and neither may move the scale off 0.
    pause.time->SetTimeScale(0.5f, 1.0f, 99);
    pause.ui.RunFor(3.0f);
    // Exact equality is meant: at scale 0 a frame adds nothing to the clock, not even a rounding
    // error.
    EXPECT_EQ(Engine::Time::TimeSinceStartPrecise(), before);
    EXPECT_EQ(pause.ui.world.PhysicsStepCount(), steps);
    pause.manager->Resume();
    pause.ui.RunFor(0.5f);
    // Half a second at full speed adds 0.5; had the slow motion survived the pause, it would add
    // about 0.25.
    EXPECT_NEAR(Engine::Time::TimeSinceStartPrecise() - before, 0.5, 1e-3);
}

// The time scale a pause gives back: normal time after normal time and after a
// slow motion (whose end fell in the pause), bullet time's scale and block
// after bullet time.
TEST(Pause, ResumingGivesBackNormalTimeOrBulletTime) {
    struct Case {
        const char* name;
        void (*before)(TimeUtil&);
        float scale;
        bool block;
    };
    const Case cases[] = {
        {"normal time", [](TimeUtil&) {}, 1.0f, false},
        {"slow motion", [](TimeUtil& t) { t.SetTimeScale(0.5f, 0.3f, 1); }, 1.0f, false},
        {"bullet time",
         [](TimeUtil& t) {
             t.SetBulletTimeScale(5.0f);
             t.SetBlockChange(true);
         },
         PAUSE_SCREEN_TIME_SCALE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pause pause;
        c.before(*pause.time);
        pause.manager->Pause();
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        // Outlasts the 0.3 second slow motion, so resuming has to give 1.0 and not the 0.5 that
        // was in force when the pause began.
        pause.ui.RunFor(1.0f);
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        pause.manager->Resume();
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), c.scale);
        EXPECT_EQ(pause.time->BlockChange(), c.block);
        // The physics step follows the scale: 0.02 at normal time, 0.02 * 0.25 = 0.005 in bullet
        // time.
        EXPECT_FLOAT_EQ(Engine::Time::FixedDeltaTime(), 0.02f * c.scale);
    }
}

TEST(Pause, TheSoundIsDuckedWhilePaused) {
    Pause pause;
    pause.services.audioManager->Play(EventClipType::GameSoundtrack);
    const float playing = pause.Loudness();
    // Without a sounding start both comparisons below would pass on silence, 0 against 0.
    ASSERT_GT(playing, 0.0f);
    pause.manager->Pause();
    EXPECT_NEAR(pause.Loudness(), playing * General::Audio::AudioManager::DUCKED_VOLUME, 1e-5f);
    pause.manager->Resume();
    EXPECT_NEAR(pause.Loudness(), playing, 1e-5f);
}

TEST(Pause, RestartAndMainMenuResumeAndLeaveThroughTheGameOnce) {
    for (const char* button : {"Restart", "MainMenu"}) {
        SCOPED_TRACE(button);
        Pause pause;
        pause.manager->Pause();
        pause.ui.RunFor(0.3f);
        pause.Click(button);
        // The second click stands for an impatient player; the first has already started the way
        // out, so the total must stay at 1.
        pause.Click(button);
        EXPECT_EQ(pause.game.restarts + pause.game.exits, 1);
        // With the total at 1, finding the 1 in the expected counter also proves that the other is
        // 0.
        EXPECT_EQ(std::string(button) == "Restart" ? pause.game.restarts : pause.game.exits, 1);
        EXPECT_FALSE(pause.manager->IsPaused());
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the way out runs on the game's time";
        EXPECT_FALSE(General::Audio::AudioManager::IsDucked());
        pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
        EXPECT_FALSE(pause.manager->IsPaused()) << "no pause on the way out";
        EXPECT_FALSE(pause.Shown("PauseCorner"));
    }
}

TEST(Pause, TheSettingsOpenFromThePanelAndEscapeComesBackToIt) {
    Pause pause;
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Down)}); // from resume to settings
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Enter)});
    EXPECT_TRUE(pause.Settings().IsOpen());
    EXPECT_FALSE(pause.Shown("Pause"));
    EXPECT_TRUE(pause.Shown("SettingsScreen"));

    // The settings must use up this press. If it reached the pause as well, the game would resume
    // in the same frame.
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    EXPECT_FALSE(pause.Settings().IsOpen());
    EXPECT_TRUE(pause.manager->IsPaused()) << "Escape closed the settings only";
    EXPECT_TRUE(pause.Shown("Pause"));
    EXPECT_EQ(pause.ui.Ui().Navigation().Focused(), pause.Find("Settings").GetComponent<Engine::Button>())
        << "back on the settings button";
    pause.ui.Frame({Testing::KeyDown(Engine::Key::Escape)});
    EXPECT_FALSE(pause.manager->IsPaused());
}

TEST(Pause, ResumingWithTheSettingsOpenClosesThem) {
    Pause pause;
    pause.manager->Pause();
    pause.manager->OnSettingsClicked();
    // Start resumes from the pause panel, but must do nothing to the pause while the settings are
    // open over it.
    pause.ui.Frame({Testing::PadDown(Engine::PadButton::Start)});
    EXPECT_TRUE(pause.manager->IsPaused()) << "the settings have the gamepad";
    pause.manager->Resume();
    EXPECT_FALSE(pause.Settings().IsOpen());
    EXPECT_FALSE(pause.Shown("SettingsScreen"));
}

TEST(Pause, APanelDestroyedWhilePausedGivesTimeAndSoundBack) {
    Pause pause;
    pause.manager->Pause();
    // The manager pointer must not be used after this. The checks go through static calls and the
    // TimeUtil, which sits on an object of its own, and no frame runs in between: the destruction
    // itself has to restore everything.
    pause.ui.world.Destroy(&pause.manager->Object());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(General::Audio::AudioManager::IsDucked());
    EXPECT_FALSE(pause.time->BlockChange());
}

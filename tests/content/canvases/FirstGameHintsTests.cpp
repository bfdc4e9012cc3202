// The first games' hints in the real game scene, headless: the controls for
// the device in use until the first shot, the goal until the first unlock, the
// line after a death in the warm-up, and none of the first two once a scored
// game has been played.

#include "content/GameBoot.h"
#include "content/canvases/FirstGameHints.h"
#include "core/Constants.h"
#include "game/GameManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "screens/GameSettings.h"
#include "support/GameFrame.h"
#include "support/ScratchGameData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::InputDevice;
using Quillfen::GameManager;
using Quillfen::Content::FirstGameHints;

using Testing::Display::FRAME;

// The sticks and the device a player would be using.
struct Player : Engine::InputSource {
    Engine::Vector2 aim;
    InputDevice device = InputDevice::KeyboardMouse;
    // Runs once per tick and overwrites both sticks and the device, so a test only has to change
    // `aim` or `device` and the next Run() picks it up. The first stick is always neutral: these
    // tests aim but never steer.
    void Poll(Engine::InputState& state, float) override {
        state.sticks[0] = {};
        state.sticks[1] = aim;
        state.device = device;
    }
};

// Boots the whole game on scratch data and keeps a borrowed pointer to the hints found in its
// scene. `data` is the first member, so it is set up before the constructor body writes a setting
// or boots the game, and `host` comes before `game` so that it outlives it.
struct HintsGame {
    Testing::ScratchGameData data;
    Engine::HeadlessHost host;
    std::unique_ptr<Quillfen::Content::GameBoot> game;
    Player player;
    FirstGameHints* hints = nullptr;

    explicit HintsGame(bool scoredGamePlayedBefore = false) : data("hints") {
        // The flag has to be stored before the boot, because the hints come up with the scene in
        // the frames run below; set later, it could come after they had made their choice.
        if (scoredGamePlayedBefore) Engine::SettingsStore::SetInt(Quillfen::Constants::FIRST_RUN_KEY, 1);
        game = std::make_unique<Quillfen::Content::GameBoot>(host, Quillfen::Content::BootOptions{.seed = 3});
        game->SetInputSource(&player);
        // Brings the scene up before its roots are searched, and lets the opening fades finish,
        // since tests compare alphas with exactly 1 and 0 straight after construction.
        Run(0.5f);
        // The first match wins. If there is none, `hints` stays null, which is why each test
        // asserts on it before doing anything else.
        for (Engine::SceneObject* root : game->World().ActiveScene().roots)
            if (!hints && root->IsAlive()) hints = root->GetComponentInChildren<FirstGameHints>(true);
    }

    void Run(float seconds) {
        // Ticks whole frames until the time is reached, so a part of a frame costs a full one.
        // Run(2 * FRAME) ticks at t = 0 and t = FRAME, then stops: two ticks.
        for (float t = 0.0f; t < seconds; t += FRAME) game->Tick(FRAME);
    }
    // Null when the hints are missing or no object has that name. ControlsText() and Alpha() use
    // the result unchecked, so a renamed hint object crashes the test instead of failing an
    // expectation.
    Engine::SceneObject* Find(const char* name) const {
        return hints ? FindIn(hints->Object(), name) : nullptr;
    }
    // Searches depth first and tests an object before its children, so a parent is found ahead of
    // a descendant of the same name.
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    std::string ControlsText() const { return Find("Controls")->GetComponent<Engine::TextLabel>()->Text(); }
    // What the player sees of a hint, once its fade is over.
    float Alpha(const char* name) const { return Find(name)->GetComponent<Engine::UiGroup>()->Alpha(); }
};

} // namespace

TEST(FirstGameHints, TheControlsFollowTheDeviceInUseUntilTheFirstShot) {
    HintsGame game;
    ASSERT_NE(game.hints, nullptr) << "the game scene carries the hints";
    EXPECT_TRUE(game.hints->ShowsControls());
    EXPECT_EQ(game.Alpha("Controls"), 1.0f);
    EXPECT_EQ(game.ControlsText(), FirstGameHints::KEYBOARD_MOUSE);

    struct Case {
        InputDevice device;
        bool leftHanded;
        const char* text;
    };
    // The cases run in order in one game. From the second to the third only the handedness
    // changes, so the text must follow the setting as well as the device; the last keeps the
    // left-handed setting on to show that it leaves the keyboard text alone.
    const Case cases[] = {
        {InputDevice::Gamepad, false, FirstGameHints::GAMEPAD},
        {InputDevice::Touch, false, FirstGameHints::TOUCH},
        {InputDevice::Touch, true, FirstGameHints::TOUCH_LEFT_HANDED},
        {InputDevice::KeyboardMouse, true, FirstGameHints::KEYBOARD_MOUSE},
    };
    for (const Case& c : cases) {
        Quillfen::GameSettings::Set(Quillfen::GameSettings::Setting::LeftHandedSticks, c.leftHanded ? 1 : 0);
        game.player.device = c.device;
        // Two ticks are all the text gets to change; unlike the alphas, it has no fade to wait
        // for.
        game.Run(2 * FRAME);
        EXPECT_EQ(game.ControlsText(), c.text);
    }

    game.player.aim = {1.0f, 0.0f}; // past the dead zone: every gun fires
    // Long enough for both the shot and the fade that follows it, as the alpha must have reached
    // exactly 0.
    game.Run(0.5f);
    EXPECT_FALSE(game.hints->ShowsControls()) << "the first shot shows the player knows";
    EXPECT_EQ(game.Alpha("Controls"), 0.0f);
    EXPECT_TRUE(game.hints->ShowsGoal()) << "shooting is not yet the goal";
    EXPECT_EQ(game.Alpha("Goal"), 1.0f);
}

TEST(FirstGameHints, TheGoalGoesWithTheFirstUnlock) {
    HintsGame game;
    ASSERT_NE(game.hints, nullptr);
    EXPECT_TRUE(game.hints->ShowsGoal());
    GameManager::Instance()->OnWhiteGruntKilled();
    game.Run(0.5f);
    // Asserted rather than expected: had the kill unlocked nothing, the checks on the goal below
    // would be testing the wrong state.
    ASSERT_TRUE(GameManager::Instance()->HasUnlockedAGun());
    EXPECT_FALSE(game.hints->ShowsGoal());
    EXPECT_EQ(game.Alpha("Goal"), 0.0f);
    // A death in the scored game ends it with its end screen: nothing to explain.
    GameManager::Instance()->OnPlayerDied();
    game.Run(0.5f);
    EXPECT_FALSE(game.hints->ShowsWarmUpAgain());
}

TEST(FirstGameHints, ADeathInTheWarmUpSaysWhyTheGameStartsAgain) {
    for (const bool scoredGamePlayedBefore : {false, true}) {
        SCOPED_TRACE(scoredGamePlayedBefore ? "a later game" : "a first game");
        HintsGame game(scoredGamePlayedBefore);
        ASSERT_NE(game.hints, nullptr);
        EXPECT_FALSE(game.hints->ShowsWarmUpAgain());
        // No gun has been unlocked here, which makes this a warm-up death. The same call after an
        // unlock, in the test above, must leave this hint hidden.
        GameManager::Instance()->OnPlayerDied();
        game.Run(0.5f);
        EXPECT_TRUE(game.hints->ShowsWarmUpAgain());
        EXPECT_EQ(game.Alpha("WarmUpAgain"), 1.0f);
        EXPECT_FALSE(game.hints->ShowsControls());
        EXPECT_FALSE(game.hints->ShowsGoal());
    }
}

TEST(FirstGameHints, OnceAScoredGameWasPlayedNoControlsOrGoalShow) {
    HintsGame game(true);
    ASSERT_NE(game.hints, nullptr);
    EXPECT_FALSE(game.hints->ShowsControls());
    EXPECT_FALSE(game.hints->ShowsGoal());
    EXPECT_EQ(game.Alpha("Controls"), 0.0f);
    EXPECT_EQ(game.Alpha("Goal"), 0.0f);
}

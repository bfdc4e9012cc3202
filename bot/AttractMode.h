#pragma once

#include "bot/BotInput.h"
#include "platform/events/Event.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <functional>

namespace Engine {
class Runtime;
struct Scene;
} // namespace Engine

namespace Quillfen::Content {

// The menu's attract mode. Left alone on the main menu for IDLE_SECONDS
// (no key, click, touch, wheel or pad input from whoever plays), the menu
// starts a game that the bot plays with the two sticks. Its result never
// reaches the high-score table, nor does it count as the player's first
// game. Any input ends it: the game fades out to the
// menu, and the input that ended it reaches neither screen. A demo also ends
// at its end screen, after LONGEST_DEMO_SECONDS and when the window loses focus.
//
// It sits between the world and the real input source: it passes that
// source's sticks and events through untouched while nobody is watching the
// demo. The session bot presses buttons long before the menu gets idle, so a
// bot session never sees a demo.
//
// Where the best result's replay can be shown instead, the demo is that
// replay: when the menu has been idle long enough, it asks playRecorded, and
// the bot plays only when that answers that it shows none.
class AttractMode : public Engine::InputSource {
public:
    static constexpr float IDLE_SECONDS = 30.0f;
    static constexpr float LONGEST_DEMO_SECONDS = 120.0f;
    // A pad stick moved less than this is noise, not a player.
    static constexpr float PAD_NOISE = 0.3f;

    // Starts showing a recorded demo; false when there is none to show.
    using RecordedDemo = std::function<bool()>;

    AttractMode(Engine::Runtime& world, Engine::InputSource& player, uint64_t seed,
                RecordedDemo playRecorded = {});
    ~AttractMode() override;
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    void Poll(Engine::InputState& state, float unscaledDelta) override;

    // From the menu's start of a demo until the menu is back.
    bool InDemo() const { return _phase != Phase::Watching; }
    // Demos the bot played, and recorded demos asked for.
    int DemosStarted() const { return _demosStarted; }
    int RecordedDemosStarted() const { return _recordedDemosStarted; }

    // Whether this frame's events hold something a player did.
    static bool HasPlayerInput(const Engine::InputEvents& events);

private:
    enum class Phase : uint8_t {
        Watching, // the real input plays; the menu's idle time is counted
        Playing,  // the bot plays the demo
        Leaving,  // the demo fades out to the menu
    };

    void WatchMenu(bool touched, float unscaledDelta);
    void StartDemo();
    void PlayDemo(Engine::InputState& state, float unscaledDelta);
    void LeaveDemo();
    void OnSceneLoaded(const Engine::Scene& scene);
    void KeepScoreOffTheBoard();
    // A demo is nobody's first game: the first-run mark it left goes again.
    void ForgetDemoFirstRun();
    // Takes out of the frame's events everything a player did and a focus
    // loss; other window events stay. True when it took any.
    bool DropDemoEnders(Engine::InputState& state);

    Engine::Runtime& _world;
    Engine::InputSource& _player;
    BotInput _bot;
    RecordedDemo _playRecorded;
    Engine::Event<const Engine::Scene&>::Token _sceneToken = 0;
    Engine::InputEvents _kept;
    Phase _phase = Phase::Watching;
    float _idleFor = 0.0f;
    float _demoFor = 0.0f;
    int _demosStarted = 0;
    int _recordedDemosStarted = 0;
    bool _firstRunBeforeDemo = true;
};

} // namespace Quillfen::Content

#pragma once

#include "replay/ReplayPlayer.h"
#include "replay/format/ReplayFile.h"
#include "report/RunReport.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Host;
class InputSource;
class Runtime;
} // namespace Engine

namespace Quillfen::App {

// Empty when this build plays the replay as it was recorded.
std::string WhyNotPlayed(const Replay::ReplayHeader& header);

struct Played {
    Content::RunReport report;
    int64_t frames = 0;
    int32_t score = 0;
    std::optional<Replay::ReplayPlayer::Mismatch> mismatch;
    bool verified = false;
    // The host's window was closed while it played.
    bool windowClosed = false;
};

// What a played replay came to, in one line: "replay: verified frames=N
// score=S", or the first second that differed, or where it stopped.
std::string ReplayVerdict(const Played& played, const Replay::ReplayHeader& header);

// Puts itself between the world and the replay's player, to see the viewer's
// own input before the recorded input takes its place.
class PlaybackInput : public Engine::InputSource {
public:
    void Play(Engine::InputSource& player) { _player = &player; }

protected:
    Engine::InputSource* _player = nullptr;
};

struct PlaybackHooks {
    // After each frame, with its duration: false stops the playback.
    std::function<bool(float)> afterFrame = [](float) { return true; };
    // Runs while the game is still there.
    std::function<void()> atEnd = {};
    PlaybackInput* viewer = nullptr;
    // With the world once its first scene is there.
    std::function<void(Engine::Runtime&)> atStart = {};
};

// A world booted on the host as the replay's run was booted, in a data folder
// of the playback's own (nothing of the viewer's saved data is read or
// changed, and the viewer's data folder is back once it goes), played a frame
// at a time: for the page, whose frames are the browser's to call.
class ReplayPlayback {
public:
    // The replay must outlive the playback; the viewer, when given, sees its own input first.
    ReplayPlayback(Engine::Host& host, const Replay::Replay& replay, bool mute, PlaybackInput* viewer);
    ~ReplayPlayback();
    ReplayPlayback(const ReplayPlayback&) = delete;
    ReplayPlayback& operator=(const ReplayPlayback&) = delete;

    // Plays the next frame and gives its duration; none once every frame is
    // played, one differed or the window was closed.
    std::optional<float> PlayFrame();
    Engine::Runtime& World();
    Played Result() const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    bool _windowClosed = false;
};

// Plays every frame of a ReplayPlayback, or until the window closes or a hook says stop.
Played PlayReplay(Engine::Host& host, const Replay::Replay& replay, bool mute, const PlaybackHooks& hooks);

} // namespace Quillfen::App

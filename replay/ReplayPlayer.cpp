/*
 * Feeds recorded frames to a world and checks the game against them. Each frame goes in order:
 * Step reads the record, Poll hands it over, and the frame's end compares. _inFrame ties these
 * together, so a frame run without a Step gets no events and is not counted.
 */
#include "replay/ReplayPlayer.h"

#include "platform/scene/Runtime.h"
#include "platform/time/Time.h"
#include "replay/StateChecksum.h"

namespace Quillfen::Replay {

ReplayPlayer::ReplayPlayer(Engine::Runtime& world, const Replay& replay)
    : _world(world), _replay(replay), _reader(replay.frames, replay.header.frameTime) {
    _sceneToken =
        world.Scenes().SceneLoaded.Subscribe([this](const Engine::Scene&) { _game.Follow(_world); });
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); });
}

ReplayPlayer::~ReplayPlayer() {
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
    _world.FrameEnded.Unsubscribe(_frameToken);
}

std::optional<float> ReplayPlayer::Step() {
    if (_ended || _mismatch) return std::nullopt;
    // Anything but a frame ends playback, damage included; Verified then notices a shortfall by
    // the frame count.
    if (_reader.Next(_frame, _events) != FrameReader::Result::Frame) {
        _ended = true;
        return std::nullopt;
    }
    _inFrame = true;
    return _frame.delta;
}

void ReplayPlayer::Poll(Engine::InputState& state, float) {
    // Cleared before the check, so the host's events are dropped even outside a recorded frame.
    state.events.Clear();
    if (!_inFrame) return;
    for (const Engine::InputEvent& event : _events) state.events.Push(event);
    state.sticks[0] = _frame.sticks[0];
    state.sticks[1] = _frame.sticks[1];
    state.pointer = _frame.pointer;
    state.pointerHeld = _frame.pointerHeld;
    state.padInUseLost = _frame.padInUseLost;
    _world.GetScreen() = _frame.screen;
}

void ReplayPlayer::OnFrameEnded() {
    if (!_inFrame) return;
    _inFrame = false;
    ++_played;
    const bool endsSecond = _game.EndsSecond(Engine::Time::DeltaTime());
    // The timing must match too: a second that ends on a frame recorded without a checksum, or the
    // reverse, is a mismatch.
    const bool differs = endsSecond != _frame.hasChecksum ||
                         (endsSecond && StateChecksum::Of(_world, _game.Score()) != _frame.checksum);
    // Step returns none from here on, so a later frame does not replace this first mismatch.
    if (differs) _mismatch = Mismatch{_game.Games(), _game.Second(), _played};
}

bool ReplayPlayer::Verified() const {
    return !_mismatch && _played == static_cast<int64_t>(_replay.header.frames) &&
           _game.Score() == _replay.header.finalScore;
}

} // namespace Quillfen::Replay

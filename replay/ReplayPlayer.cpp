#include "replay/ReplayPlayer.h"

#include "content/GameScene.h"
#include "game/GameScoreManager.h"
#include "platform/random/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "replay/GameStartState.h"
#include "replay/StateChecksum.h"


namespace Quillfen::Replay {

namespace {

// The window's own events; everything a player does stays out of the game.
bool IsWindowEvent(const Engine::InputEvent& event) {
    using Type = Engine::InputEventType;
    return event.type == Type::Resized || event.type == Type::QuitRequested;
}

} // namespace

ReplayPlayer::ReplayPlayer(Engine::Runtime& world, const Replay& replay)
    : _world(world), _replay(replay), _reader(replay.frames, replay.header.frameTime) {
    _sceneToken = world.Scenes().SceneLoaded.Subscribe([this](const Engine::Scene& scene) { OnSceneLoaded(scene); });
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); });
}

ReplayPlayer::~ReplayPlayer() {
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
    _world.FrameEnded.Unsubscribe(_frameToken);
}

void ReplayPlayer::Start() {
    GameStartState::Restore(_world, _replay.header.start);
    _world.Scenes().LoadFirstScene(Content::GameScene::NAME);
}

void ReplayPlayer::OnSceneLoaded(const Engine::Scene& scene) {
    if (scene.name != Content::GameScene::NAME || _played > 0) {
        _ended = true;
        return;
    }
    _game.Find(_world);
    if (GameScoreManager* scoring = _game.Scoring()) scoring->SetSavesScore(false);
}

std::optional<float> ReplayPlayer::Step() {
    if (_ended || _mismatch) return std::nullopt;
    if (_reader.Next(_frame) != FrameReader::Result::Frame) {
        _ended = true;
        return std::nullopt;
    }
    _inFrame = true;
    return _frame.delta;
}

void ReplayPlayer::Poll(Engine::InputState& state, float) {
    _kept.Clear();
    for (const Engine::InputEvent& event : state.events)
        if (IsWindowEvent(event)) _kept.Push(event);
    state.events.Clear();
    for (const Engine::InputEvent& event : _kept) state.events.Push(event);
    if (!_inFrame) {
        state.sticks[0] = {};
        state.sticks[1] = {};
        return;
    }
    state.sticks[0] = {_frame.sticks[0], _frame.sticks[1]};
    state.sticks[1] = {_frame.sticks[2], _frame.sticks[3]};
    if (_frame.hasRandom) {
        Engine::Random::State random;
        for (int i = 0; i < 4; ++i) random.words[i] = _frame.random[i];
        Engine::Random::SetState(random);
    }
    if (_frame.pauseToggled) {
        Engine::InputEvent key;
        key.type = Engine::InputEventType::KeyDown;
        key.key = Engine::Key::P;
        state.events.Push(key);
    }
}

void ReplayPlayer::OnFrameEnded() {
    if (!_inFrame) return;
    _inFrame = false;
    ++_played;
    const bool endsSecond = _game.EndsSecond(Engine::Time::DeltaTime());
    if (endsSecond != _frame.hasChecksum) {
        _mismatch = _game.Second();
        return;
    }
    if (_frame.hasChecksum && StateChecksum::Of(_world, _game.Score()) != _frame.checksum) _mismatch = _game.Second();
    if (_frame.pauseAfter) _game.TogglePause();
}

bool ReplayPlayer::Verified() const {
    return !_mismatch && _played == static_cast<int64_t>(_replay.header.frames) &&
           _game.Score() == _replay.header.finalScore;
}

} // namespace Quillfen::Replay

/*
 * Tracks the playing game's score manager and its elapsed seconds. Follow resets both at a scene
 * load, and EndsSecond then adds up frame times.
 */
#include "replay/PlayedGame.h"

#include "content/GameScene.h"
#include "game/GameScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace Quillfen::Replay {

void PlayedGame::Follow(Engine::Runtime& world) {
    _scoring = nullptr;
    _seconds = 0.0;
    _second = 0;
    _inGame = world.ActiveScene().name == Content::GameScene::NAME;
    // Leaving a game keeps _lastScore and the count of games.
    if (!_inGame) return;
    ++_games;
    _lastScore = 0;
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (auto* scoring =
                root->IsAlive() ? root->GetComponentInChildren<GameScoreManager>(true) : nullptr) {
            _scoring = scoring;
            break;
        }
}

GameScoreManager* PlayedGame::Scoring() const { return _scoring.Get(); }

int32_t PlayedGame::Score() const {
    // Each reading is stored, to be returned once the manager is gone.
    if (const GameScoreManager* scoring = _scoring.Get()) _lastScore = scoring->Score();
    return _lastScore;
}

bool PlayedGame::EndsSecond(float scaledDelta) {
    if (!_inGame) return false;
    _seconds += static_cast<double>(scaledDelta);
    const auto second = static_cast<int64_t>(std::floor(_seconds));
    // From 0.9, a frame of 0.2 gives 1.1 and ends second 1. A jump from 0.9 to 3.1 returns true
    // once, with _second at 3.
    if (second <= _second) return false;
    _second = second;
    return true;
}

} // namespace Quillfen::Replay

#include "replay/PlayedGame.h"

#include "game/GameManager.h"
#include "game/GameScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "screens/PauseUIManager.h"

#include <cmath>

namespace Quillfen::Replay {

namespace {

template <typename T> T* FindInScene(Engine::Runtime& world) {
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (T* found = root->IsAlive() ? root->GetComponentInChildren<T>(true) : nullptr) return found;
    return nullptr;
}

} // namespace

void PlayedGame::Find(Engine::Runtime& world) {
    Clear();
    _pause = FindInScene<PauseUIManager>(world);
    _manager = FindInScene<GameManager>(world);
    _scoring = FindInScene<GameScoreManager>(world);
}

void PlayedGame::Clear() {
    _pause = nullptr;
    _manager = nullptr;
    _scoring = nullptr;
    _seconds = 0.0;
    _second = 0;
}

GameScoreManager* PlayedGame::Scoring() const { return _scoring.Get(); }

bool PlayedGame::Paused() const { return _pause && _pause->IsPaused(); }

void PlayedGame::TogglePause() {
    if (PauseUIManager* pause = _pause.Get()) pause->IsPaused() ? pause->Resume() : pause->Pause();
}

bool PlayedGame::Leaving() const { return _manager && _manager->IsLeaving(); }

int32_t PlayedGame::Score() const { return _scoring ? _scoring->Score() : 0; }

bool PlayedGame::EndsSecond(float scaledDelta) {
    _seconds += static_cast<double>(scaledDelta);
    const auto second = static_cast<int64_t>(std::floor(_seconds));
    if (second <= _second) return false;
    _second = second;
    return true;
}

} // namespace Quillfen::Replay

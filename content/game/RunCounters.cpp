/*
 * Keeps one report up to date through two engine subscriptions: the end of a frame updates the
 * frame count and the clock, and a loaded scene moves the gun listeners from the old craft to the
 * new one. The gun subscriptions add to the same report, so nothing has to poll.
 */
#include "content/game/RunCounters.h"

#include "content/player/CraftBuilder.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "weapons/BaseGun.h"

namespace Quillfen::Content {

RunCounters::RunCounters(Engine::Runtime& world) : _world(world) {
    _guns.reserve(CraftBuilder::GUN_COUNT);
    _frameToken = world.FrameEnded.Subscribe([this](float) { OnFrameEnded(); }, this);
    _sceneToken = world.Scenes().SceneLoaded.Subscribe(
        [this](const Engine::Scene& scene) { OnSceneLoaded(scene); }, this);
}

// The callbacks capture this object, so they all have to be gone before it is.
RunCounters::~RunCounters() {
    StopListeningToGuns();
    _world.FrameEnded.Unsubscribe(_frameToken);
    _world.Scenes().SceneLoaded.Unsubscribe(_sceneToken);
}

void RunCounters::OnFrameEnded() {
    ++_report.frames;
    _report.gameSeconds = _world.GetClock().time;
}

void RunCounters::OnSceneLoaded(const Engine::Scene& scene) {
    ++_report.sceneLoads;
    // The old list goes first, as ListenToGuns only appends to it.
    StopListeningToGuns();
    ListenToGuns(scene);
}

void RunCounters::ListenToGuns(const Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.roots) {
        if (root->Name() != CraftBuilder::NAME) continue;
        root->GetComponentsInChildren(_foundGuns, true);
        for (General::Base::BaseGun* gun : _foundGuns) {
            gun->OnRecoilAdded.Subscribe([this](Engine::Vector2) { ++_report.shotsFired; }, this);
            // Kept as a Ref because StopListeningToGuns may run after the gun is destroyed and
            // must skip it.
            _guns.emplace_back(gun);
        }
    }
}

void RunCounters::StopListeningToGuns() {
    for (const Engine::Ref<General::Base::BaseGun>& gun : _guns)
        if (General::Base::BaseGun* live = gun.Get()) live->OnRecoilAdded.UnsubscribeAll(this);
    _guns.clear();
}

} // namespace Quillfen::Content

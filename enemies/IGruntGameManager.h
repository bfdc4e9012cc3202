#pragma once

#include "core/InterfaceRef.h"

namespace Engine {
class SceneObject;
}

namespace Quillfen {

// What the grunts report to the game they are played in: their kills, their
// spikes' kills, a touch on the craft, and the blue and white kills' rewards.
// The game manager serves it from the moment it wakes until it is destroyed;
// without one (tests, tools) the reports go nowhere.
class IGruntGameManager {
public:
    virtual ~IGruntGameManager() = default;

    static IGruntGameManager* Instance() { return _instance.Get(); }

    // `info` is the dying grunt's parameter record; the score, shake and
    // time-scale fields are read.
    template <typename GruntInfo> void OnGruntKilled(const GruntInfo& info) {
        OnGruntKilled(info.Score, info.ScoreMultiplier, info.CameraShakeIntensityOnDeath,
                      info.CameraShakeTimeOnDeath, info.TimeScaleOnDeath, info.TimeScaleDurationOnDeath,
                      info.TimeScalePriority);
    }
    template <typename GruntInfo> void OnGruntSpikeKilled(const GruntInfo& info) {
        OnGruntSpikeKilled(info.CameraShakeIntensityOnSpikeDeath, info.CameraShakeTimeOnSpikeDeath,
                           info.TimeScaleOnSpikeDeath, info.TimeDurationOnSpikeDeath, info.TimeScalePriority);
    }
    virtual void OnGruntKilled(float score, float scoreMultiplier, float cameraShakeIntensity,
                               float cameraShakeTime, float timeScale, float timeScaleDuration,
                               int timeScalePriority) = 0;
    virtual void OnGruntSpikeKilled(float cameraShakeIntensity, float cameraShakeTime, float timeScale,
                                    float timeScaleDuration, int timeScalePriority) = 0;
    virtual void OnBlueGruntKilled(float bulletTimeDuration) = 0;
    virtual void OnWhiteGruntKilled() = 0;
    // A grunt touched the craft; `hitter` is the touching body's object.
    virtual void OnCharacterHit(const Engine::SceneObject* hitter = nullptr) = 0;

protected:
    template <typename Server> static void Serve(Server* server) { _instance.Set(server); }

private:
    inline static General::InterfaceRef<IGruntGameManager> _instance;
};

} // namespace Quillfen

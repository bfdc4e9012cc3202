#pragma once

#include "core/MinMax.h"
#include "enemies/BaseSawGruntInfo.h"
#include "enemies/SawGruntInfoRecord.h"
#include "platform/math/Color.h"
#include "platform/math/Gradient.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Quillfen {

using FloatRange = General::Data::MinMax<float>;

// What designers fill in for one kind of grunt; the member initialisers are
// the values a new profile starts with.
struct BaseSawGruntProfileSettings {
    // Motion
    FloatRange distanceFromTargetTillMotionCurvesRange{0.0f, 0.0f};
    FloatRange motionAmplitudeRange{0.0f, 0.0f};
    FloatRange motionFrequncyRange{0.0f, 0.0f};
    bool isMotionCurvable = false;
    // Motion Variations
    FloatRange scaleRange{0.65f, 1.1f};
    FloatRange movementSpeedRange{50.0f, 100.0f};
    FloatRange movementSmoothingRange{0.05f, 0.5f};
    FloatRange rotationSpeedRange{1000.0f, 2000.0f};
    // Static Properties
    std::optional<BaseSawGruntInfo::TemplateList> deathFXTemplates; // particle effects at their roots
    float pushBackMultiplier = 1.0f;
    float bodyFadeDuration = 0.3f;
    float maxHP = 5.0f;
    float maxHPPerSpike = 5.0f;
    // Score
    float score = 0.0f;
    float scoreMultiplier = 0.0f;
    // Body
    Engine::Color bodyColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color bodyHighlightColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Body Trails
    std::optional<Engine::Gradient> bodyTrailColor;
    // Death
    Engine::Color deathFXColor{0.0f, 0.0f, 0.0f, 0.0f};
    float cameraShakeIntensityOnDeath = 8.0f;
    float cameraShakeDurationOnDeath = 2.0f;
    float timeScaleOnDeath = 0.3f;
    float timeScaleDurationOnDeath = 0.15f;
    int32_t timeScalePriority = 0;
    // Spike
    Engine::Color spikeColor{0.0f, 0.0f, 0.0f, 0.0f};
    float spikeFadeDuration = 5.0f;
    // Spike Death
    float pushBackMultiplierPerSpike = 20.0f;
    float cameraShakeIntensityOnSpikeDeath = 5.0f;
    float cameraShakeDurationOnSpikeDeath = 1.0f;
    float timeScaleOnSpikeDeath = 0.5f;
    float timeScaleDurationOnSpikeDeath = 0.1f;
    // Spike Trails
    std::optional<Engine::Gradient> spikeTrailColor;
    // Spike Trail Highlight
    std::optional<Engine::Gradient> spikeTrailHighlightColor;
    // Visual Requirement
    int32_t trailSortOrderOffset = 0;
    // Visual Variations
    FloatRange timeToReachMaxRotationSpeedRange{2.0f, 8.0f};
    FloatRange timeToReachMinRotationSpeedRange{5.0f, 12.0f};
    FloatRange bodyTrailDurationRange{1.0f, 10.0f};
    FloatRange spikeTrailLocalPositionOffsetXRange{0.0f, 0.0f};
    FloatRange spikeTrailLocalPositionOffsetYRange{-4.0f, 4.0f};
    FloatRange spikeTrailDurationRange{1.0f, 8.0f};
    FloatRange spikeTrailHighlightDurationRange{1.0f, 5.0f};
};

// A tuning asset: the ranges a grunt's per-spawn values are drawn from, and the
// values every grunt of the profile shares. Read-only once made; the records
// drawn from it point at its gradients and its death-effect list, so a profile
// must outlive the grunts that carry its records.
class BaseSawGruntProfile {
public:
    explicit BaseSawGruntProfile(const BaseSawGruntProfileSettings& settings = {},
                                 std::string name = "BaseSawGruntProfile");
    BaseSawGruntProfile(const BaseSawGruntProfile&) = delete;
    BaseSawGruntProfile& operator=(const BaseSawGruntProfile&) = delete;
    virtual ~BaseSawGruntProfile() = default;

    // One of `profiles`, each entry equally likely (so one listed twice comes up
    // twice as often); none for an empty list.
    static const BaseSawGruntProfile* PickFrom(std::span<const BaseSawGruntProfile* const> profiles);

    // A new base record: the shared values copied, the varying ones drawn.
    BaseSawGruntInfo DrawInfo() const;
    // A new record of this profile's colour (a plain base record here).
    virtual SawGruntInfoRecord DrawRecord() const;

    const std::string& Name() const { return _name; }

    FloatRange DistanceFromTargetTillMotionCurvesRange() const {
        return _distanceFromTargetTillMotionCurvesRange;
    }
    FloatRange MotionAmplitudeRange() const { return _motionAmplitudeRange; }
    FloatRange MotionFrequencyRange() const { return _motionFrequncyRange; }
    bool IsMotionCurvable() const { return _isMotionCurvable; }
    FloatRange ScaleRange() const { return _scaleRange; }
    FloatRange MovementSpeedRange() const { return _movementSpeedRange; }
    FloatRange MovementSmoothingRange() const { return _movementSmoothingRange; }
    FloatRange RotationSpeedRange() const { return _rotationSpeedRange; }
    // None when the profile has no list (an empty list is a list).
    const BaseSawGruntInfo::TemplateList* DeathFXTemplates() const { return Pointer(_deathFXTemplates); }
    float PushBackMultiplier() const { return _pushBackMultiplier; }
    float BodyFadeDuration() const { return _bodyFadeDuration; }
    float MaxHP() const { return _maxHP; }
    float MaxHPPerSpike() const { return _maxHPPerSpike; }
    float Score() const { return _score; }
    float ScoreMultiplier() const { return _scoreMultiplier; }
    Engine::Color BodyColor() const { return _bodyColor; }
    Engine::Color BodyHighlightColor() const { return _bodyHighlightColor; }
    const Engine::Gradient* BodyTrailColor() const { return Pointer(_bodyTrailColor); }
    Engine::Color DeathFXColor() const { return _deathFXColor; }
    float CameraShakeIntensityOnDeath() const { return _cameraShakeIntensityOnDeath; }
    float CameraShakeTimeOnDeath() const { return _cameraShakeDurationOnDeath; }
    float TimeScaleOnDeath() const { return _timeScaleOnDeath; }
    float TimeScaleDurationOnDeath() const { return _timeScaleDurationOnDeath; }
    int32_t TimeScalePriority() const { return _timeScalePriority; }
    Engine::Color SpikeColor() const { return _spikeColor; }
    float SpikeFadeDuration() const { return _spikeFadeDuration; }
    float PushBackMultiplierPerSpike() const { return _pushBackMultiplierPerSpike; }
    float CameraShakeIntensityOnSpikeDeath() const { return _cameraShakeIntensityOnSpikeDeath; }
    float CameraShakeDurationOnSpikeDeath() const { return _cameraShakeDurationOnSpikeDeath; }
    float TimeScaleOnSpikeDeath() const { return _timeScaleOnSpikeDeath; }
    float TimeScaleDurationOnSpikeDeath() const { return _timeScaleDurationOnSpikeDeath; }
    const Engine::Gradient* SpikeTrailColor() const { return Pointer(_spikeTrailColor); }
    const Engine::Gradient* SpikeTrailHighlightColor() const { return Pointer(_spikeTrailHighlightColor); }
    // Not part of the records: the spawner shifts each spawn's trail sorting order by it.
    int32_t TrailSortOrderOffset() const { return _trailSortOrderOffset; }
    FloatRange TimeToReachMaxRotationSpeedRange() const { return _timeToReachMaxRotationSpeedRange; }
    FloatRange TimeToReachMinRotationSpeedRange() const { return _timeToReachMinRotationSpeedRange; }
    FloatRange BodyTrailDurationRange() const { return _bodyTrailDurationRange; }
    FloatRange SpikeTrailLocalPositionOffsetXRange() const { return _spikeTrailLocalPositionOffsetXRange; }
    FloatRange SpikeTrailLocalPositionOffsetYRange() const { return _spikeTrailLocalPositionOffsetYRange; }
    FloatRange SpikeTrailDurationRange() const { return _spikeTrailDurationRange; }
    FloatRange SpikeTrailHighlightDurationRange() const { return _spikeTrailHighlightDurationRange; }

protected:
    // A uniform draw with both ends reachable; a range whose ends are equal gives that value.
    static float DrawFrom(FloatRange range);

    FloatRange _distanceFromTargetTillMotionCurvesRange;
    FloatRange _motionAmplitudeRange;
    FloatRange _motionFrequncyRange;
    bool _isMotionCurvable;
    FloatRange _scaleRange;
    FloatRange _movementSpeedRange;
    FloatRange _movementSmoothingRange;
    FloatRange _rotationSpeedRange;
    std::optional<BaseSawGruntInfo::TemplateList> _deathFXTemplates;
    float _pushBackMultiplier;
    float _bodyFadeDuration;
    float _maxHP;
    float _maxHPPerSpike;
    float _score;
    float _scoreMultiplier;
    Engine::Color _bodyColor;
    Engine::Color _bodyHighlightColor;
    std::optional<Engine::Gradient> _bodyTrailColor;
    Engine::Color _deathFXColor;
    float _cameraShakeIntensityOnDeath;
    float _cameraShakeDurationOnDeath;
    float _timeScaleOnDeath;
    float _timeScaleDurationOnDeath;
    int32_t _timeScalePriority;
    Engine::Color _spikeColor;
    float _spikeFadeDuration;
    float _pushBackMultiplierPerSpike;
    float _cameraShakeIntensityOnSpikeDeath;
    float _cameraShakeDurationOnSpikeDeath;
    float _timeScaleOnSpikeDeath;
    float _timeScaleDurationOnSpikeDeath;
    std::optional<Engine::Gradient> _spikeTrailColor;
    std::optional<Engine::Gradient> _spikeTrailHighlightColor;
    int32_t _trailSortOrderOffset;
    FloatRange _timeToReachMaxRotationSpeedRange;
    FloatRange _timeToReachMinRotationSpeedRange;
    FloatRange _bodyTrailDurationRange;
    FloatRange _spikeTrailLocalPositionOffsetXRange;
    FloatRange _spikeTrailLocalPositionOffsetYRange;
    FloatRange _spikeTrailDurationRange;
    FloatRange _spikeTrailHighlightDurationRange;

private:
    template <typename T> static const T* Pointer(const std::optional<T>& value) {
        return value ? &*value : nullptr;
    }

    std::string _name;
};

} // namespace Quillfen

#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine {
class ObjectTemplate;
}

namespace Quillfen {

// One spawn's parameters, drawn from a profile by the grunt's spawner and never
// changed afterwards. Colours and vectors are values; the gradients and the
// death-effect list point into the profile the record was drawn from, which
// outlives every record (none: the profile has none).
class BaseSawGruntInfo {
public:
    using TemplateList = std::vector<const Engine::ObjectTemplate*>;

    BaseSawGruntInfo() = default;
    BaseSawGruntInfo(const BaseSawGruntInfo& other) = default;
    BaseSawGruntInfo& operator=(const BaseSawGruntInfo& other) = default;
    // Polymorphic, so a body can ask whether its record is its colour's.
    virtual ~BaseSawGruntInfo() = default;

    // Score
    float Score = 0.0f;
    float ScoreMultiplier = 0.0f;
    // Scale
    float Scale = 0.0f;
    // Movement
    float MovementSpeed = 0.0f;     // units per second
    float MovementSmoothing = 0.0f; // seconds
    // Motion
    float DistanceFromTargetTillMotionCurves = 0.0f;
    float MotionAmplitude = 0.0f;
    float MotionFrequency = 0.0f; // radians per second
    // Animation
    float MaxRotationSpeed = 0.0f; // degrees per second
    float TimeToReachMaxRotationSpeed = 0.0f;
    float TimeToReachMinRotationSpeed = 0.0f;
    bool RotatesClockwise = false;
    // Body
    Engine::Color BodyColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color BodyHighlightColor{0.0f, 0.0f, 0.0f, 0.0f};
    float BodyFadeDuration = 0.0f;
    // Body Properties
    float MaxHP = 0.0f;
    float PushBackMultiplier = 0.0f;
    // Body Trails
    const Engine::Gradient* BodyTrailColor = nullptr;
    float BodyTrailDuration = 0.0f;
    // Death
    const TemplateList* DeathFXTemplates = nullptr;
    Engine::Color DeathFXColor{0.0f, 0.0f, 0.0f, 0.0f};
    float CameraShakeIntensityOnDeath = 0.0f;
    float CameraShakeTimeOnDeath = 0.0f;
    float TimeScaleOnDeath = 0.0f;
    float TimeScaleDurationOnDeath = 0.0f;
    int32_t TimeScalePriority = 0;
    // Spike
    Engine::Color SpikeColor{0.0f, 0.0f, 0.0f, 0.0f};
    float SpikeFadeDuration = 0.0f;
    // Spike Properties
    float MaxHPPerSpike = 0.0f;
    float PushBackMultiplierPerSpike = 0.0f;
    // Spike Trail Properties
    Engine::Vector2 SpikeTrailLocalPositionOffset{};
    // Spike Trails
    const Engine::Gradient* SpikeTrailColor = nullptr;
    float SpikeTrailDuration = 0.0f;
    // Spike Trail Highlight
    const Engine::Gradient* SpikeTrailHighlightColor = nullptr;
    float SpikeTrailHighlightDuration = 0.0f;
    // Spike Death
    float CameraShakeIntensityOnSpikeDeath = 0.0f;
    float CameraShakeTimeOnSpikeDeath = 0.0f;
    float TimeScaleOnSpikeDeath = 0.0f;
    float TimeDurationOnSpikeDeath = 0.0f;
};

} // namespace Quillfen

/*
 * Turns the tuning values of one kind of grunt into records, one per spawn. The constructor copies
 * the settings once, PickFrom chooses a profile at random, and DrawRecord on that profile returns
 * what DrawInfo builds: shared values copied as they are, varying ones drawn through DrawFrom.
 * Every random choice goes through the engine's static Random calls, so a result depends on the
 * draws made before it as well as on the ranges.
 */
#include "enemies/BaseSawGruntProfile.h"

#include "platform/random/Random.h"

#include <algorithm>
#include <utility>

namespace Quillfen {

// Copies every setting, so the settings object may be changed or dropped afterwards. The
// death-effect list is copied too, but its entries are pointers, so the templates themselves stay
// shared and must live elsewhere. Nothing is checked or reordered here; a range given backwards is
// handled when it is drawn from.
BaseSawGruntProfile::BaseSawGruntProfile(const BaseSawGruntProfileSettings& s, std::string name)
    : _distanceFromTargetTillMotionCurvesRange(s.distanceFromTargetTillMotionCurvesRange),
      _motionAmplitudeRange(s.motionAmplitudeRange), _motionFrequncyRange(s.motionFrequncyRange),
      _isMotionCurvable(s.isMotionCurvable), _scaleRange(s.scaleRange),
      _movementSpeedRange(s.movementSpeedRange), _movementSmoothingRange(s.movementSmoothingRange),
      _rotationSpeedRange(s.rotationSpeedRange), _deathFXTemplates(s.deathFXTemplates),
      _pushBackMultiplier(s.pushBackMultiplier), _bodyFadeDuration(s.bodyFadeDuration), _maxHP(s.maxHP),
      _maxHPPerSpike(s.maxHPPerSpike), _score(s.score), _scoreMultiplier(s.scoreMultiplier),
      _bodyColor(s.bodyColor), _bodyHighlightColor(s.bodyHighlightColor), _bodyTrailColor(s.bodyTrailColor),
      _deathFXColor(s.deathFXColor), _cameraShakeIntensityOnDeath(s.cameraShakeIntensityOnDeath),
      _cameraShakeDurationOnDeath(s.cameraShakeDurationOnDeath), _timeScaleOnDeath(s.timeScaleOnDeath),
      _timeScaleDurationOnDeath(s.timeScaleDurationOnDeath), _timeScalePriority(s.timeScalePriority),
      _spikeColor(s.spikeColor), _spikeFadeDuration(s.spikeFadeDuration),
      _pushBackMultiplierPerSpike(s.pushBackMultiplierPerSpike),
      _cameraShakeIntensityOnSpikeDeath(s.cameraShakeIntensityOnSpikeDeath),
      _cameraShakeDurationOnSpikeDeath(s.cameraShakeDurationOnSpikeDeath),
      _timeScaleOnSpikeDeath(s.timeScaleOnSpikeDeath),
      _timeScaleDurationOnSpikeDeath(s.timeScaleDurationOnSpikeDeath), _spikeTrailColor(s.spikeTrailColor),
      _spikeTrailHighlightColor(s.spikeTrailHighlightColor), _trailSortOrderOffset(s.trailSortOrderOffset),
      _timeToReachMaxRotationSpeedRange(s.timeToReachMaxRotationSpeedRange),
      _timeToReachMinRotationSpeedRange(s.timeToReachMinRotationSpeedRange),
      _bodyTrailDurationRange(s.bodyTrailDurationRange),
      _spikeTrailLocalPositionOffsetXRange(s.spikeTrailLocalPositionOffsetXRange),
      _spikeTrailLocalPositionOffsetYRange(s.spikeTrailLocalPositionOffsetYRange),
      _spikeTrailDurationRange(s.spikeTrailDurationRange),
      _spikeTrailHighlightDurationRange(s.spikeTrailHighlightDurationRange), _name(std::move(name)) {}

const BaseSawGruntProfile*
BaseSawGruntProfile::PickFrom(std::span<const BaseSawGruntProfile* const> profiles) {
    // An empty list has to leave here, since the index below would have no valid value.
    if (profiles.empty()) return nullptr;
    // The integer Range leaves out its upper end, so three profiles give index 0, 1 or 2. A null
    // entry in the list would be returned as it is.
    return profiles[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(profiles.size())))];
}

float BaseSawGruntProfile::DrawFrom(FloatRange range) {
    // The blend can round a hair past an end; the record must stay inside the range.
    const float low = std::min(range.min, range.max);
    // Sorting the ends lets a backwards range work: {4, -4} gives low -4 and high 4. std::clamp
    // needs its low bound not to exceed its high one.
    const float high = std::max(range.min, range.max);
    return std::clamp(Engine::Random::Range(range.min, range.max), low, high);
}

// Virtual, so a call through the base pointer from PickFrom gives the record of the profile's
// actual class; DrawInfo is not virtual and fills only the base fields.
SawGruntInfoRecord BaseSawGruntProfile::DrawRecord() const { return DrawInfo(); }

// The draws come in a fixed order, so one seed gives the same grunts on every run.
BaseSawGruntInfo BaseSawGruntProfile::DrawInfo() const {
    // Adding, removing or moving a draw below changes every value drawn after it for the same
    // seed, while the plain copies can move freely.
    BaseSawGruntInfo info;
    info.Score = _score;
    info.ScoreMultiplier = _scoreMultiplier;
    info.Scale = DrawFrom(_scaleRange);
    info.MovementSpeed = DrawFrom(_movementSpeedRange);
    info.MovementSmoothing = DrawFrom(_movementSmoothingRange);
    info.DistanceFromTargetTillMotionCurves = DrawFrom(_distanceFromTargetTillMotionCurvesRange);
    // A profile that isn't curvable gets zero amplitude and frequency whatever its ranges say. It
    // also skips both draws, so switching the flag shifts all later values of a seeded run.
    info.MotionAmplitude = _isMotionCurvable ? DrawFrom(_motionAmplitudeRange) : 0.0f;
    info.MotionFrequency = _isMotionCurvable ? DrawFrom(_motionFrequncyRange) : 0.0f;
    info.MaxRotationSpeed = DrawFrom(_rotationSpeedRange);
    info.TimeToReachMinRotationSpeed = DrawFrom(_timeToReachMinRotationSpeedRange);
    info.TimeToReachMaxRotationSpeed = DrawFrom(_timeToReachMaxRotationSpeedRange);
    // The upper end is left out, so this is 0 or 1: an even chance of either direction.
    info.RotatesClockwise = Engine::Random::Range(0, 2) == 1;
    info.BodyColor = _bodyColor;
    info.BodyHighlightColor = _bodyHighlightColor;
    info.BodyFadeDuration = _bodyFadeDuration;
    info.MaxHP = _maxHP;
    info.PushBackMultiplier = _pushBackMultiplier;
    // The accessor turns an unset gradient into null, and otherwise points at the profile's own
    // copy.
    info.BodyTrailColor = BodyTrailColor();
    info.BodyTrailDuration = DrawFrom(_bodyTrailDurationRange);
    info.DeathFXTemplates = DeathFXTemplates();
    info.DeathFXColor = _deathFXColor;
    info.SpikeColor = _spikeColor;
    info.CameraShakeIntensityOnDeath = _cameraShakeIntensityOnDeath;
    info.CameraShakeTimeOnDeath = _cameraShakeDurationOnDeath;
    info.TimeScaleOnDeath = _timeScaleOnDeath;
    info.TimeScaleDurationOnDeath = _timeScaleDurationOnDeath;
    info.TimeScalePriority = _timeScalePriority;
    info.SpikeFadeDuration = _spikeFadeDuration;
    info.MaxHPPerSpike = _maxHPPerSpike;
    info.PushBackMultiplierPerSpike = _pushBackMultiplierPerSpike;
    // Separate statements keep the X draw ahead of the Y draw.
    const float offsetX = DrawFrom(_spikeTrailLocalPositionOffsetXRange);
    const float offsetY = DrawFrom(_spikeTrailLocalPositionOffsetYRange);
    info.SpikeTrailLocalPositionOffset = {offsetX, offsetY};
    info.SpikeTrailColor = SpikeTrailColor();
    info.SpikeTrailDuration = DrawFrom(_spikeTrailDurationRange);
    info.SpikeTrailHighlightColor = SpikeTrailHighlightColor();
    info.SpikeTrailHighlightDuration = DrawFrom(_spikeTrailHighlightDurationRange);
    info.CameraShakeIntensityOnSpikeDeath = _cameraShakeIntensityOnSpikeDeath;
    info.CameraShakeTimeOnSpikeDeath = _cameraShakeDurationOnSpikeDeath;
    info.TimeScaleOnSpikeDeath = _timeScaleOnSpikeDeath;
    info.TimeDurationOnSpikeDeath = _timeScaleDurationOnSpikeDeath;
    return info;
}

} // namespace Quillfen

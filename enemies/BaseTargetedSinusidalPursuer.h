#pragma once

#include "enemies/BaseTargetedPursuer.h"

namespace General::Base {

struct BaseTargetedSinusidalPursuerSettings {
    BaseTargetedPursuerSettings pursuer;
    // Motion Curve Parameters
    float distanceFromTargetTillMotionCurvesSquared = 0.0f;
    float motionAmplitude = 0.0f; // the weave's sideways share
    float motionFrequency = 0.0f; // radians per second
};

// A pursuer that weaves while it is farther from its target than a set
// distance: its heading swings to either side of the straight line by up to
// arctan(amplitude), at the same speed. The weave's phase is the game clock
// (scaled seconds since start), so it slows with slow motion and every
// pursuer with the same frequency weaves in step.
class BaseTargetedSinusidalPursuer : public BaseTargetedPursuer {
public:
    explicit BaseTargetedSinusidalPursuer(const BaseTargetedSinusidalPursuerSettings& settings = {});

    // Squared distance in the plane to the target; 0 without a target.
    float GetDistanceFromTargetSquared() const;

    float DistanceFromTargetTillMotionCurvesSquared() const {
        return _distanceFromTargetTillMotionCurvesSquared;
    }
    float MotionAmplitude() const { return _motionAmplitude; }
    float MotionFrequency() const { return _motionFrequency; }

protected:
    void MoveToTarget() override;
    // Stores the square of `distance`.
    void SetDistanceFromTargetTillMotionCurves(float distance) {
        _distanceFromTargetTillMotionCurvesSquared = distance * distance;
    }

    float _distanceFromTargetTillMotionCurvesSquared;
    float _motionAmplitude;
    float _motionFrequency;
};

} // namespace General::Base

/*
 * Works out angle differences, rotation and spring-like smoothing for floats, vectors and angles.
 * Each smoothing step builds a Spring from the smooth time and time step, then moves the value and
 * the caller's velocity together, so that velocity must be kept between calls. The angular form
 * unwraps its target and hands over to the float form.
 */
#include "platform/math/MathOps.h"

#include "platform/math/CoreMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float DeltaAngle(float current, float target) {
    // fmod keeps the sign of the difference, so both corrections are needed: 350 to 10 gives -340,
    // then 20. Exactly 180 becomes -180.
    float delta = std::fmod(target - current, 360.0f);
    if (delta < -180.0f) delta += 360.0f;
    if (delta >= 180.0f) delta -= 360.0f;
    return delta;
}

float SignedAngle(Vector2 from, Vector2 to) {
    // Cross and dot both scale with the two lengths, so neither vector needs normalizing.
    return CoreMath::Atan2(Cross(from, to), Dot(from, to)) * RAD_TO_DEG;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * DEG_TO_RAD;
    float s, c;
    CoreMath::SinCos(r, s, c);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

namespace {

// The spring's decay over one step, from the closed form of a critically damped
// oscillator, approximated by a Pade-like polynomial that stays stable for large steps.
struct Spring {
    float omega;
    float decay;
    Spring(float smoothTime, float deltaTime) {
        omega = 2.0f / std::max(0.0001f, smoothTime);
        const float x = omega * deltaTime;
        // With smoothTime 0.5 and deltaTime 0.25, omega is 4, x is 1 and decay about 0.368, close
        // to e^-1.
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    const Spring spring(smoothTime, deltaTime);
    // Limiting the gap limits the speed: maxSpeed 10 and smoothTime 0.5 pull from at most 5 away.
    const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    float result = clampedTarget + (change + temp) * spring.decay;
    // Never pass the original target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    const Spring spring(smoothTime, deltaTime);
    Vector2 change = current - target;
    const float maxChange = maxSpeed * std::max(0.0001f, smoothTime);
    const float sq = change.SqrMagnitude();
    // Shortens the gap but keeps its direction: limit 5 turns (6, 8) into (3, 4).
    if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    const Vector2 clampedTarget = current - change;
    const Vector2 temp = (velocity + change * spring.omega) * deltaTime;
    velocity = (velocity - temp * spring.omega) * spring.decay;
    Vector2 result = clampedTarget + (change + temp) * spring.decay;
    // Never pass the original target: once the result lies beyond it, land on it.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector2::Zero();
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
    // From 350 to 10 this aims at 370, so the result can leave [0, 360) and is not wrapped back.
    const float nearTarget = current + DeltaAngle(current, target);
    return SmoothDamp(current, nearTarget, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace Engine

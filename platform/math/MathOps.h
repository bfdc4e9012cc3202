#pragma once

#include "platform/math/Vector2.h"

#include <limits>

namespace Engine {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float TAU = 2.0f * PI;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
inline constexpr float INFINITY_F = std::numeric_limits<float>::infinity();

constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Wraps an angle difference into [-180, 180).
float DeltaAngle(float current, float target);

// The signed angle in degrees from `from` to `to`, counter-clockwise positive, in [-180, 180].
float SignedAngle(Vector2 from, Vector2 to);

Vector2 Rotate(Vector2 v, float degrees);

// Critically damped smoothing toward a target. `velocity` is the caller's state,
// read and updated. Never overshoots the target; `smoothTime` is roughly the
// time to arrive. Argument order: current, target, velocity state, smooth time,
// maximum speed, time step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
// The angular form goes the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);

} // namespace Engine

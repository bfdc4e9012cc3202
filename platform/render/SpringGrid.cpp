/*
 * Steps a grid of displacements and velocities in fixed slices of time and blends the last two
 * states for drawing. Blast and SetPusher wake it; Advance turns elapsed time into substeps, each
 * of which changes velocities from springs and pushers before Move applies them. Border points
 * stay at zero because the stepping loops skip them. Move also records how far rows and columns
 * reach and lets the grid sleep through Settle.
 */
#include "platform/render/SpringGrid.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Rounds the width to whole spacings and adds the closing point: half size 9 at spacing 0.5 gives
// 36 + 1 = 37. The minimum of 2 leaves a border on both sides.
int PointsAcross(float halfSize, float spacing) {
    return std::max(2, static_cast<int>(std::lround(2.0f * halfSize / spacing)) + 1);
}

} // namespace

SpringGrid::SpringGrid(const SpringGridSettings& settings)
    : _settings(settings), _columns(PointsAcross(settings.halfSize.x, settings.spacing)),
      _rows(PointsAcross(settings.halfSize.y, settings.spacing)),
      _origin(settings.center - settings.halfSize) {
    const auto count = static_cast<size_t>(_columns) * static_cast<size_t>(_rows);
    _displacement.assign(count, Vector2::Zero());
    _previous.assign(count, Vector2::Zero());
    _velocity.assign(count, Vector2::Zero());
    _columnReach.assign(static_cast<size_t>(_columns), 0.0f);
    _rowReach.assign(static_cast<size_t>(_rows), 0.0f);
}

Vector2 SpringGrid::RestPosition(int column, int row) const {
    return _origin + Vector2{static_cast<float>(column), static_cast<float>(row)} * _settings.spacing;
}

Vector2 SpringGrid::Displacement(int column, int row) const {
    const auto i = static_cast<size_t>(Index(column, row));
    // With 0.4 of a step left over, the point is drawn 40% of the way from _previous to
    // _displacement.
    const float t = std::clamp(_unstepped / _settings.step, 0.0f, 1.0f);
    return _previous[i] + (_displacement[i] - _previous[i]) * t;
}

float SpringGrid::LargestDisplacement() const { return std::sqrt(_largestSquared); }

bool SpringGrid::IsPinned(int column, int row) const {
    return column == 0 || row == 0 || column == _columns - 1 || row == _rows - 1;
}

// A parabola, 0 at the centre and the rim and 1 halfway: a quarter of the way out gives 4 * 0.25 *
// 0.75 = 0.75. Callers must pass a positive radius.
float SpringGrid::Falloff(float distance, float radius) {
    const float x = distance / radius;
    return x < 1.0f ? 4.0f * x * (1.0f - x) : 0.0f;
}

void SpringGrid::SetStrength(float strength) { _strength = std::clamp(strength, 0.0f, 1.0f); }

void SpringGrid::Blast(Vector2 at, float radius, float speed) {
    if (radius <= 0.0f || speed * _strength <= 0.0f) return;
    const float spacing = _settings.spacing;
    // The box of points the circle can touch, clamped to the interior so the border never gains
    // velocity. With origin -9 and spacing 0.5, a blast at x = 0 of radius 2 covers columns 14 to
    // 22.
    const int c0 = std::max(1, static_cast<int>(std::floor((at.x - radius - _origin.x) / spacing)));
    const int c1 = std::min(_columns - 2, static_cast<int>(std::ceil((at.x + radius - _origin.x) / spacing)));
    const int r0 = std::max(1, static_cast<int>(std::floor((at.y - radius - _origin.y) / spacing)));
    const int r1 = std::min(_rows - 2, static_cast<int>(std::ceil((at.y + radius - _origin.y) / spacing)));
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            const Vector2 away = RestPosition(column, row) - at;
            const float distance = away.Magnitude();
            const float kick = Falloff(distance, radius);
            if (kick <= 0.0f || distance <= 0.0f) continue;
            _velocity[static_cast<size_t>(Index(column, row))] +=
                away * (speed * _strength * kick / distance);
            // Set only when a point was really kicked, so a blast that misses the interior leaves
            // a sleeping grid asleep.
            _awake = true;
        }
}

void SpringGrid::SetPusher(int slot, Vector2 at, float radius, float acceleration) {
    if (slot < 0 || slot >= MAX_PUSHERS) return;
    _pushers[slot] = {at, radius, acceleration};
    if (radius > 0.0f && acceleration > 0.0f) _awake = true;
}

bool SpringGrid::IsPushed() const {
    for (const Pusher& pusher : _pushers)
        if (pusher.radius > 0.0f && pusher.acceleration > 0.0f) return true;
    return false;
}

void SpringGrid::Advance(float seconds) {
    if (!_awake) {
        _unstepped = 0.0f;
        return;
    }
    if (seconds > SETTLED_AFTER) {
        Settle();
        return;
    }
    const float step = _settings.step;
    _unstepped += std::max(0.0f, seconds);
    // Only whole substeps run: at 120 a second, 0.02 s is 2.4 steps, so two run and the remaining
    // 0.4 waits for the next call.
    const int steps = static_cast<int>(_unstepped / step);
    _unstepped -= static_cast<float>(steps) * step;
    // Move may settle the grid partway, which ends the loop. Only the final substep saves
    // _previous, as nothing is drawn in between.
    for (int i = 0; i < steps && _awake; ++i) Substep(i == steps - 1);
}

void SpringGrid::Settle() {
    std::fill(_displacement.begin(), _displacement.end(), Vector2::Zero());
    // Cleared too, or Displacement would still blend from the old bend.
    std::fill(_previous.begin(), _previous.end(), Vector2::Zero());
    std::fill(_velocity.begin(), _velocity.end(), Vector2::Zero());
    std::fill(_columnReach.begin(), _columnReach.end(), 0.0f);
    std::fill(_rowReach.begin(), _rowReach.end(), 0.0f);
    _largestSquared = 0.0f;
    _unstepped = 0.0f;
    _awake = false;
}

// All velocity changes come before Move, so positions advance with the new velocities. _previous
// is copied before Move to stay one substep behind.
void SpringGrid::Substep(bool last) {
    const float dt = _settings.step;
    Accelerate(dt);
    for (const Pusher& pusher : _pushers)
        if (pusher.radius > 0.0f && pusher.acceleration > 0.0f) Push(pusher, dt);
    if (last) _previous = _displacement; // same size: copies, never allocates
    Move(dt);
}

void SpringGrid::Accelerate(float dt) {
    const float k = _settings.stiffness, anchoring = _settings.anchoring;
    // The reduced flashing damps the bends sooner as well as making them smaller.
    const float damping = _settings.damping * (1.0f + 2.0f * (1.0f - _strength));
    // Damping 3 at 1/120 s keeps 0.975 of the velocity; at strength 0 it triples to 9 and keeps
    // 0.925. The floor at 0 stops heavy damping from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - damping * dt);
    for (int row = 1; row < _rows - 1; ++row)
        for (int column = 1; column < _columns - 1; ++column) {
            const auto i = static_cast<size_t>(Index(column, row));
            const auto across = static_cast<size_t>(_columns);
            const Vector2 u = _displacement[i];
            // This pass reads displacements and writes velocities, so the order of the points does
            // not matter. The skipped border guarantees that all four neighbours exist.
            const Vector2 neighbours = _displacement[i - 1] + _displacement[i + 1] +
                                       _displacement[i - across] + _displacement[i + across];
            const Vector2 pull = (neighbours - u * 4.0f) * k - u * anchoring;
            _velocity[i] = (_velocity[i] + pull * dt) * keep;
        }
}

void SpringGrid::Push(const Pusher& pusher, float dt) {
    const float spacing = _settings.spacing, radius = pusher.radius;
    const int c0 = std::max(1, static_cast<int>(std::floor((pusher.at.x - radius - _origin.x) / spacing)));
    const int c1 =
        std::min(_columns - 2, static_cast<int>(std::ceil((pusher.at.x + radius - _origin.x) / spacing)));
    const int r0 = std::max(1, static_cast<int>(std::floor((pusher.at.y - radius - _origin.y) / spacing)));
    const int r1 =
        std::min(_rows - 2, static_cast<int>(std::ceil((pusher.at.y + radius - _origin.y) / spacing)));
    // Acceleration over one substep is a change of speed: 60 at full strength adds at most 0.5
    // units a second.
    const float gain = pusher.acceleration * _strength * dt;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            const Vector2 away = RestPosition(column, row) - pusher.at;
            const float distance = away.Magnitude();
            const float push = Falloff(distance, radius);
            if (push > 0.0f && distance > 0.0f)
                _velocity[static_cast<size_t>(Index(column, row))] += away * (gain * push / distance);
        }
}

void SpringGrid::Move(float dt) {
    const float limit = _settings.maxDisplacement;
    float largest = 0.0f, fastest = 0.0f;
    // Columns gather their maximum across all rows, as squares until the roots are taken after the
    // loop.
    std::fill(_columnReach.begin(), _columnReach.end(), 0.0f);
    for (int row = 1; row < _rows - 1; ++row) {
        float rowLargest = 0.0f;
        for (int column = 1; column < _columns - 1; ++column) {
            const auto i = static_cast<size_t>(Index(column, row));
            Vector2& u = _displacement[i];
            Vector2& v = _velocity[i];
            u += v * dt;
            float squared = u.SqrMagnitude();
            if (squared > limit * limit) {
                // Held at the limit: what still carries it outward is lost.
                const Vector2 out = u / std::sqrt(squared);
                u = out * limit;
                // Only the outward part goes; sideways and inward motion stays, so the point can
                // slide along the limit or spring back.
                v -= out * std::max(0.0f, Dot(v, out));
                squared = limit * limit;
            }
            rowLargest = std::max(rowLargest, squared);
            float& columnLargest = _columnReach[static_cast<size_t>(column)];
            columnLargest = std::max(columnLargest, squared);
            fastest = std::max(fastest, v.SqrMagnitude());
        }
        _rowReach[static_cast<size_t>(row)] = std::sqrt(rowLargest);
        largest = std::max(largest, rowLargest);
    }
    for (float& reach : _columnReach) reach = std::sqrt(reach);
    _largestSquared = largest;
    const float rest = REST_DISTANCE, still = 10.0f * REST_DISTANCE;
    // Both tests are needed: a point swinging through its rest place is close but fast, and one at
    // the turn of its swing is slow but far out. An active pusher keeps the grid awake.
    if (largest < rest * rest && fastest < still * still && !IsPushed()) Settle();
}

} // namespace Engine

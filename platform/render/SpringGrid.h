#pragma once

// A sheet of points on springs, pinned along its border: a blast kicks the
// points near it outward, a pusher moving over it leaves a wake, and the
// springs carry the bend off as a ripple and pull every point home.
//
// Each point is pulled toward its four neighbours and toward its own rest
// place, and damped. It runs at a fixed substep whatever the frame rate, and
// a drawn position is interpolated between the last two substeps, so 30, 60
// and 144 frames a second see the same bend move the same way. No point
// strays further than the largest displacement from its rest place. Once
// every point is home and still the grid sleeps, and advancing it costs
// nothing until the next kick. The arrays are made with the grid; nothing
// after that allocates.

#include "platform/math/Vector2.h"

#include <vector>

namespace Engine {

struct SpringGridSettings {
    Vector2 center;
    Vector2 halfSize{9.0f, 9.0f};
    float spacing = 0.5f;          // between neighbouring points at rest
    float stiffness = 250.0f;      // per second squared, toward each neighbour
    float anchoring = 6.0f;        // per second squared, toward the point's rest place
    float damping = 3.0f;          // per second
    float maxDisplacement = 0.45f; // world units
    float step = 1.0f / 120.0f;    // seconds
};

class SpringGrid {
public:
    // An advance longer than this (a window left minimised) finds the grid
    // settled, as it would be by then, without working through the gap.
    static constexpr float SETTLED_AFTER = 3.0f;
    // Closer to home than this and slower than ten times this a second, the grid sleeps.
    static constexpr float REST_DISTANCE = 1e-3f;
    static constexpr int MAX_PUSHERS = 4;

    explicit SpringGrid(const SpringGridSettings& settings = {});

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    const SpringGridSettings& Settings() const { return _settings; }
    Vector2 RestPosition(int column, int row) const;
    // Where the point is drawn: its rest place plus its interpolated displacement.
    Vector2 Position(int column, int row) const {
        return RestPosition(column, row) + Displacement(column, row);
    }
    Vector2 Displacement(int column, int row) const;
    // The largest displacement of any point at the last substep, of all or of
    // one column or row of them.
    float LargestDisplacement() const;
    float LargestInColumn(int column) const { return _columnReach[static_cast<size_t>(column)]; }
    float LargestInRow(int row) const { return _rowReach[static_cast<size_t>(row)]; }
    bool IsAtRest() const { return !_awake; }

    // Kicks every point within `radius` of `at` away from it, fastest
    // (`speed`, world units a second) about halfway out, not at all at the
    // centre or the rim.
    void Blast(Vector2 at, float radius, float speed);
    // A steady push, kept until it is set again or cleared: the points within
    // `radius` of `at` are pushed away from it at up to `acceleration` (world
    // units a second squared), for as long as the grid is advanced.
    void SetPusher(int slot, Vector2 at, float radius, float acceleration);
    void ClearPusher(int slot) { SetPusher(slot, {}, 0.0f, 0.0f); }
    void Advance(float seconds);
    // Every point home and still at once.
    void Settle();

    // 1 bends as tuned; toward 0 the kicks and pushes shrink by as much and
    // the bends die away sooner (the reduced flashing).
    void SetStrength(float strength);
    float Strength() const { return _strength; }

private:
    struct Pusher {
        Vector2 at;
        float radius = 0.0f;
        float acceleration = 0.0f;
    };
    int Index(int column, int row) const { return row * _columns + column; }
    bool IsPinned(int column, int row) const;
    void Substep(bool last);
    void Accelerate(float dt);
    void Push(const Pusher& pusher, float dt);
    void Move(float dt);
    bool IsPushed() const;
    static float Falloff(float distance, float radius);

    SpringGridSettings _settings;
    int _columns = 0;
    int _rows = 0;
    Vector2 _origin;
    std::vector<Vector2> _displacement;
    std::vector<Vector2> _previous; // at the substep before the last, for the interpolation
    std::vector<Vector2> _velocity;
    std::vector<float> _columnReach;
    std::vector<float> _rowReach;
    Pusher _pushers[MAX_PUSHERS];
    float _unstepped = 0.0f;
    float _strength = 1.0f;
    float _largestSquared = 0.0f;
    bool _awake = false;
};

} // namespace Engine

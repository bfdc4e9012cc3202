/*
 * Finds the signed distance to an outline by angle instead of walking all its edges. The
 * constructor stores the corners relative to the centre, their angles as one rising run, and the
 * nearest and farthest radii of the outline. Distance tries those radii first, then finds the edge
 * on p's ray by binary search and measures it with its neighbours.
 */
#include "procedural/sprites/RadialPolygon.h"

#include "platform/math/MathOps.h"
#include "procedural/sprites/SignedDistance.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

using Engine::Vector2;

using Engine::TAU;

RadialPolygon::RadialPolygon(Vector2 centre, std::vector<Vector2> corners, int window, float reach)
    : _centre(centre), _corners(std::move(corners)), _window(std::max(window, 1)), _reach(reach) {
    _angles.reserve(_corners.size());
    for (Vector2& corner : _corners) {
        corner -= centre;
        float angle = std::atan2(corner.y, corner.x);
        // atan2 jumps from pi to -pi, so corners past the jump gain a turn to stay sorted for
        // upper_bound. A corner listed out of order would gain one too and spoil the search.
        if (!_angles.empty())
            while (angle < _angles.back()) angle += TAU;
        _angles.push_back(angle);
        _outerRadius = std::max(_outerRadius, corner.Magnitude());
    }
    _innerRadius = _outerRadius;
    for (size_t i = 0; i < _corners.size(); ++i)
        _innerRadius = std::min(
            _innerRadius, SignedDistance::Segment({}, _corners[i], _corners[(i + 1) % _corners.size()]));
}

float RadialPolygon::Distance(Vector2 p) const {
    const int n = static_cast<int>(_corners.size());
    if (n < 3) return 1e9f;
    const Vector2 q = p - _centre;
    // Deep inside, nearer the centre than the outline ever comes: no edge is within reach;
    const float radius = q.Magnitude();
    if (radius < _innerRadius - _reach) return radius - _innerRadius;
    // ... or farther out than its farthest corner.
    if (radius > _outerRadius + _reach) return radius - _outerRadius;
    float angle = std::atan2(q.y, q.x);
    while (angle < _angles[0]) angle += TAU;
    while (angle >= _angles[0] + TAU) angle -= TAU;
    // The edge from corner i to i + 1 spans the ray's angle.
    const int i =
        static_cast<int>(std::upper_bound(_angles.begin(), _angles.end(), angle) - _angles.begin()) - 1;
    const Vector2 a = _corners[static_cast<size_t>(i)], b = _corners[static_cast<size_t>((i + 1) % n)];
    // The centre is the origin here, so a positive product puts q on the centre's side of the
    // edge.
    const bool inside = Cross(b - a, q - a) * Cross(b - a, -a) > 0.0f;
    float bestSq = 1e18f;
    // Capped at n / 2 so that k + n stays non-negative for the wrap below.
    const int span = std::min(_window, n / 2);
    for (int k = i - span; k <= i + span; ++k) {
        const int from = (k + n) % n;
        bestSq =
            std::min(bestSq, SignedDistance::SegmentSquared(q, _corners[static_cast<size_t>(from)],
                                                            _corners[static_cast<size_t>((from + 1) % n)]));
    }
    const float best = std::sqrt(bestSq);
    return inside ? -best : best;
}

} // namespace Quillfen::Content

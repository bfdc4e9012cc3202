/*
 * Computes point-to-shape distances and builds the corner lists of stars and saw blades. The
 * polygon and polyline loops compare squared distances and take one root at the end. The corner
 * builders start at +y and go counter-clockwise, the order RadialPolygon needs for its rising
 * angles.
 */
#include "procedural/sprites/SignedDistance.h"

#include "platform/math/MathOps.h"

#include <algorithm>
#include <cmath>

namespace Quillfen::Content {

using Engine::Vector2;

using Engine::TAU;

float SignedDistance::Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).Magnitude() - radius;
}

float SignedDistance::RoundedBox(Vector2 p, Vector2 centre, Vector2 halfSize, float radius) {
    // Symmetry folds p into one quadrant, measured from the box shrunk by radius. With halfSize.x
    // 0.055, radius 0.015 and p 0.1 to the right of the centre, q.x is 0.06 and the result 0.06 -
    // 0.015 = 0.045.
    const Vector2 q{std::fabs(p.x - centre.x) - halfSize.x + radius,
                    std::fabs(p.y - centre.y) - halfSize.y + radius};
    const Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SignedDistance::Polygon(Vector2 p, const std::vector<Vector2>& v) {
    if (v.empty()) return 1e9f;
    float bestSq = Dot(p - v[0], p - v[0]);
    // Flips at each edge that a ray from p towards +x crosses, so an odd count means inside. The
    // test takes one end of an edge's height range and not the other, so a corner level with p
    // isn't counted twice.
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const float lengthSq = Dot(e, e);
        // Repeated corners give a zero-length edge; t = 0 then measures to the corner itself and
        // avoids dividing by zero.
        const float t = lengthSq > 0.0f ? std::clamp(Dot(w, e) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const Vector2 b = w - e * t;
        bestSq = std::min(bestSq, Dot(b, b));
        // Crossing test: the edge spans p's height and p lies on the edge's inner side.
        const bool up = p.y >= v[i].y, down = p.y<v[j].y, left = e.x * w.y> e.y * w.x;
        if ((up && down && left) || (!up && !down && !left)) inside = !inside;
    }
    const float d = std::sqrt(bestSq);
    return inside ? -d : d;
}

float SignedDistance::Polyline(Vector2 p, const std::vector<Vector2>& points, bool closed) {
    if (points.empty()) return 1e9f;
    float bestSq = Dot(p - points[0], p - points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        bestSq = std::min(bestSq, SegmentSquared(p, points[i - 1], points[i]));
    // With two points the closing segment would only retrace the first.
    if (closed && points.size() > 2)
        bestSq = std::min(bestSq, SegmentSquared(p, points.back(), points.front()));
    return std::sqrt(bestSq);
}

std::vector<Vector2> SignedDistance::StarCorners(Vector2 centre, float outerRadius, float innerRadius,
                                                 int points) {
    std::vector<Vector2> corners;
    corners.reserve(static_cast<size_t>(points) * 2u);
    for (int i = 0; i < points * 2; ++i) {
        const float angle = TAU * 0.25f + TAU * static_cast<float>(i) / static_cast<float>(points * 2);
        // Tips and inner corners alternate: 5 points give 10 corners, 36 degrees apart.
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        corners.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * r);
    }
    return corners;
}

std::vector<Vector2> SignedDistance::SawCorners(Vector2 centre, float rootRadius, float tipRadius,
                                                int teeth) {
    // Each tooth: a curved back from the root up to the tip (a few corners along
    // an ease-out curve), then a short, steep face back down to the next root.
    constexpr int BACK_STEPS = 5;
    constexpr float FACE_SHARE = 0.12f; // of one tooth's angle
    std::vector<Vector2> corners;
    corners.reserve(static_cast<size_t>(teeth) * (BACK_STEPS + 2));
    const float step = TAU / static_cast<float>(teeth);
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const float start = TAU * 0.25f + step * static_cast<float>(tooth);
        for (int s = 0; s <= BACK_STEPS; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(BACK_STEPS);
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            // The back takes 88% of the tooth's angle: with 24 teeth a step is 15 degrees and the
            // tip sits at 13.2.
            const float angle = start + step * (1.0f - FACE_SHARE) * t;
            const float r = rootRadius + (tipRadius - rootRadius) * eased;
            corners.push_back(centre + Vector2{std::cos(angle), std::sin(angle)} * r);
        }
        // The face lands at 95.8% of the step, short of the next tooth's first corner, so the
        // angles keep rising.
        const float rootAngle = start + step * (1.0f - FACE_SHARE * 0.35f);
        corners.push_back(centre + Vector2{std::cos(rootAngle), std::sin(rootAngle)} * rootRadius);
    }
    return corners;
}

} // namespace Quillfen::Content

/*
 * Turns a canvas rectangle into six vertices, two triangles that repeat their shared corners,
 * appended to the draw list in the order of the calls.
 */
#include "platform/ui/UiPainter.h"

namespace Engine {

void UiPainter::Quad(const UiRect& rect, float u0, float v0, float u1, float v1, const Color& topLeft,
                     const Color& topRight, const Color& bottomLeft, const Color& bottomRight,
                     UiShade shade) {
    const float left = rect.x * _scale, right = rect.Right() * _scale;
    // Subtracting from the target height flips y: with scale 2 and height 1080, a rectangle from y
    // 10 to 30 gets top 1020 and bottom 1060.
    const float top = _targetHeight - rect.Top() * _scale, bottom = _targetHeight - rect.y * _scale;
    const auto faded = [this](Color c) {
        c.a *= _alpha;
        return c;
    };
    const UiVertex tl{{left, top}, {u0, v0}, faded(topLeft), shade};
    const UiVertex tr{{right, top}, {u1, v0}, faded(topRight), shade};
    const UiVertex bl{{left, bottom}, {u0, v1}, faded(bottomLeft), shade};
    const UiVertex br{{right, bottom}, {u1, v1}, faded(bottomRight), shade};
    auto& out = _list.vertices;
    out.push_back(tl);
    out.push_back(tr);
    out.push_back(br);
    out.push_back(tl);
    out.push_back(br);
    out.push_back(bl);
}

} // namespace Engine

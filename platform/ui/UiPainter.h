#pragma once

#include "platform/math/Color.h"
#include "platform/render/RenderFrame.h"
#include "platform/ui/UiRect.h"

namespace Engine {

// Writes quads of a canvas into a UI draw list: canvas units (y up) become
// pixels of the render target (y down) through the canvas's scale, and every
// colour's alpha is multiplied by the alpha of the groups above.
class UiPainter {
public:
    UiPainter(UiDrawList& list, float scale, float targetHeight)
        : _list(list), _scale(scale), _targetHeight(targetHeight) {}

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

    // `rect` in canvas units; uv (u0, v0) is the texel at the top-left corner.
    // Corner colours: top-left, top-right, bottom-left, bottom-right. Two
    // triangles: top-left, top-right, bottom-right; top-left, bottom-right, bottom-left.
    void Quad(const UiRect& rect, float u0, float v0, float u1, float v1, const Color& topLeft,
              const Color& topRight, const Color& bottomLeft, const Color& bottomRight, UiShade shade);
    void Quad(const UiRect& rect, float u0, float v0, float u1, float v1, const Color& color, UiShade shade) {
        Quad(rect, u0, v0, u1, v1, color, color, color, color, shade);
    }

private:
    UiDrawList& _list;
    float _scale;
    float _targetHeight;
    float _alpha = 1.0f;
};

} // namespace Engine

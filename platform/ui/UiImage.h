#pragma once

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace Engine {

class UiPainter;
class SpriteAtlas;

enum class ImageType : uint8_t {
    Simple, // the sprite stretched over the rectangle
    Sliced, // nine-sliced: corners keep their size, edges and centre stretch
};

// A picture filling its rectangle: a sprite of the atlas (none draws a plain
// colour), tinted. Sliced images use the sprite's nine-slice borders, one
// texel per canvas unit times PixelsPerUnitMultiplier; when the rectangle is
// smaller than two borders, the borders shrink to fit.
class UiImage : public UiBehaviour {
public:
    UiImage() : UiBehaviour(UiKind::Image) {}

    Sprite GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = sprite; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill) { _fillCenter = fill; }
    float PixelsPerUnitMultiplier() const { return _pixelsPerUnit; }
    void SetPixelsPerUnitMultiplier(float multiplier) {
        _pixelsPerUnit = multiplier > 0.0f ? multiplier : 1.0f;
    }
    // Whether the pointer and fingers hit this image (and so the button it belongs to).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // A second colour a button multiplies in to show its state.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    void Emit(UiPainter& painter, const UiRect& rect, const SpriteAtlas& atlas) const;

private:
    Sprite _sprite;
    Color _color;
    Color _tint;
    ImageType _type = ImageType::Simple;
    float _pixelsPerUnit = 1.0f;
    bool _fillCenter = true;
    bool _raycastTarget = true;
};

} // namespace Engine

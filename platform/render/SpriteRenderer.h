#pragma once

#include "platform/math/Color.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

// Draws one sprite at its object's pose, sized by the sprite's size times the
// object's world scale. With the Outline shader the outline's colour and
// thickness come from the property block (OUTLINE_COLOR, OUTLINE_THICKNESS).
class SpriteRenderer : public Renderer {
public:
    // The outline shader's property names.
    static constexpr const char* OUTLINE_COLOR = "Color_7D72CABA";
    static constexpr const char* OUTLINE_THICKNESS = "Vector1_25D93470"; // 0..1

    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite, Color color = {}) : _sprite(sprite), _color(color) {}

    Sprite GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = sprite; }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    SpriteShader Shader() const { return _shader; }
    void SetShader(SpriteShader shader) { _shader = shader; }

    // Copies the renderer's overrides into `block` (replacing what it held).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _properties; }
    // Replaces the renderer's overrides with a copy of `block`.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _properties = block; }
    bool HasPropertyBlock() const { return !_properties.IsEmpty(); }

    void Draw(RenderFrame& frame, const RenderPose& pose) override;
    bool HasItems() const override { return !_sprite.IsNone(); }

private:
    Sprite _sprite;
    Color _color;
    MaterialPropertyBlock _properties;
    BlendMode _blend = BlendMode::Alpha;
    SpriteShader _shader = SpriteShader::Default;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace Engine

/*
 * Turns a sprite renderer's settings and the pose it is given into one SpriteItem at the end of
 * the frame's sprite list.
 */
#include "platform/render/SpriteRenderer.h"

namespace Engine {

namespace {
const int outlineColorId = MaterialPropertyBlock::PropertyToId(SpriteRenderer::OUTLINE_COLOR);
const int outlineThicknessId = MaterialPropertyBlock::PropertyToId(SpriteRenderer::OUTLINE_THICKNESS);
} // namespace

void SpriteRenderer::Draw(RenderFrame& frame, const RenderPose& pose) {
    // Has to come before emplace_back, which would otherwise leave an empty item in the frame.
    if (_sprite.IsNone()) return;
    SpriteItem& item = frame.sprites.emplace_back();
    item.position = pose.position;
    item.angle = pose.angle;
    item.size = {_sprite.size.x * pose.scale.x, _sprite.size.y * pose.scale.y};
    item.pivot = _sprite.pivot;
    item.sprite = _sprite.id;
    item.flipX = _flipX;
    item.flipY = _flipY;
    item.blend = _blend;
    item.shader = _shader;
    item.color = _color;
    item.sortOrder = SortOrder();
    // The property block is read for this shader alone; thickness is clamped, so 1.5 is drawn as
    // 1.
    if (_shader == SpriteShader::Outline) {
        item.outlineColor = _properties.GetColor(outlineColorId);
        const float thickness = _properties.GetFloat(outlineThicknessId);
        item.outlineThickness = thickness < 0.0f ? 0.0f : (thickness > 1.0f ? 1.0f : thickness);
    }
}

} // namespace Engine

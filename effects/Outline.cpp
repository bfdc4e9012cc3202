/*
 * Writes outline colour and thickness into a property block and hands it to the sprite's renderer.
 * Both setters load the renderer's block, change one value and store it back; without a renderer
 * they do nothing.
 */
#include "effects/Outline.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace General::Shader {

namespace {
int ColorId() {
    // The id is looked up on the first call and kept for later ones.
    static const int id = Engine::MaterialPropertyBlock::PropertyToId(Outline::ColorPropertyName);
    return id;
}
int ThicknessId() {
    static const int id = Engine::MaterialPropertyBlock::PropertyToId(Outline::ThicknessPropertyName);
    return id;
}
} // namespace

void Outline::Awake() {
    CacheReferences();
    Initialize();
}

void Outline::CacheReferences() { _renderer = GetComponent<Engine::SpriteRenderer>(); }

void Outline::Initialize() {
    _property = Engine::MaterialPropertyBlock{};
    _initialThickness = Thickness();
}

void Outline::SetColor(const Engine::Color& color) {
    if (!_renderer) return;
    // Loading first keeps overrides set elsewhere, which storing a stale block would undo.
    _renderer->GetPropertyBlock(_property);
    _property.SetColor(ColorId(), color);
    _renderer->SetPropertyBlock(_property);
}

void Outline::SetThickness(float thickness) {
    // A rejected value leaves the block untouched, so Thickness() still returns the last accepted
    // one.
    if (thickness < 0.0f || thickness > 1.0f || !_renderer) return;
    _renderer->GetPropertyBlock(_property);
    _property.SetFloat(ThicknessId(), thickness);
    _renderer->SetPropertyBlock(_property);
}

float Outline::Thickness() const { return _property.GetFloat(ThicknessId()); }

} // namespace General::Shader

#pragma once

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace General::Shader {

// Drives the outline colour and thickness of a sprite drawn with the outline
// shader. The values are the renderer's own overrides, so sprites sharing the
// outline look keep independent outlines; other overrides on the renderer survive.
class Outline : public Engine::Component {
public:
    static constexpr const char* ColorPropertyName = "Color_7D72CABA";
    static constexpr const char* ThicknessPropertyName = "Vector1_25D93470";

    void SetColor(const Engine::Color& color);
    // Values outside [0, 1] are ignored.
    void SetThickness(float thickness);
    // The thickness this component last wrote (0 before any write).
    float Thickness() const;
    float InitialThickness() const { return _initialThickness; }

protected:
    void Awake() override;
    void CacheReferences();
    virtual void Initialize();

private:
    Engine::MaterialPropertyBlock _property;
    Engine::SpriteRenderer* _renderer = nullptr;
    float _initialThickness = 0.0f;
};

} // namespace General::Shader

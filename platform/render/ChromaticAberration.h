#pragma once

namespace Engine {

// Colour fringes toward the screen's edges.
class ChromaticAberration {
public:
    float Intensity() const { return _intensity; } // 0..1
    void SetIntensity(float intensity);

private:
    float _intensity = 0.0f;
};

} // namespace Engine

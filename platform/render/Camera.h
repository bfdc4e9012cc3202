#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace Engine {

// An orthographic camera looking down on the arena. `orthographicSize` is half
// the visible height in world units; the width follows the screen's aspect.
// A minimum half width keeps a square arena whole on tall (portrait) screens:
// the view then grows in height until that width fits.
// Screen and world points map through the camera's transform, which follows the
// live virtual camera without its shake (see VirtualCamera): aiming stays steady
// while the picture shakes by at most the noise's offset.
class Camera : public Component {
public:
    explicit Camera(float orthographicSize = 10.0f, bool isMain = true)
        : _orthographicSize(orthographicSize), _isMain(isMain) {}

    // The first enabled camera marked main, or none.
    static Camera* Main();

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float MinimumHalfWidth() const { return _minimumHalfWidth; }
    void SetMinimumHalfWidth(float halfWidth) { _minimumHalfWidth = halfWidth; }
    // Half the height the camera shows on the current screen.
    float ViewHalfHeight() const;
    bool IsMain() const { return _isMain; }
    // What the frame is cleared to (linear colour).
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& color) { _backgroundColor = color; }

    // Screen pixels (origin top left, y down) to world units; z is kept as given.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float _orthographicSize;
    float _minimumHalfWidth = 0.0f;
    Color _backgroundColor{0.01f, 0.012f, 0.03f, 1.0f};
    bool _isMain;
};

} // namespace Engine

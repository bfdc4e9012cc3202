#pragma once

#include "platform/render/CameraNoise.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"

namespace Engine {

// A camera pose the main camera follows: the object's rendered pose plus its
// noise stage (the game's shake drives Noise()). While one is live the main
// Camera's transform is moved to its pose each frame, without the shake, so
// pointer mapping stays steady while the picture shakes.
class VirtualCamera : public Component {
public:
    explicit VirtualCamera(int priority = 0) : _priority(priority) {}

    // Among live virtual cameras the highest priority wins.
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    CameraNoise& Noise() { return _noise; }
    const CameraNoise& Noise() const { return _noise; }

    // The pose the camera is at, shake excluded / included.
    Vector2 Position() const;
    float Angle() const;
    Vector2 ShakenPosition() const { return Position() + _noise.Offset(); }
    float ShakenAngle() const { return Angle() + _noise.AngleOffset(); }

    // The noise runs on scaled time (a slowed world shakes slowly) unless told otherwise.
    bool IgnoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraNoise _noise;
    int _priority;
    bool _ignoreTimeScale = false;
};

} // namespace Engine

#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Engine {

class PhysicsBody;
class RenderWorld;

// Where an object is drawn this frame: its world pose with the physics
// interpolation applied (see Renderer::RenderedPose), and its world scale.
struct RenderPose {
    Vector2 position;
    float angle = 0.0f; // degrees, counter-clockwise
    Vector2 scale{1.0f, 1.0f};

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
};

// Base of everything that puts items into the render frame. While active and
// enabled it is listed in its world's RenderWorld; the frame preparer asks each
// listed renderer, in the order they were enabled, to add its items.
class Renderer : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    // Adds this renderer's items to `frame`, drawn at `pose`.
    virtual void Draw(RenderFrame& frame, const RenderPose& pose) = 0;

    // The pose the object is drawn at: its transform's world pose, moved with
    // the nearest physics body on it or above it from that body's last step
    // pose to its interpolated one, so a child of a moving body moves smoothly
    // with it. The body is looked up when the renderer is enabled.
    RenderPose RenderedPose() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class RenderWorld;
    Ref<PhysicsBody> _body;
    int _sortOrder = 0;
    int _listIndex = -1;
};

} // namespace Engine

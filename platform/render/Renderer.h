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
    // False when Draw would add nothing (a trail without points): the frame
    // preparer then neither asks it nor works out its pose.
    virtual bool HasItems() const { return true; }

    // The pose the object is drawn at: its transform's world pose, moved with
    // the nearest physics body on it or above it from that body's last step
    // pose to its interpolated one, so a child of a moving body moves smoothly
    // with it. The body is looked up when the renderer is enabled.
    RenderPose RenderedPose() const;
    // The pose handed to Draw: RenderedPose, or only its position for a
    // renderer that draws from nothing else (angle 0 and scale 1 then).
    RenderPose DrawingPose() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
    // For a renderer whose Draw reads only the pose's position.
    void DrawFromPositionOnly() { _positionOnly = true; }

private:
    friend class RenderWorld;
    // Moves `pose` from the body's stepped pose to its drawn one.
    void FollowBody(RenderPose& pose) const;

    Ref<PhysicsBody> _body;
    bool _positionOnly = false;
    int _sortOrder = 0;
    int _listIndex = -1;
};

} // namespace Engine

#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;

// Told when a transform that nothing had moved since its change flag was last
// cleared is moved (by code or with a parent).
class TransformMoveListener {
public:
    virtual void TransformMoved() = 0;

protected:
    ~TransformMoveListener() = default;
};

// The 2D pose of a scene object within its parent: position (z is always 0),
// angle in degrees counter-clockwise, and scale. World values are derived from
// the parent chain and recomputed lazily after a change.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _owner; }

    Vector2 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector2 position);
    float LocalAngle() const { return _localAngle; }
    void SetLocalAngle(float degrees);
    Vector2 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector2 scale);

    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Angle() const;
    void SetAngle(float degrees);
    Vector2 LossyScale() const;
    // The local +y axis in world space (unit length).
    Vector2 Up() const;
    // The local +x axis in world space (unit length).
    Vector2 Right() const;

    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

    Transform* Parent() const { return _parent; }
    // Re-parents under `parent` (none: a root of the object's scene). With
    // `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<size_t>(index)]; }
    // Room for `count` children, so that taking in that many grows nothing.
    void ReserveChildren(int count);
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Raised by any change of this transform or of an ancestor, cleared by whoever
    // consumes it (the physics adapter uses it to teleport bodies moved by code).
    bool HasChanged() const { return _hasChanged; }
    void ClearHasChanged() {
        _hasChanged = false;
        ForgetMarkedBelowAbove();
    }

    // Used by the physics adapter to write a body's pose back without flagging a move.
    void SetWorldPoseSilently(Vector2 position, float degrees);

    // One listener at a time (a resting physics body, which no step looks at
    // until its transform moves); none stops listening.
    void SetMoveListener(TransformMoveListener* listener) { _moveListener = listener; }
    TransformMoveListener* MoveListener() const { return _moveListener; }

private:
    friend class SceneObject;
    friend class Runtime;

    struct Affine {
        // Columns: x axis, y axis, origin.
        Vector2 ex{1, 0}, ey{0, 1}, origin{0, 0};
        Vector2 Apply(Vector2 p) const { return origin + ex * p.x + ey * p.y; }
    };

    void MarkDirty();
    void MarkChildrenDirty();
    // This transform is no longer both dirty and changed: no ancestor may count it as marked.
    void ForgetMarkedBelowAbove() const;
    void UpdateWorld() const;
    Vector2 ParentInverse(Vector2 world) const;

    SceneObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    TransformMoveListener* _moveListener = nullptr;

    Vector2 _localPosition{};
    float _localAngle = 0.0f;
    Vector2 _localScale{1.0f, 1.0f};

    mutable Affine _world;
    mutable float _worldAngle = 0.0f;
    mutable bool _dirty = true;
    bool _hasChanged = true;
    // Every transform below this one is dirty and changed: marking it again is
    // a walk that changes nothing. A transform set so has only such below it.
    mutable bool _markedBelow = false;
    // The cosine and sine of the local angle they were last worked out for: a
    // part that keeps its angle on a moving parent needs them again every step.
    mutable float _trigAngle = 0.0f;
    mutable float _cos = 1.0f;
    mutable float _sin = 0.0f;
};

} // namespace Engine

/*
 * Works out the pose a renderer's items are drawn at, and keeps the renderer listed in its world's
 * RenderWorld while it is enabled. OnEnable looks up the physics body once; each pose query then
 * starts from the transform and lets FollowBody shift it by that body's interpolated motion.
 */
#include "platform/render/Renderer.h"

#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneObject.h"

namespace Engine {

Vector2 RenderPose::TransformPoint(Vector2 local) const {
    return position + Rotate({local.x * scale.x, local.y * scale.y}, angle);
}

Vector2 RenderPose::InverseTransformPoint(Vector2 world) const {
    // Undoes TransformPoint's steps in reverse: translation, rotation, then scale. An axis of
    // scale 0 has no inverse and gives 0 instead of dividing by zero.
    const Vector2 p = Rotate(world - position, -angle);
    return {scale.x != 0.0f ? p.x / scale.x : 0.0f, scale.y != 0.0f ? p.y / scale.y : 0.0f};
}

RenderPose Renderer::RenderedPose() const {
    const Transform& t = GetTransform();
    RenderPose pose{t.Position(), t.Angle(), t.LossyScale()};
    FollowBody(pose);
    return pose;
}

RenderPose Renderer::DrawingPose() const {
    if (!_positionOnly) return RenderedPose();
    RenderPose pose{GetTransform().Position(), 0.0f, {1.0f, 1.0f}};
    FollowBody(pose);
    // FollowBody added the body's turn to the angle; only the position it moved is kept.
    pose.angle = 0.0f;
    return pose;
}

void Renderer::FollowBody(RenderPose& pose) const {
    const PhysicsBody* body = _body.Get();
    if (!body || !body->IsActiveAndEnabled()) return;
    // Move the whole subtree rigidly from the body's stepped pose to its drawn one.
    const Transform& bodyTransform = body->GetTransform();
    const float turn = body->RenderRotation() - bodyTransform.Angle();
    const Vector2 offset = pose.position - bodyTransform.Position();
    // Most bodies never turn (grunts, bullets): no rotation to work out for them.
    pose.position = body->RenderPosition() + (turn == 0.0f ? offset : Rotate(offset, turn));
    pose.angle += turn;
}

void Renderer::OnEnable() {
    _body = Object().GetComponentInParent<PhysicsBody>();
    RenderWorld::Of(World()).Add(*this);
}

void Renderer::OnDisable() { RenderWorld::Of(World()).Remove(*this); }

} // namespace Engine

#include "platform/physics/PhysicsWorld.h"

#include "platform/scene/Runtime.h"

namespace Engine {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(Runtime& world) : _world(world), _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchContacts() {}
void PhysicsWorld::Interpolate(float) {}

} // namespace Engine

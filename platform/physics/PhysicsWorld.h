#pragma once

#include <memory>

namespace Engine {

class Runtime;

// The 2D physics of one world (Box2D underneath; no Box2D type leaks out).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Runtime& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: bodies moved by code are placed first, then the solver
    // runs, then moving bodies write their poses back.
    void Step(float deltaTime);
    // Sends the contacts collected by the last step to both parties.
    void DispatchContacts();
    // Rendered poses of moving bodies, `alpha` of the way from the previous step to the last.
    void Interpolate(float alpha);

    struct Impl;
    Impl& Internal() { return *_impl; }

private:
    Runtime& _world;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine

#pragma once

#include <cstdint>

namespace Engine {

// Base of everything a weak handle can point at (scene objects and components).
// Each live object owns a slot in a process-wide handle table; destroying the
// object bumps the slot's generation, so every handle to it reads as none from
// that moment on, even after its memory has been reused.
class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    // False from the moment the object is destroyed (before its memory is freed).
    bool IsAlive() const { return _alive; }

    uint32_t HandleIndex() const { return _handleIndex; }
    uint32_t HandleGeneration() const { return _handleGeneration; }

    static EngineObject* Resolve(uint32_t index, uint32_t generation);

protected:
    friend class Runtime;
    // Called once when the object is destroyed; handles stop resolving.
    void Invalidate();

private:
    uint32_t _handleIndex;
    uint32_t _handleGeneration;
    bool _alive = true;
};

} // namespace Engine

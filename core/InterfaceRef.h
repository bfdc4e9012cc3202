#pragma once

#include "platform/scene/EngineObject.h"
#include "platform/scene/Ref.h"

namespace General {

// A weak handle to an engine object seen through one of its interfaces: reads
// as none once the object is destroyed. Lets a lower layer hold whatever
// serves an interface it owns without naming the class above that serves it.
template <typename Interface> class InterfaceRef {
public:
    template <typename Server> void Set(Server* server) {
        _owner = server;
        _server = server;
    }

    Interface* Get() const { return _owner ? _server : nullptr; }

private:
    Engine::Ref<Engine::EngineObject> _owner;
    Interface* _server = nullptr;
};

} // namespace General

/*
 * Stores a target's table index and generation instead of its pointer, and looks the object up
 * again on each access, so a held Ref neither owns the target nor keeps it alive.
 */
#pragma once

#include "platform/scene/EngineObject.h"

#include <type_traits>

namespace Engine {

// A weak handle to a scene object or component: reads as none once the target is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Set(target); }

    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

    T* Get() const {
        if (_index == 0) return nullptr;
        EngineObject* object = EngineObject::Resolve(_index, _generation);
        return object ? static_cast<T*>(object) : nullptr;
    }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares the resolved pointer, so a Ref whose target was destroyed equals a null pointer.
    bool operator==(const T* other) const { return Get() == other; }

private:
    void Set(T* target) {
        // Checked inside Set because the test needs a complete T, while a Ref member can be
        // declared with T only forward-declared.
        static_assert(std::is_base_of_v<EngineObject, T>, "Ref targets engine objects");
        if (target && static_cast<const EngineObject*>(target)->IsAlive()) {
            _index = target->HandleIndex();
            _generation = target->HandleGeneration();
        } else {
            _index = 0;
            _generation = 0;
        }
    }

    uint32_t _index = 0;
    uint32_t _generation = 0;
};

} // namespace Engine

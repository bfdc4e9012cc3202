/*
 * Gives each object a table slot and turns an index and generation back into a pointer. The
 * constructor takes a slot, Invalidate empties it for reuse, and Resolve rejects a handle whose
 * generation no longer matches.
 */
#include "platform/scene/EngineObject.h"

#include <vector>

namespace Engine {

namespace {

struct HandleSlot {
    EngineObject* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<HandleSlot> slots{HandleSlot{}}; // slot 0 is never used: a zero handle is "none"
    std::vector<uint32_t> freeSlots;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

} // namespace

EngineObject::EngineObject() {
    HandleTable& table = Handles();
    if (!table.freeSlots.empty()) {
        _handleIndex = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        _handleIndex = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    HandleSlot& slot = table.slots[_handleIndex];
    slot.object = this;
    _handleGeneration = slot.generation;
}

EngineObject::~EngineObject() { Invalidate(); }

void EngineObject::Invalidate() {
    // The destructor calls this again after an earlier Invalidate; a second pass would list the
    // slot as free twice and let two objects share it.
    if (!_alive) return;
    _alive = false;
    HandleTable& table = Handles();
    HandleSlot& slot = table.slots[_handleIndex];
    slot.object = nullptr;
    // A handle (5, 1) stops resolving once slot 5 holds generation 2, even with a new occupant.
    ++slot.generation;
    table.freeSlots.push_back(_handleIndex);
}

EngineObject* EngineObject::Resolve(uint32_t index, uint32_t generation) {
    const HandleTable& table = Handles();
    if (index == 0 || index >= table.slots.size()) return nullptr;
    const HandleSlot& slot = table.slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

} // namespace Engine

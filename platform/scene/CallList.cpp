/*
 * Edits the list without shifting entries under a running pass: a removal only blanks its entry,
 * and Compact closes the gaps later.
 */
#include "platform/scene/CallList.h"

#include "platform/scene/Component.h"

namespace Engine {

void CallList::Add(Component* c) {
    if (c->_callIndex[_slot] >= 0) return;
    c->_callIndex[_slot] = static_cast<int>(_entries.size());
    _entries.push_back(c);
}

void CallList::Remove(Component* c) {
    const int index = c->_callIndex[_slot];
    if (index < 0) return;
    _entries[static_cast<size_t>(index)] = nullptr;
    c->_callIndex[_slot] = -1;
    _holes = true;
}

// Survivors keep their order: A, null, B becomes A, B, and B's stored index drops from 2 to 1.
void CallList::Compact() {
    size_t write = 0;
    for (Component* c : _entries) {
        if (!c) continue;
        c->_callIndex[_slot] = static_cast<int>(write);
        _entries[write++] = c;
    }
    _entries.resize(write);
    _holes = false;
}

} // namespace Engine

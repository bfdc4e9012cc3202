#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace Engine {

// The components that receive one per-object call (frame, physics step or late
// update). A removal leaves a hole that is compacted before the next pass. A
// pass calls only the components that were listed when it began, each once:
// one added during the pass (also one switched off and on again, which goes to
// the end) is first called by the next pass. Each component remembers its
// index per list, so add and remove are O(1).
class CallList {
public:
    explicit CallList(int slot) : _slot(slot) { _entries.reserve(1024); }

    void Add(Component* c) {
        if (c->_callIndex[_slot] >= 0) return;
        c->_callIndex[_slot] = static_cast<int>(_entries.size());
        _entries.push_back(c);
    }

    void Remove(Component* c) {
        const int index = c->_callIndex[_slot];
        if (index < 0) return;
        _entries[static_cast<size_t>(index)] = nullptr;
        c->_callIndex[_slot] = -1;
        _holes = true;
    }

    template <typename F> void ForEach(F&& call) {
        if (_depth == 0 && _holes) Compact();
        const Pass pass(_depth);
        const size_t listed = _entries.size();
        for (size_t i = 0; i < listed; ++i)
            if (Component* c = _entries[i]) call(*c);
    }

    size_t Count() const { return _entries.size(); }

private:
    // Counts a pass while it runs, and ends it also when a call throws out of
    // it: otherwise the list would never be compacted again.
    class Pass {
    public:
        explicit Pass(int& depth) : _depth(depth) { ++_depth; }
        ~Pass() { --_depth; }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        int& _depth;
    };

    void Compact() {
        size_t write = 0;
        for (Component* c : _entries) {
            if (!c) continue;
            c->_callIndex[_slot] = static_cast<int>(write);
            _entries[write++] = c;
        }
        _entries.resize(write);
        _holes = false;
    }

    std::vector<Component*> _entries;
    int _slot;
    int _depth = 0;
    bool _holes = false;
};

} // namespace Engine

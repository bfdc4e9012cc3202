#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;

// The components that receive one per-object call (frame, physics step or late
// update). A removal leaves a hole that is compacted before the next pass. A
// pass calls only the components that were listed when it began, each once:
// one added during the pass (also one switched off and on again, which goes to
// the end) is first called by the next pass. Each component remembers its
// index per list, so add and remove are O(1).
class CallList {
public:
    explicit CallList(int slot) : _slot(slot) { _entries.reserve(1024); }

    void Add(Component* c);
    void Remove(Component* c);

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

    void Compact();

    std::vector<Component*> _entries;
    int _slot;
    int _depth = 0;
    bool _holes = false;
};

} // namespace Engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// A multicast callback. Listeners may subscribe or unsubscribe while the event
// is being raised: a removed listener is skipped from that moment on, an added
// one is first called on the next raise. The listener list is only changed
// structurally outside a raise, so a running handler is never moved or freed.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    // `owner` identifies the subscriber for UnsubscribeAll; it may be null, and then only the token
    // removes the listener.
    Token Subscribe(Handler handler, const void* owner = nullptr) {
        const Token token = ++_lastToken;
        (_raiseDepth > 0 ? _added : _entries).push_back({token, owner, std::move(handler)});
        return token;
    }

    void Unsubscribe(Token token) {
        RemoveWhere([token](const Entry& e) { return e.token == token; });
    }

    void UnsubscribeAll(const void* owner) {
        if (!owner) return; // owner-less listeners belong to nobody in particular
        RemoveWhere([owner](const Entry& e) { return e.owner == owner; });
    }

    void Raise(Args... args) {
        ++_raiseDepth;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i)
            if (_entries[i].token != 0) _entries[i].handler(args...);
        if (--_raiseDepth == 0) Settle();
    }

    bool HasListeners() const {
        for (const Entry& e : _entries)
            if (e.token != 0) return true;
        return !_added.empty();
    }

private:
    struct Entry {
        Token token;
        const void* owner;
        Handler handler;
    };

    template <typename Pred> void RemoveWhere(Pred pred) {
        for (Entry& e : _entries)
            if (e.token != 0 && pred(e)) e.token = 0;
        std::erase_if(_added, pred);
        if (_raiseDepth == 0) Settle();
    }

    void Settle() {
        std::erase_if(_entries, [](const Entry& e) { return e.token == 0; });
        for (Entry& e : _added) _entries.push_back(std::move(e));
        _added.clear();
    }

    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    Token _lastToken = 0;
    int _raiseDepth = 0;
};

} // namespace Engine

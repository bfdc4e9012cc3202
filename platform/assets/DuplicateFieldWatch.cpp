/*
 * Keeps a stack of the containers still open in the parse, so a key is checked against the keys of
 * its own object. Start events push and end events pop. A finished value moves its parent array's
 * index on.
 */
#include "platform/assets/DuplicateFieldWatch.h"

#include "platform/log/Log.h"

namespace Engine {

using ParseEvent = nlohmann::json::parse_event_t;

bool DuplicateFieldWatch::operator()(int, ParseEvent event, nlohmann::json& parsed) {
    switch (event) {
    case ParseEvent::object_start:
    case ParseEvent::array_start: {
        Container opened;
        // Taken before the push, while the parent is still on top.
        opened.path = PathOfNextValue();
        opened.isArray = event == ParseEvent::array_start;
        _open.push_back(std::move(opened));
        break;
    }
    case ParseEvent::object_end:
    case ParseEvent::array_end:
        // Popped first, so ValueDone counts the closed container in its parent: after levels[2]
        // closes, the next path is levels[3].
        _open.pop_back();
        ValueDone();
        break;
    case ParseEvent::key: {
        Container& object = _open.back();
        // Stored before the check, since PathOfNextValue reads it for the warning.
        object.key = parsed.get<std::string>();
        if (!object.keys.insert(object.key).second)
            Log::Warning(_file + ": field '" + PathOfNextValue() +
                         "' appears more than once in its object; the last one is used");
        break;
    }
    case ParseEvent::value: ValueDone(); break;
    }
    return true;
}

// Paths as the asset messages write them: "levels[2].spawn.whiteDelay".
std::string DuplicateFieldWatch::PathOfNextValue() const {
    if (_open.empty()) return "";
    const Container& parent = _open.back();
    if (parent.isArray) return parent.path + "[" + std::to_string(parent.elements) + "]";
    return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
}

void DuplicateFieldWatch::ValueDone() {
    if (!_open.empty() && _open.back().isArray) ++_open.back().elements;
}

} // namespace Engine

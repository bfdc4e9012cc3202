/*
 * Walks a runtime's persistent objects once, at construction, and keeps a pointer to each grunt
 * body it finds along with its colour. After that, each Observe call compares the bodies' alive
 * and dying flags with those stored by the call before and counts only the changes. A body that
 * dies and comes back from its pool therefore counts again. The entries and the two flag vectors
 * share one index. The bodies are not owned, so the world must outlive the census.
 */
#pragma once

// Counts, colour by colour, the grunts a running game sends in and the ones
// that die, by watching every grunt body of the pools frame by frame.

#include "content/enemies/GruntKinds.h"
#include "enemies/BaseSawGruntBody.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <string>
#include <vector>

namespace Testing::Content {

class GruntCensus {
public:
    struct Count {
        int spawned = 0;
        int killed = 0;
        bool operator==(const Count&) const = default;
    };

    explicit GruntCensus(Engine::Runtime& world) {
        for (Engine::SceneObject* root : world.PersistentScene().roots) Collect(*root);
        _wasAlive.assign(_bodies.size(), false);
        _wasDying.assign(_bodies.size(), false);
    }

    // Call once a frame.
    void Observe() {
        for (size_t i = 0; i < _bodies.size(); ++i) {
            const Quillfen::BaseSawGruntBody* body = _bodies[i].body;
            Count& count = _counts[static_cast<size_t>(_bodies[i].colour)];
            // A body that starts alive and is dying by the next look adds a kill but no spawn,
            // because only the states at the calls are seen.
            if (body->IsAlive() && !body->IsDying() && !_wasAlive[i]) ++count.spawned;
            if (body->IsDying() && !_wasDying[i]) ++count.killed;
            _wasAlive[i] = body->IsAlive() && !body->IsDying();
            _wasDying[i] = body->IsDying();
        }
    }

    const Count& Of(Quillfen::Content::GruntColour colour) const {
        return _counts[static_cast<size_t>(colour)];
    }
    const std::array<Count, Quillfen::Content::GruntKinds::COUNT>& Counts() const { return _counts; }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int AliveNow() const {
        int alive = 0;
        for (const Entry& entry : _bodies) alive += entry.body->IsAlive() && !entry.body->IsDying();
        return alive;
    }

private:
    struct Entry {
        const Quillfen::BaseSawGruntBody* body;
        Quillfen::Content::GruntColour colour;
    };

    // The walk goes on below a matching object, so a template nested in another is found too.
    void Collect(Engine::SceneObject& object) {
        for (const Quillfen::Content::GruntKind& kind : Quillfen::Content::GruntKinds::All())
            if (object.Name() == kind.templateName)
                if (auto* body = object.GetComponentInChildren<Quillfen::BaseSawGruntBody>(true))
                    _bodies.push_back({body, kind.colour});
        for (Engine::Transform* child : object.GetTransform().Children()) Collect(child->Object());
    }

    std::vector<Entry> _bodies;
    std::vector<bool> _wasAlive;
    std::vector<bool> _wasDying;
    std::array<Count, Quillfen::Content::GruntKinds::COUNT> _counts{};
};

} // namespace Testing::Content

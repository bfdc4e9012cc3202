/*
 * Answers from a table of 128 slots, picked by the collider's handle index, and searches the
 * object's components only when the slot holds another handle.
 */
#include "content/GruntBodyLookup.h"

#include "enemies/BaseSawGruntBody.h"
#include "enemies/BlueSawGruntBody.h"
#include "enemies/RedSawGruntBody.h"
#include "enemies/WhiteSawGruntBody.h"
#include "enemies/YellowSawGruntBody.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

namespace {
GruntBodyLookup::Kind KindOf(const BaseSawGruntBody* body) {
    using Kind = GruntBodyLookup::Kind;
    if (dynamic_cast<const WhiteSawGruntBody*>(body)) return Kind::White;
    if (dynamic_cast<const BlueSawGruntBody*>(body)) return Kind::Blue;
    if (dynamic_cast<const YellowSawGruntBody*>(body)) return Kind::Yellow;
    if (dynamic_cast<const RedSawGruntBody*>(body)) return Kind::Red;
    return Kind::Other;
}
} // namespace

GruntBodyLookup::Found GruntBodyLookup::Of(const Engine::Collider& collider) {
    Entry& entry = _entries[collider.HandleIndex() % SIZE];
    // Indices 5 and 133 share slot 5, so the whole index is compared; the generation tells a
    // reused index from its earlier holder.
    if (entry.index != collider.HandleIndex() || entry.generation != collider.HandleGeneration()) {
        BaseSawGruntBody* body = collider.Object().GetComponent<BaseSawGruntBody>();
        // An object without a grunt body is remembered too, as null and Other, because a
        // dynamic_cast of null gives null.
        entry = {collider.HandleIndex(), collider.HandleGeneration(), body, KindOf(body)};
    }
    return {entry.body.Get(), entry.kind};
}

} // namespace Quillfen::Content

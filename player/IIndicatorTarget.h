#pragma once

#include "platform/math/Color.h"

namespace Quillfen {

// What a threat indicator reads from the grunt it points at: the grunt's body,
// found on the object of the collider the craft's search met.
class IIndicatorTarget {
public:
    virtual ~IIndicatorTarget() = default;

    // From the grunt's revival to the end of its death sequence.
    virtual bool IsAlive() const = 0;
    // From the killing blow to the end of the death sequence.
    virtual bool IsDying() const = 0;
    // The colour of the grunt's body sprite; the indicator takes its red, green and blue.
    virtual Engine::Color BodyColor() const = 0;
};

} // namespace Quillfen

#pragma once

namespace Quillfen {

// What the craft's shooter asks of its threat indicators: stop them for good
// when the player dies.
class ICharacterIndicator {
public:
    virtual ~ICharacterIndicator() = default;
    virtual void Reset() = 0;
};

} // namespace Quillfen

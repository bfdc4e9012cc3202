#pragma once

#include "platform/scene/Ref.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {
class Collider;
}

namespace Quillfen {
class BaseSawGruntBody;
}

namespace Quillfen::Content {

// The grunt body on a collider's object and its kind, remembered per collider:
// finding them walks the object's components with a type check each, which the
// bot asked for every threat every frame.
class GruntBodyLookup {
public:
    enum class Kind : uint8_t { Other, White, Blue, Yellow, Red };
    struct Found {
        const BaseSawGruntBody* body = nullptr;
        Kind kind = Kind::Other;
    };

    Found Of(const Engine::Collider& collider);

private:
    struct Entry {
        uint32_t index = 0;
        uint32_t generation = 0;
        Engine::Ref<BaseSawGruntBody> body;
        Kind kind = Kind::Other;
    };
    static constexpr std::size_t SIZE = 128;
    std::array<Entry, SIZE> _entries{};
};

} // namespace Quillfen::Content

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Engine {

// A set of the 32 physics layers, one bit per layer (bit n is layer n). Queries
// take one to choose which colliders they may find.
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : _bits(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; out-of-range layers give an empty mask.
    static constexpr LayerMask Of(int layer) { return LayerMask(Bit(layer)); }
    // The mask of the named layers; unknown names are logged and left out.
    static LayerMask FromNames(std::initializer_list<std::string_view> names);

    constexpr uint32_t Value() const { return _bits; }
    constexpr bool Contains(int layer) const { return (_bits & Bit(layer)) != 0; }
    constexpr bool IsEmpty() const { return _bits == 0; }
    constexpr LayerMask With(int layer) const { return LayerMask(_bits | Bit(layer)); }
    constexpr LayerMask Without(int layer) const { return LayerMask(_bits & ~Bit(layer)); }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask(_bits | other._bits); }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask(_bits & other._bits); }
    constexpr LayerMask operator~() const { return LayerMask(~_bits); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

    uint32_t _bits = 0;
};

} // namespace Engine

#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <string_view>

namespace Engine {

// Four floats: what a vector or colour shader property holds.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    constexpr bool operator==(const Vector4&) const = default;
};

// Shader property overrides of one renderer, set by property name. A name is
// turned into an id once (PropertyToId); only the first use of a new name
// stores it, so setting and reading in play never touches the heap. A block
// holds up to CAPACITY properties; setting one more is refused (and logged once).
class MaterialPropertyBlock {
public:
    static constexpr int CAPACITY = 16;

    // The process-wide id of a property name (never 0). The first call for a
    // name copies it; later calls only hash and compare.
    static int PropertyToId(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToId(name), value); }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyToId(name), value); }
    void SetFloat(int id, float value);
    void SetColor(int id, const Color& value);
    void SetVector(int id, const Vector4& value);

    // Absent properties read as 0 (a float), transparent black (a colour) or the
    // zero vector. A property set as one kind reads through the others too
    // (a colour's r is its float, its channels its vector), as shaders see it.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    Color GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
    bool HasProperty(int id) const { return Find(id) >= 0; }
    bool IsEmpty() const { return _count == 0; }
    int Count() const { return _count; }
    void Clear() { _count = 0; }

private:
    struct Entry {
        int id = 0;
        Vector4 value;
    };
    int Find(int id) const;
    void Set(int id, const Vector4& value);

    Entry _entries[CAPACITY];
    int _count = 0;
};

} // namespace Engine

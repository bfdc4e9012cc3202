/*
 * Interns property names as small integer ids and keeps each block's values in a short array
 * searched by id. The name table is shared by the whole process, so an id obtained once works with
 * every block. Values are four floats whatever their kind, and the typed setters and getters only
 * pack and unpack them.
 */
#include "platform/render/MaterialPropertyBlock.h"

#include "platform/log/Log.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Property names, interned: an open-addressed table of ids keyed by the name's
// hash. Only a name's first look-up stores it; every later one hashes and compares.
constexpr size_t TABLE_SIZE = 1024; // a power of two, far above the game's few names

// Entries are never removed, so ids stay valid and a probe can stop at the first empty slot.
struct NameTable {
    std::array<int, TABLE_SIZE> slots{}; // id, 0 = empty
    std::array<uint32_t, TABLE_SIZE> hashes{};
    std::vector<std::string> names; // names[id - 1]
    NameTable() { names.reserve(TABLE_SIZE); }
};

NameTable& Names() {
    static NameTable table;
    return table;
}

uint32_t Hash(std::string_view name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

} // namespace

// Reading by name comes through here too, so asking for an unknown name also takes up an entry.
int MaterialPropertyBlock::PropertyToId(std::string_view name) {
    NameTable& table = Names();
    const uint32_t hash = Hash(name);
    for (size_t probe = 0; probe < TABLE_SIZE; ++probe) {
        // The mask wraps the probe: from slot 1023 the next one is slot 0.
        const size_t slot = (hash + probe) & (TABLE_SIZE - 1);
        const int id = table.slots[slot];
        if (id == 0) {
            if (table.names.size() >= TABLE_SIZE - 1) break;
            table.names.emplace_back(name);
            table.slots[slot] = static_cast<int>(table.names.size());
            table.hashes[slot] = hash;
            return table.slots[slot];
        }
        // The names decide, since different names can share a hash.
        if (table.hashes[slot] == hash && table.names[static_cast<size_t>(id - 1)] == name) return id;
    }
    Log::Error("Too many shader property names.");
    return -1; // never stored, never found
}

int MaterialPropertyBlock::Find(int id) const {
    for (int i = 0; i < _count; ++i)
        if (_entries[i].id == id) return i;
    return -1;
}

void MaterialPropertyBlock::Set(int id, const Vector4& value) {
    // Drops the -1 that PropertyToId returns when the table is full.
    if (id <= 0) return;
    if (const int index = Find(id); index >= 0) {
        _entries[index].value = value;
        return;
    }
    // Reached only for a new id; a property already present can be overwritten in a full block.
    if (_count == CAPACITY) {
        static bool warned = false;
        if (!warned) Log::Warning("A material property block is full; further properties are ignored.");
        warned = true;
        return;
    }
    _entries[_count++] = {id, value};
}

// Replaces all four floats, so setting a float over a colour zeroes its other channels.
void MaterialPropertyBlock::SetFloat(int id, float value) { Set(id, {value, 0.0f, 0.0f, 0.0f}); }

void MaterialPropertyBlock::SetColor(int id, const Color& value) {
    Set(id, {value.r, value.g, value.b, value.a});
}

void MaterialPropertyBlock::SetVector(int id, const Vector4& value) { Set(id, value); }

float MaterialPropertyBlock::GetFloat(int id) const {
    const int index = Find(id);
    return index >= 0 ? _entries[index].value.x : 0.0f;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    const int index = Find(id);
    if (index < 0) return {0, 0, 0, 0};
    const Vector4& v = _entries[index].value;
    return {v.x, v.y, v.z, v.w};
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    const int index = Find(id);
    return index >= 0 ? _entries[index].value : Vector4{};
}

} // namespace Engine

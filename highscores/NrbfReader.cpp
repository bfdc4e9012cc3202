/*
 * Decodes a binary object-graph stream into a high-score list, or gives nothing at the first thing
 * it does not accept. The work has two passes. ReadStream walks the records once from front to
 * back and files each object under its id; Resolve then starts at the root id and follows
 * references to the list, its item array, the entries and their dates. References are looked up
 * only in the second pass, so a record may point to an object that comes later in the stream. Both
 * passes share the object and class tables in Decoder.
 */
#include "highscores/NrbfReader.h"

#include "highscores/NrbfFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace General::Score {

namespace {

using namespace Nrbf;

// What the stream declares about one member or array element. The default, Object, is what members
// get when their class record carries no types, so each of their values must then be a record.
struct MemberType {
    BinaryType Binary = BinaryType::Object;
    uint8_t Primitive = 0;
};

// The layout shared by objects of one class. Members[i] and Types[i] describe the same member, and
// the values in an Object follow this order.
struct ClassMetadata {
    std::string Name;
    std::vector<std::string> Members;
    std::vector<MemberType> Types;
};

// One slot as read. A nested object is stored as a Reference to its id, so later code need not
// know whether it stood inline or was referred to.
struct Value {
    enum class Tag {
        Null,
        Int32,
        Reference
    };
    Tag Kind = Tag::Null;
    // The number for Int32, the object id for Reference.
    int32_t Number = 0;
};

// One decoded object; Kind says which fields count. A class uses Metadata and Members, a string
// uses Text, an array uses Length and Elements.
struct Object {
    enum class Tag {
        Class,
        String,
        Array
    };
    Tag Kind = Tag::Class;
    size_t Metadata = 0;
    std::vector<Value> Members;
    std::string Text;
    int32_t Length = 0;
    // The array's slots that hold something, in slot order; the others are null.
    std::vector<std::pair<int32_t, Value>> Elements;
};

// Holds the state of one decoding. The position and the tables are not reset, so a Decoder serves
// one Run. A false from a read helper ends the whole decoding, which is why outputs may be left
// half filled.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : _bytes(bytes) {}

    std::optional<NrbfReader::Contents> Run(size_t keep) {
        int32_t rootId = 0;
        if (!ReadStream(rootId)) return std::nullopt;
        return Resolve(rootId, keep);
    }

private:
    bool ReadByte(uint8_t& out) {
        if (_position >= _bytes.size()) return false;
        out = static_cast<uint8_t>(_bytes[_position++]);
        return true;
    }

    bool ReadInt32(int32_t& out) {
        // _position never passes the end, so the subtraction cannot wrap. The bytes are
        // little-endian: 2C 01 00 00 gives 300.
        if (_bytes.size() - _position < 4) return false;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(_bytes[_position++])) << (8 * i);
        out = static_cast<int32_t>(bits);
        return true;
    }

    // A length in 7-bit groups (at most five bytes, at most 2^31 - 1), then that many bytes.
    bool ReadString(std::string& out) {
        // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300, with the high bit of AC saying
        // that another byte follows.
        uint32_t length = 0;
        for (int group = 0;; ++group) {
            uint8_t byte = 0;
            if (group == 5 || !ReadByte(byte)) return false;
            // The fifth byte supplies bits 28 to 30, so more than three bits, or a continuation
            // bit, is refused.
            if (group == 4 && byte > 0x07) return false;
            length |= static_cast<uint32_t>(byte & 0x7F) << (7 * group);
            if (!(byte & 0x80)) break;
        }
        // Tested against what is left before copying, so a large length allocates nothing.
        if (length > static_cast<uint32_t>(NrbfReader::MAX_STRING_BYTES) ||
            length > _bytes.size() - _position)
            return false;
        out.assign(_bytes.substr(_position, length));
        _position += length;
        return true;
    }

    bool ReadCount(int32_t& out, int32_t limit) { return ReadInt32(out) && out >= 0 && out <= limit; }

    // The name is read only to get past it; the id is kept for ReadKnownLibrary. A repeated id
    // fails.
    bool ReadLibrary() {
        int32_t id = 0;
        std::string name;
        return ReadInt32(id) && ReadString(name) && _libraries.insert(id).second;
    }

    bool ReadKnownLibrary() {
        int32_t id = 0;
        return ReadInt32(id) && _libraries.count(id) != 0;
    }

    // Reads the header, then top-level records up to MessageEnd; bytes after that are not looked
    // at. A stream that stops without MessageEnd fails. The header id is read but not checked.
    bool ReadStream(int32_t& rootId) {
        uint8_t type = 0;
        int32_t headerId = 0;
        int32_t major = 0;
        int32_t minor = 0;
        if (!ReadByte(type) || type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return false;
        if (!ReadInt32(rootId) || !ReadInt32(headerId) || !ReadInt32(major) || !ReadInt32(minor))
            return false;
        if (major != 1 || minor != 0) return false;
        for (;;) {
            if (!ReadByte(type)) return false;
            const auto record = static_cast<RecordType>(type);
            if (record == RecordType::MessageEnd) return true;
            if (record == RecordType::BinaryLibrary) {
                if (!ReadLibrary()) return false;
                continue;
            }
            int32_t id = 0;
            if (!ReadObject(record, 0, id)) return false;
        }
    }

    // Reads the extra data that follows some type bytes. Class names and library ids are dropped,
    // but must be read to leave _position at the next item.
    bool ReadMemberType(BinaryType binary, MemberType& out) {
        out.Binary = binary;
        std::string name;
        switch (binary) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return ReadByte(out.Primitive);
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray: return true;
        case BinaryType::SystemClass: return ReadString(name);
        case BinaryType::Class: {
            int32_t library = 0;
            return ReadString(name) && ReadInt32(library);
        }
        }
        return false;
    }

    // One value of a member or array slot. In an array, a run of nulls sets nullRun.
    bool ReadValue(const MemberType& type, int depth, Value& out, int32_t* nullRun) {
        if (type.Binary == BinaryType::Primitive) {
            out.Kind = Value::Tag::Int32;
            return type.Primitive == PRIMITIVE_INT32 && ReadInt32(out.Number);
        }
        for (;;) {
            uint8_t byte = 0;
            if (!ReadByte(byte)) return false;
            const auto record = static_cast<RecordType>(byte);
            switch (record) {
            // A library record may stand before the value itself, so the loop goes on to the next
            // record.
            case RecordType::BinaryLibrary:
                if (!ReadLibrary()) return false;
                continue;
            case RecordType::ObjectNull: out.Kind = Value::Tag::Null; return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Class members pass no nullRun, so a run of nulls is accepted in arrays only.
                if (!nullRun) return false;
                int32_t count = 0;
                if (record == RecordType::ObjectNullMultiple256) {
                    uint8_t small = 0;
                    if (!ReadByte(small)) return false;
                    count = small;
                } else if (!ReadInt32(count)) {
                    return false;
                }
                // ReadArray takes a nullRun of 0 as no run, so a count of 0 would be counted as
                // one null.
                if (count < 1) return false;
                *nullRun = count;
                out.Kind = Value::Tag::Null;
                return true;
            }
            case RecordType::MemberReference: out.Kind = Value::Tag::Reference; return ReadInt32(out.Number);
            case RecordType::MemberPrimitiveTyped: {
                uint8_t primitive = 0;
                out.Kind = Value::Tag::Int32;
                return type.Binary == BinaryType::Object && ReadByte(primitive) &&
                       primitive == PRIMITIVE_INT32 && ReadInt32(out.Number);
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
                out.Kind = Value::Tag::Reference;
                // Nested objects recurse through ReadObject, ReadMembers or ReadArray and back
                // here; the depth limit bounds the call stack.
                return depth < NrbfReader::MAX_DEPTH && ReadObject(record, depth + 1, out.Number);
            default: return false;
            }
        }
    }

    // An object record whose type byte has been read; registers the object under its id.
    bool ReadObject(RecordType record, int depth, int32_t& id) {
        Object object;
        switch (record) {
        case RecordType::BinaryObjectString:
            object.Kind = Object::Tag::String;
            if (!ReadInt32(id) || !ReadString(object.Text)) return false;
            break;
        case RecordType::BinaryArray:
            object.Kind = Object::Tag::Array;
            if (!ReadArray(depth, id, object)) return false;
            break;
        // Reuses the layout of an earlier full class record, named by that object's id. Another
        // ClassWithId object cannot be named, as it adds nothing to _metadataById.
        case RecordType::ClassWithId: {
            int32_t metadataId = 0;
            if (!ReadInt32(id) || !ReadInt32(metadataId)) return false;
            const auto found = _metadataById.find(metadataId);
            if (found == _metadataById.end()) return false;
            object.Metadata = found->second;
            if (!ReadMembers(object.Metadata, depth, object.Members)) return false;
            break;
        }
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            if (!ReadClassMetadata(record, id, object.Metadata)) return false;
            if (!ReadMembers(object.Metadata, depth, object.Members)) return false;
            break;
        default: return false;
        }
        // Registered after its contents, so nested objects go in first. An id already present
        // makes emplace refuse, and the stream fails.
        return _objects.emplace(id, std::move(object)).second;
    }

    bool ReadClassMetadata(RecordType record, int32_t& id, size_t& index) {
        ClassMetadata metadata;
        int32_t count = 0;
        if (!ReadInt32(id) || !ReadString(metadata.Name) || !ReadCount(count, NrbfReader::MAX_MEMBERS))
            return false;
        metadata.Members.resize(static_cast<size_t>(count));
        for (std::string& member : metadata.Members)
            if (!ReadString(member)) return false;
        metadata.Types.resize(static_cast<size_t>(count));
        const bool typed = record == RecordType::SystemClassWithMembersAndTypes ||
                           record == RecordType::ClassWithMembersAndTypes;
        // The type bytes of all members come first and their extra data after them, so two loops
        // are needed.
        if (typed) {
            for (MemberType& type : metadata.Types) {
                uint8_t binary = 0;
                if (!ReadByte(binary) || binary > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                    return false;
                type.Binary = static_cast<BinaryType>(binary);
            }
            for (MemberType& type : metadata.Types)
                if (!ReadMemberType(type.Binary, type)) return false;
        }
        const bool hasLibrary =
            record == RecordType::ClassWithMembers || record == RecordType::ClassWithMembersAndTypes;
        if (hasLibrary && !ReadKnownLibrary()) return false;
        // Added before the member values are read, so an object nested in them can already reuse
        // this layout.
        index = _metadata.size();
        if (!_metadataById.emplace(id, index).second) return false;
        _metadata.push_back(std::move(metadata));
        return true;
    }

    bool ReadMembers(size_t metadata, int depth, std::vector<Value>& out) {
        const size_t count = _metadata[metadata].Types.size();
        // out belongs to an object not yet in _objects, so nested reads do not move it.
        out.resize(count);
        for (size_t i = 0; i < count; ++i) {
            // Copied: reading a nested record may add metadata and move the table.
            const MemberType type = _metadata[metadata].Types[i];
            if (!ReadValue(type, depth, out[i], nullptr)) return false;
        }
        return true;
    }

    // A single-dimension array with lower bound 0 whose elements are records.
    bool ReadArray(int depth, int32_t& id, Object& array) {
        uint8_t shape = 0;
        int32_t rank = 0;
        uint8_t binary = 0;
        MemberType elementType;
        if (!ReadInt32(id) || !ReadByte(shape) || !ReadInt32(rank) || rank != 1) return false;
        if (shape != static_cast<uint8_t>(BinaryArrayType::Single) &&
            shape != static_cast<uint8_t>(BinaryArrayType::SingleOffset))
            return false;
        if (!ReadCount(array.Length, NrbfReader::MAX_ARRAY_LENGTH)) return false;
        if (shape == static_cast<uint8_t>(BinaryArrayType::SingleOffset)) {
            int32_t lowerBound = 0;
            if (!ReadInt32(lowerBound) || lowerBound != 0) return false;
        }
        if (!ReadByte(binary) || binary > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return false;
        if (!ReadMemberType(static_cast<BinaryType>(binary), elementType)) return false;
        if (elementType.Binary == BinaryType::Primitive) return false;
        // Each pass moves slot by at least one. With Length 4, two entries and a run of two nulls
        // give Elements for slots 0 and 1 and end at slot 4.
        for (int32_t slot = 0; slot < array.Length;) {
            Value value;
            int32_t nullRun = 0;
            if (!ReadValue(elementType, depth, value, &nullRun)) return false;
            if (nullRun > 0) {
                // Compared with the slots left rather than added to slot, which could overflow.
                if (nullRun > array.Length - slot) return false;
                slot += nullRun;
                continue;
            }
            if (value.Kind != Value::Tag::Null) array.Elements.emplace_back(slot, value);
            ++slot;
        }
        return true;
    }

    // Null for a value that is no reference, an unknown id or an object of another kind. The
    // pointer stays good while _objects is unchanged, as it is throughout Resolve.
    const Object* Find(const Value& value, Object::Tag kind) const {
        if (value.Kind != Value::Tag::Reference) return nullptr;
        const auto found = _objects.find(value.Number);
        if (found == _objects.end() || found->second.Kind != kind) return nullptr;
        return &found->second;
    }

    // The object's class when it is a class object with exactly these members;
    // indexes receives where each named member sits.
    template <size_t N>
    const ClassMetadata* Members(const Object& object, const std::array<std::string_view, N>& names,
                                 std::array<size_t, N>& indexes) const {
        const ClassMetadata& metadata = _metadata[object.Metadata];
        if (metadata.Members.size() != N) return nullptr;
        for (size_t n = 0; n < N; ++n) {
            size_t matches = 0;
            // Members may stand in any order: Score before Date gives indexes {1, 0}.
            for (size_t i = 0; i < N; ++i) {
                if (metadata.Members[i] == names[n]) {
                    indexes[n] = i;
                    ++matches;
                }
            }
            if (matches != 1) return nullptr;
        }
        return &metadata;
    }

    static bool IsGenericListName(std::string_view name) {
        const std::string head = std::string(GENERIC_LIST_PREFIX) + std::string(ENTRY_CLASS) + ", ";
        // Longer, not equal, so at least one character of library name stands between head and
        // suffix; which name it is does not matter.
        return name.size() > head.size() + GENERIC_LIST_SUFFIX.size() &&
               name.substr(0, head.size()) == head &&
               name.substr(name.size() - GENERIC_LIST_SUFFIX.size()) == GENERIC_LIST_SUFFIX;
    }

    // Checks names and shapes on the way down from the root; one mismatch rejects everything
    // rather than giving a shorter list.
    std::optional<NrbfReader::Contents> Resolve(int32_t rootId, size_t keep) const {
        const Object* root = Find(Value{Value::Tag::Reference, rootId}, Object::Tag::Class);
        std::array<size_t, 1> rootMembers{};
        if (!root) return std::nullopt;
        const ClassMetadata* rootClass = Members<1>(*root, {"Scores"}, rootMembers);
        if (!rootClass || rootClass->Name != LIST_CLASS) return std::nullopt;

        const Object* list = Find(root->Members[rootMembers[0]], Object::Tag::Class);
        std::array<size_t, 3> listMembers{};
        if (!list) return std::nullopt;
        const ClassMetadata* listClass = Members<3>(*list, {"_items", "_size", "_version"}, listMembers);
        if (!listClass || !IsGenericListName(listClass->Name)) return std::nullopt;
        const Value& size = list->Members[listMembers[1]];
        const Value& version = list->Members[listMembers[2]];
        if (size.Kind != Value::Tag::Int32 || version.Kind != Value::Tag::Int32 || size.Number < 0)
            return std::nullopt;

        const Object* items = Find(list->Members[listMembers[0]], Object::Tag::Array);
        // The test of the element count keeps the indexing of Elements below in range. Slots past
        // _size are not examined.
        if (!items || size.Number > items->Length ||
            items->Elements.size() < static_cast<size_t>(size.Number))
            return std::nullopt;

        // Every entry is checked, but a date is copied only for an entry that
        // is kept: many entries may refer to one long string.
        struct Found {
            int32_t Score;
            const std::string* Date;
        };
        std::vector<Found> found;
        found.reserve(static_cast<size_t>(size.Number));
        // Elements skips nulls, so a gap shows as a shifted slot: with _size 3 and slots 0, 1 and
        // 3 filled, the third element has slot 3 instead of 2.
        for (int32_t slot = 0; slot < size.Number; ++slot) {
            const auto& [elementSlot, element] = items->Elements[static_cast<size_t>(slot)];
            if (elementSlot != slot) return std::nullopt; // an entry slot holds null
            const Object* entry = Find(element, Object::Tag::Class);
            std::array<size_t, 2> entryMembers{};
            if (!entry) return std::nullopt;
            const ClassMetadata* entryClass = Members<2>(*entry, {"Date", "Score"}, entryMembers);
            if (!entryClass || entryClass->Name != ENTRY_CLASS) return std::nullopt;
            const Value& date = entry->Members[entryMembers[0]];
            const Value& score = entry->Members[entryMembers[1]];
            if (score.Kind != Value::Tag::Int32) return std::nullopt;
            const std::string* text = nullptr;
            if (date.Kind != Value::Tag::Null) {
                const Object* string = Find(date, Object::Tag::String);
                if (!string) return std::nullopt;
                text = &string->Text;
            }
            found.push_back({score.Number, text});
        }

        // The best `keep` by score, the earlier of equal ones, in stream order.
        std::vector<size_t> kept(found.size());
        for (size_t i = 0; i < kept.size(); ++i) kept[i] = i;
        // nth_element moves the best to the front in no set order; the sort by index then restores
        // stream order. Scores 5, 9, 5, 7 with keep 3 choose slots 1, 3 and 0, and come out as 5,
        // 9, 7.
        if (keep < kept.size()) {
            const auto better = [&](size_t a, size_t b) {
                return found[a].Score != found[b].Score ? found[a].Score > found[b].Score : a < b;
            };
            std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keep), kept.end(),
                             better);
            kept.resize(keep);
            std::sort(kept.begin(), kept.end());
        }

        uint64_t dateBytes = 0; // a million references to 64 KiB overflow 32 bits
        for (size_t i : kept)
            if (found[i].Date) dateBytes += found[i].Date->size();
        // A shared string is counted once per kept entry: 100 entries with one 1000-byte date
        // count 100000 bytes, though the stream holds the text once. Tested before the copies are
        // made.
        if (dateBytes > uint64_t{NrbfReader::MAX_DATE_BYTES_PER_STREAM_BYTE} * _bytes.size())
            return std::nullopt;

        NrbfReader::Contents contents;
        contents.Capacity = items->Length;
        contents.Version = version.Number;
        contents.List.Scores.reserve(kept.size());
        for (size_t i : kept)
            contents.List.Scores.emplace_back(
                found[i].Date ? std::optional<std::string>(*found[i].Date) : std::nullopt, found[i].Score);
        return contents;
    }

    // A view: the caller's bytes must outlast the Decoder. The result holds copies and does not
    // depend on them.
    std::string_view _bytes;
    size_t _position = 0;
    std::unordered_map<int32_t, Object> _objects;
    // Referred to by index, since push_back may move the elements.
    std::vector<ClassMetadata> _metadata;
    std::unordered_map<int32_t, size_t> _metadataById;
    std::unordered_set<int32_t> _libraries;
};

} // namespace

std::optional<NrbfReader::Contents> NrbfReader::Decode(std::string_view bytes, size_t keep) {
    return Decoder(bytes).Run(keep);
}

std::optional<HighScoreManager::HighScoreList> NrbfReader::Read(std::string_view bytes, size_t keep) {
    std::optional<Contents> contents = Decode(bytes, keep);
    if (!contents) return std::nullopt;
    // List is part of a local, not a local itself, so without the move it would be copied.
    return std::move(contents->List);
}

} // namespace General::Score

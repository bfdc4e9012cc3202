/*
 * Builds the stream front to back in one growing buffer; nothing already written is patched later.
 * The list object and the generic list each point ahead to an id whose object follows, so the
 * fixed ids and the order of the records must agree. The slot count is settled before the first
 * byte, because both the array's length field and the entry loop depend on it.
 */
#include "highscores/NrbfWriter.h"

#include "highscores/NrbfFormat.h"

#include <limits>

namespace General::Score {

namespace {

using namespace Nrbf;

constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;
constexpr int32_t LIST_ID = 3;
constexpr int32_t ARRAY_ID = 4;
constexpr int32_t FIRST_FREE_ID = 5;

class Bytes {
public:
    void Byte(uint8_t value) { _out.push_back(static_cast<char>(value)); }
    void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Type(BinaryType type) { Byte(static_cast<uint8_t>(type)); }

    void Int32(int32_t value) {
        // Going through unsigned makes the shifts work on the plain bit pattern, low byte first:
        // -5 becomes FB FF FF FF.
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(bits >> shift));
    }

    // Length-prefixed: the byte count in 7-bit groups, low group first.
    void String(std::string_view text) {
        // The top bit of a byte says that another group follows. A length of 300 gives AC 02, and
        // an empty text gives a single 00.
        auto length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        _out.append(text);
    }

    // Moves the buffer out, so this must be the last call on the object.
    std::string Take() { return std::move(_out); }

private:
    std::string _out;
};

} // namespace

int32_t NrbfWriter::GrowthCapacity(size_t count) {
    if (count == 0) return 0;
    size_t capacity = 4;
    // Stopping at half the int32 maximum keeps the doubled value within int32_t; a count beyond
    // the last doubling is then returned as it is. For 11 entries the capacity goes 4, 8, 16.
    while (capacity < count && capacity <= static_cast<size_t>(std::numeric_limits<int32_t>::max()) / 2)
        capacity *= 2;
    return static_cast<int32_t>(capacity < count ? count : capacity);
}

std::string NrbfWriter::Write(const HighScoreManager::HighScoreList& list, const Options& options) {
    const auto& scores = list.Scores;
    const auto size = static_cast<int32_t>(scores.size());
    // A requested capacity below the entry count is ignored, since the loop below writes one entry
    // per slot and would drop the rest.
    const int32_t slots =
        options.Capacity && *options.Capacity >= size ? *options.Capacity : GrowthCapacity(scores.size());
    const std::string library = options.LibraryName + std::string(LIBRARY_SUFFIX);
    const std::string genericList = std::string(GENERIC_LIST_PREFIX) + std::string(ENTRY_CLASS) + ", " +
                                    library + std::string(GENERIC_LIST_SUFFIX);

    Bytes out;
    out.Record(RecordType::SerializedStreamHeader);
    out.Int32(ROOT_ID);
    out.Int32(-1);
    out.Int32(1);
    out.Int32(0);

    out.Record(RecordType::BinaryLibrary);
    out.Int32(LIBRARY_ID);
    out.String(library);

    out.Record(RecordType::ClassWithMembersAndTypes);
    out.Int32(ROOT_ID);
    out.String(LIST_CLASS);
    out.Int32(1);
    out.String("Scores");
    out.Type(BinaryType::SystemClass);
    out.String(genericList);
    out.Int32(LIBRARY_ID);
    out.Record(RecordType::MemberReference);
    out.Int32(LIST_ID);

    out.Record(RecordType::SystemClassWithMembersAndTypes);
    out.Int32(LIST_ID);
    out.String(genericList);
    out.Int32(3);
    out.String("_items");
    out.String("_size");
    out.String("_version");
    // The type tags of all three members come first, then their details in the same order: class
    // name and library for the array, one primitive code for each integer.
    out.Type(BinaryType::Class);
    out.Type(BinaryType::Primitive);
    out.Type(BinaryType::Primitive);
    out.String(ENTRY_ARRAY_CLASS);
    out.Int32(LIBRARY_ID);
    out.Byte(PRIMITIVE_INT32);
    out.Byte(PRIMITIVE_INT32);
    out.Record(RecordType::MemberReference);
    out.Int32(ARRAY_ID);
    // The number of real entries, which tells a reader where the spare slots of the array begin.
    out.Int32(size);
    out.Int32(options.Version);

    out.Record(RecordType::BinaryArray);
    out.Int32(ARRAY_ID);
    out.Byte(static_cast<uint8_t>(BinaryArrayType::Single));
    out.Int32(1);
    out.Int32(slots);
    out.Type(BinaryType::Class);
    out.String(ENTRY_CLASS);
    out.Int32(LIBRARY_ID);

    int32_t nextId = FIRST_FREE_ID;
    int32_t entryMetadataId = 0;
    const HighScoreManager::HighScore empty;
    for (int32_t slot = 0; slot < slots; ++slot) {
        const HighScoreManager::HighScore& entry = slot < size ? scores[static_cast<size_t>(slot)] : empty;
        // With dates present, the first entry takes -5 and its date 6, the second -7 and 8. An
        // entry without a date uses up only one number.
        const int32_t entryId = -nextId++;
        if (slot == 0) {
            // The first slot spells out the class layout; later slots name this id instead of
            // repeating it, so they must write the same members in the same order.
            entryMetadataId = entryId;
            out.Record(RecordType::ClassWithMembersAndTypes);
            out.Int32(entryId);
            out.String(ENTRY_CLASS);
            out.Int32(2);
            out.String("Date");
            out.String("Score");
            out.Type(BinaryType::String);
            out.Type(BinaryType::Primitive);
            out.Byte(PRIMITIVE_INT32);
            out.Int32(LIBRARY_ID);
        } else {
            out.Record(RecordType::ClassWithId);
            out.Int32(entryId);
            out.Int32(entryMetadataId);
        }
        if (entry.Date) {
            out.Record(RecordType::BinaryObjectString);
            out.Int32(nextId++);
            out.String(*entry.Date);
        } else {
            out.Record(RecordType::ObjectNull);
        }
        // The layout declares this member as a primitive, so its value follows without a record
        // tag.
        out.Int32(entry.Score);
    }

    out.Record(RecordType::MessageEnd);
    return out.Take();
}

} // namespace General::Score

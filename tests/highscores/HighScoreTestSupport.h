/*
 * Gives the high-score tests their input and scratch space: whole files go to and from a folder
 * that is removed with its object, and StreamBuilder assembles binary streams by hand. Its record
 * methods come down to a few value helpers that append to one buffer, and they return the builder,
 * so calls chain in the order of the bytes. Nothing checks that order: the caller has to supply
 * the member values or slots a header announces, and to call End last if the stream is to be
 * complete.
 */
#pragma once

// Shared helpers of the high-score tests: a scratch folder, whole-file reads
// and writes, and a builder for hand-made high-score streams.

#include "highscores/HighScoreManager.h"
#include "highscores/NrbfFormat.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace General::Score {

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// that holds the entry's class. A missing date prints without quotes, which keeps it apart from
// the text "none".
inline void PrintTo(const HighScoreManager::HighScore& entry, std::ostream* out) {
    *out << '(' << (entry.Date ? '"' + *entry.Date + '"' : std::string("none")) << ", " << entry.Score << ')';
}

} // namespace General::Score

namespace HighScoreTests {

using Entry = General::Score::HighScoreManager::HighScore;
using EntryList = General::Score::HighScoreManager::HighScoreList;

inline EntryList ListOf(std::initializer_list<Entry> entries) {
    return EntryList{std::vector<Entry>(entries)};
}

// A fresh folder below the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillfen-scores-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, hence the writable string; on failure _path
        // stays empty.
        if (::mkdtemp(pattern.data())) _path = pattern;
    }
    // The empty check keeps an object whose folder was never made from removing anything, and the
    // error_code overload avoids throwing out of a destructor.
    ~TemporaryFolder() {
        std::error_code error;
        if (!_path.empty()) std::filesystem::remove_all(_path, error);
    }
    // A copy would remove the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return _path; }
    std::string File(std::string_view name) const { return (std::filesystem::path(_path) / name).string(); }

private:
    std::string _path;
};

// A missing file gives an empty string, the same as an empty file.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

inline void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr std::string_view GAME_LIBRARY = "Quillfen, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

inline std::string ListClassName(std::string_view library = GAME_LIBRARY) {
    return std::string(General::Score::Nrbf::GENERIC_LIST_PREFIX) +
           std::string(General::Score::Nrbf::ENTRY_CLASS) + ", " + std::string(library) + "]]";
}

// Writes stream records byte by byte, so a test can spell out any encoding of
// the high-score graph, valid or not. Class records write only their header;
// the member values follow through the value helpers.
class StreamBuilder {
public:
    using RecordType = General::Score::Nrbf::RecordType;
    using BinaryType = General::Score::Nrbf::BinaryType;
    static constexpr uint8_t INT32 = General::Score::Nrbf::PRIMITIVE_INT32;

    StreamBuilder& Byte(uint8_t value) {
        _bytes.push_back(static_cast<char>(value));
        return *this;
    }
    StreamBuilder& Record(RecordType type) { return Byte(static_cast<uint8_t>(type)); }
    StreamBuilder& Type(BinaryType type) { return Byte(static_cast<uint8_t>(type)); }
    StreamBuilder& Int32(int32_t value) {
        // Lowest byte first; the unsigned cast keeps the sign out of the shift, so -5 gives FB FF
        // FF FF.
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
        return *this;
    }
    StreamBuilder& Text(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        // The length goes out in groups of seven bits, lowest first, with the high bit set while
        // more follow: 300 becomes AC 02, and an empty text is the single byte 00.
        for (; length >= 0x80; length >>= 7) Byte(static_cast<uint8_t>(length | 0x80));
        Byte(static_cast<uint8_t>(length));
        _bytes.append(text);
        return *this;
    }
    StreamBuilder& Raw(std::string_view bytes) {
        _bytes.append(bytes);
        return *this;
    }

    StreamBuilder& Header(int32_t rootId = 1) {
        return Record(RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
    }
    StreamBuilder& Library(int32_t id, std::string_view name = GAME_LIBRARY) {
        return Record(RecordType::BinaryLibrary).Int32(id).Text(name);
    }
    // The list object, one member "Scores"; its value follows.
    StreamBuilder& Root(int32_t id, int32_t library, std::string_view libraryName = GAME_LIBRARY) {
        Record(RecordType::ClassWithMembersAndTypes)
            .Int32(id)
            .Text(General::Score::Nrbf::LIST_CLASS)
            .Int32(1);
        return Text("Scores").Type(BinaryType::SystemClass).Text(ListClassName(libraryName)).Int32(library);
    }
    // The generic list; values follow in the order _items, _size, _version.
    StreamBuilder& GenericList(int32_t id, int32_t library, std::string_view libraryName = GAME_LIBRARY) {
        Record(RecordType::SystemClassWithMembersAndTypes)
            .Int32(id)
            .Text(ListClassName(libraryName))
            .Int32(3);
        Text("_items").Text("_size").Text("_version");
        Type(BinaryType::Class).Type(BinaryType::Primitive).Type(BinaryType::Primitive);
        // Type details follow in member order: class name and library id for _items, then one
        // primitive code each for _size and _version. A system class record carries no library id
        // of its own, so the one here belongs to _items.
        return Text(General::Score::Nrbf::ENTRY_ARRAY_CLASS).Int32(library).Byte(INT32).Byte(INT32);
    }
    // The entry array's header; its slots follow.
    StreamBuilder& EntryArray(int32_t id, int32_t length, int32_t library) {
        // The zero byte marks a plain one-dimensional array, whose header has no lower bound; the
        // 1 is the rank.
        Record(RecordType::BinaryArray).Int32(id).Byte(0).Int32(1).Int32(length);
        return Type(BinaryType::Class).Text(General::Score::Nrbf::ENTRY_CLASS).Int32(library);
    }
    // An entry with members Date (String) and Score (Int32); its values follow.
    StreamBuilder& EntryClass(int32_t id, int32_t library) {
        Record(RecordType::ClassWithMembersAndTypes)
            .Int32(id)
            .Text(General::Score::Nrbf::ENTRY_CLASS)
            .Int32(2);
        return Text("Date")
            .Text("Score")
            .Type(BinaryType::String)
            .Type(BinaryType::Primitive)
            .Byte(INT32)
            .Int32(library);
    }
    // Reuses the member names and types of the class record whose id is metadataId, so only values
    // follow.
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) {
        return Record(RecordType::ClassWithId).Int32(id).Int32(metadataId);
    }
    StreamBuilder& String(int32_t id, std::string_view text) {
        return Record(RecordType::BinaryObjectString).Int32(id).Text(text);
    }
    StreamBuilder& Reference(int32_t id) { return Record(RecordType::MemberReference).Int32(id); }
    StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
    StreamBuilder& NullRun256(uint8_t count) { return Record(RecordType::ObjectNullMultiple256).Byte(count); }
    StreamBuilder& NullRun(int32_t count) { return Record(RecordType::ObjectNullMultiple).Int32(count); }
    StreamBuilder& End() { return Record(RecordType::MessageEnd); }

    // Header, library 2, root 1 -> list 3 -> array 4 of `length` slots; the slots follow.
    StreamBuilder& Prologue(int32_t size, int32_t length) {
        // The size goes into _size and the length into the array, so the two may disagree:
        // Prologue(2, 4) declares two used entries in four slots, and the caller still owes all
        // four slots.
        Header(1).Library(2).Root(1, 2).Reference(3);
        GenericList(3, 2).Reference(4).Int32(size).Int32(0);
        return EntryArray(4, length, 2);
    }

    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

} // namespace HighScoreTests

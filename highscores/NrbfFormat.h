#pragma once

#include <cstdint>
#include <string_view>

// The values of the binary object-graph stream ([MS-NRBF]) that the
// high-score file uses, and the names its object graph carries.
namespace General::Score::Nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// Only Int32 occurs in the high-score graph.
constexpr uint8_t PRIMITIVE_INT32 = 8;

constexpr std::string_view LIBRARY_SUFFIX = ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view LIST_CLASS = "General.Score.HighScoreManager+HighScoreList";
constexpr std::string_view ENTRY_CLASS = "General.Score.HighScoreManager+HighScore";
constexpr std::string_view ENTRY_ARRAY_CLASS = "General.Score.HighScoreManager+HighScore[]";
// The generic list's class name is this prefix, the entry class, ", ", the
// game library name and "]]".
constexpr std::string_view GENERIC_LIST_PREFIX = "System.Collections.Generic.List`1[[";
constexpr std::string_view GENERIC_LIST_SUFFIX = "]]";

} // namespace General::Score::Nrbf

/*
 * Checks what the reader makes of a binary high-score stream, valid or not. Cases in two tables
 * write streams by hand: one holds encodings that must decode to a known list, the other streams
 * that must give no result. Further tests cut a written file at each length, read back capacity
 * and version, and ask for only the best few entries. The last group builds a file near the size
 * limit in which one long string is the date of every entry, and loads it in a child process with
 * little room to grow, whose exit code carries the verdict.
 */
#include "HighScoreTestSupport.h"
#include "core/Constants.h"
#include "highscores/FileManagement.h"
#include "highscores/HighScoreManager.h"
#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using General::Score::NrbfReader;
using General::Score::NrbfWriter;
using namespace HighScoreTests;
using RecordType = StreamBuilder::RecordType;
using BinaryType = StreamBuilder::BinaryType;

// Build fills an empty builder. Expected may be left out, since the accepting test has a fallback
// and the rejecting test does not look at it.
struct StreamCase {
    const char* Name;
    std::function<void(StreamBuilder&)> Build;
    EntryList Expected = {};
};

std::string NameOf(const ::testing::TestParamInfo<StreamCase>& info) { return info.param.Name; }

// Unless a case says otherwise, it encodes ("first", 30), ("second", 20).
const EntryList TWO_ENTRIES = ListOf({{"first", 30}, {"second", 20}});

class NrbfReaderAcceptsTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(NrbfReaderAcceptsTest, DecodesTheSameList) {
    StreamBuilder stream;
    GetParam().Build(stream);
    const auto list = NrbfReader::Read(stream.Bytes());
    ASSERT_TRUE(list);
    // An empty Expected means TWO_ENTRIES, so a case that should decode to an empty list cannot be
    // stated in this table.
    EXPECT_EQ(*list, GetParam().Expected.Scores.empty() ? TWO_ENTRIES : GetParam().Expected);
}

// The streams lay out the same kind of object graph, root to list to array to entries, in
// different permitted ways. Ids only link records, so neither their sign, their order nor their
// size may change the decoded list.
INSTANTIATE_TEST_SUITE_P(
    Encodings, NrbfReaderAcceptsTest,
    ::testing::Values(
        StreamCase{"WriterLayoutNegativeEntryIds",
                   [](StreamBuilder& s) {
                       // Size 2 over four slots: the last two entries, with a null date and score
                       // 0, fill spare slots and must not show up in the result. They reuse the
                       // layout of entry -5.
                       s.Prologue(2, 4);
                       s.EntryClass(-5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(-7, -5).String(8, "second").Int32(20);
                       s.ClassWithId(-9, -5).Null().Int32(0);
                       s.ClassWithId(-10, -5).Null().Int32(0);
                       s.End();
                   }},
        StreamCase{"AllIdsPositive",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 4);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(7, 5).String(8, "second").Int32(20);
                       s.ClassWithId(9, 5).Null().Int32(0);
                       s.ClassWithId(10, 5).Null().Int32(0);
                       s.End();
                   }},
        StreamCase{"LargeAndUnusualIds",
                   [](StreamBuilder& s) {
                       // Ids at both ends of the int range, zero and -1 all count as ordinary. The
                       // -99 below is the list's _version, which has no bearing on the entries.
                       s.Header(-2147483647).Library(1000).Root(-2147483647, 1000).Reference(2147483647);
                       s.GenericList(2147483647, 1000).Reference(-1).Int32(2).Int32(-99);
                       s.EntryArray(-1, 2, 1000);
                       s.EntryClass(0, 1000).String(-2147483648, "first").Int32(30);
                       s.ClassWithId(77, 0).String(-3, "second").Int32(20);
                       s.End();
                   }},
        StreamCase{"ObjectsAfterTheirReferences",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       // The array precedes its list, and its slots name entries defined later.
                       // Slot 0 leads to entry 20, whose date is string 10, so ("first", 30) comes
                       // first although entry 21 is written earlier: the slots set the order, not
                       // the records.
                       s.EntryArray(4, 2, 2).Reference(20).Reference(21);
                       s.String(11, "second");
                       s.GenericList(3, 2).Reference(4).Int32(2).Int32(0);
                       s.EntryClass(21, 2).Reference(11).Int32(20);
                       s.ClassWithId(20, 21).Reference(10).Int32(30);
                       s.String(10, "first");
                       s.End();
                   }},
        StreamCase{"DateAsReferenceToEarlierString",
                   [](StreamBuilder& s) {
                       s.Prologue(4, 4);
                       s.EntryClass(-5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(-7, -5).String(8, "second").Int32(20);
                       s.ClassWithId(-9, -5).Reference(8).Int32(10);
                       s.ClassWithId(-10, -5).Reference(6).Int32(5);
                       s.End();
                   },
                   ListOf({{"first", 30}, {"second", 20}, {"second", 10}, {"first", 5}})},
        StreamCase{"EveryEntryWithItsOwnClassRecord",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 2);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.EntryClass(7, 2).String(8, "second").Int32(20);
                       s.End();
                   }},
        StreamCase{"SpareSlotsAsNullRunsOfBothKinds",
                   [](StreamBuilder& s) {
                       // The 306 slots hold two entries, one null, a run of three with a one-byte
                       // count and a run of 300, which needs the four-byte count. Together they
                       // have to match the array's length exactly.
                       s.Prologue(2, 2 + 1 + 3 + 300);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(7, 5).String(8, "second").Int32(20);
                       s.Null().NullRun256(3).NullRun(300);
                       s.End();
                   }},
        StreamCase{"MillionSlotsMostlyOneNullRun",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 1000000);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(7, 5).String(8, "second").Int32(20);
                       // One short record stands for 999998 slots, so a large array may come in a
                       // small stream and must not be refused for that.
                       s.NullRun(1000000 - 2);
                       s.End();
                   }},
        StreamCase{
            "OtherLibraryNamedLateAndInline",
            [](StreamBuilder& s) {
                const char* other =
                    "Some.Port, Version=2.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
                s.Header(1).Library(9, other).Root(1, 9, other).Reference(3);
                s.GenericList(3, 9, other).Reference(4).Int32(2).Int32(0);
                // The array names library 12 before its record has appeared; that record comes
                // next, in front of the first slot, and does not use up a slot. Library 13
                // likewise sits between an entry's header and its first value.
                s.EntryArray(4, 2, 12);
                s.Library(12, "Entries, Version=1.0.0.0").EntryClass(5, 12).String(6, "first").Int32(30);
                s.ClassWithId(7, 5).Library(13, "Unused").String(8, "second").Int32(20);
                s.End();
            }},
        StreamCase{
            "MembersInAnotherOrder",
            [](StreamBuilder& s) {
                s.Header(1).Library(2).Root(1, 2).Reference(3);
                s.Record(RecordType::SystemClassWithMembersAndTypes).Int32(3).Text(ListClassName()).Int32(3);
                // Values have to be matched to members by name. With _items last, its type detail
                // moves to the end too, and the values read 5 for _version, 2 for _size, then the
                // array. The class name X[] must not affect the result.
                s.Text("_version").Text("_size").Text("_items");
                s.Type(BinaryType::Primitive).Type(BinaryType::Primitive).Type(BinaryType::Class);
                s.Byte(StreamBuilder::INT32).Byte(StreamBuilder::INT32).Text("X[]").Int32(2);
                s.Int32(5).Int32(2).Reference(4);
                s.EntryArray(4, 2, 2);
                s.Record(RecordType::ClassWithMembersAndTypes)
                    .Int32(5)
                    .Text("General.Score.HighScoreManager+HighScore");
                s.Int32(2).Text("Score").Text("Date").Type(BinaryType::Primitive).Type(BinaryType::String);
                s.Byte(StreamBuilder::INT32).Int32(2);
                s.Int32(30).String(6, "first");
                s.ClassWithId(7, 5).Int32(20).String(8, "second");
                s.End();
            }},
        StreamCase{"UntypedRecordsWithTypedPrimitives",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2);
                       // This kind of class record lists names and a library but no types. An
                       // Int32 therefore has to arrive in a record that states its type, while
                       // references and strings are records already.
                       s.Record(RecordType::ClassWithMembers)
                           .Int32(1)
                           .Text("General.Score.HighScoreManager+HighScoreList");
                       s.Int32(1).Text("Scores").Int32(2).Reference(3);
                       s.Record(RecordType::SystemClassWithMembers).Int32(3).Text(ListClassName()).Int32(3);
                       s.Text("_items").Text("_size").Text("_version");
                       s.Reference(4);
                       s.Record(RecordType::MemberPrimitiveTyped).Byte(StreamBuilder::INT32).Int32(2);
                       s.Record(RecordType::MemberPrimitiveTyped).Byte(StreamBuilder::INT32).Int32(0);
                       s.EntryArray(4, 2, 2);
                       s.Record(RecordType::ClassWithMembers)
                           .Int32(5)
                           .Text("General.Score.HighScoreManager+HighScore");
                       s.Int32(2).Text("Date").Text("Score").Int32(2);
                       s.String(6, "first")
                           .Record(RecordType::MemberPrimitiveTyped)
                           .Byte(StreamBuilder::INT32)
                           .Int32(30);
                       s.ClassWithId(7, 5).String(8, "second");
                       s.Record(RecordType::MemberPrimitiveTyped).Byte(StreamBuilder::INT32).Int32(20);
                       s.End();
                   }},
        StreamCase{"ArrayWithExplicitLowerBoundZero",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(2).Int32(0);
                       // Kind 3 is a one-dimensional array with a lower bound: rank 1, length 2,
                       // then the bound 0, which leaves the slots where they would be without it.
                       s.Record(RecordType::BinaryArray).Int32(4).Byte(3).Int32(1).Int32(2).Int32(0);
                       s.Type(BinaryType::Class).Text("General.Score.HighScoreManager+HighScore").Int32(2);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(7, 5).String(8, "second").Int32(20);
                       s.End();
                   }},
        StreamCase{"EverythingInline",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2);
                       // The list stands where its reference would, and the array stands inside
                       // the list as the value of _items. Hence _size and _version come only after
                       // the last entry's values.
                       s.GenericList(3, 2);
                       s.EntryArray(4, 2, 2);
                       s.EntryClass(5, 2).String(6, "first").Int32(30);
                       s.ClassWithId(7, 5).String(8, "second").Int32(20);
                       s.Int32(2).Int32(0);
                       s.End();
                   }},
        StreamCase{"BytesAfterTheMessageEnd",
                   [](StreamBuilder& s) {
                       // The writer's output already holds its message end, and what follows that
                       // must not affect the result.
                       s.Raw(NrbfWriter::Write(TWO_ENTRIES));
                       s.Raw("trailing");
                   }}),
    NameOf);

class NrbfReaderRejectsTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(NrbfReaderRejectsTest, GivesNone) {
    StreamBuilder stream;
    GetParam().Build(stream);
    EXPECT_FALSE(NrbfReader::Decode(stream.Bytes()));
}

// Two ordinary entries in four slots, after the prologue.
void TwoEntriesAndSpares(StreamBuilder& s) {
    // Meant to follow Prologue(2, 4): two entries and a run of two nulls fill the four slots, so
    // whatever a case put in front is the only thing out of order.
    s.EntryClass(-5, 2).String(6, "first").Int32(30);
    s.ClassWithId(-7, -5).String(8, "second").Int32(20);
    s.NullRun256(2).End();
}

INSTANTIATE_TEST_SUITE_P(
    HostileAndWrong, NrbfReaderRejectsTest,
    ::testing::Values(
        StreamCase{"Empty", [](StreamBuilder&) {}},
        StreamCase{"HeaderOnly", [](StreamBuilder& s) { s.Header(1).End(); }},
        StreamCase{"OtherFormatVersion",
                   [](StreamBuilder& s) {
                       s.Record(RecordType::SerializedStreamHeader).Int32(1).Int32(-1).Int32(2).Int32(0);
                   }},
        StreamCase{"StringLengthOfTwoBillion",
                   [](StreamBuilder& s) {
                       s.Header(1).Record(RecordType::BinaryLibrary).Int32(2);
                       // The five bytes give seven bits each, lowest first: 0 + 5120 + 1409024 +
                       // 119537664 + 1879048192 = 2000000000, while only 200 bytes follow.
                       s.Byte(0x80).Byte(0xA8).Byte(0xD6).Byte(0xB9).Byte(0x07).Raw(std::string(200, 'x'));
                   }},
        StreamCase{"StringLengthOverSixBytes",
                   [](StreamBuilder& s) {
                       // Each of the six bytes has its high bit set and so asks for one more,
                       // whereas a 32-bit length ends by the fifth.
                       s.Header(1).Record(RecordType::BinaryLibrary).Int32(2).Raw(std::string(6, '\xff')).Raw("x");
                   }},
        StreamCase{"StringLengthBeyondThirtyOneBits",
                   [](StreamBuilder& s) {
                       // Four groups of seven ones with 0F on top make 4294967295, above the
                       // largest signed 32-bit length.
                       s.Header(1).Record(RecordType::BinaryLibrary).Int32(2).Raw("\xff\xff\xff\xff\x0f");
                   }},
        StreamCase{"ArrayLengthOfTwoBillion",
                   [](StreamBuilder& s) {
                       s.Prologue(0, 2000000000);
                       // The run fills the declared slots exactly and _size is 0, so the length
                       // itself is the reason to refuse. The million slots accepted above have to
                       // stay within the reader's bound, two billion beyond it.
                       s.NullRun(2000000000).End();
                   }},
        StreamCase{"ArrayLengthNegative", [](StreamBuilder& s) { s.Prologue(0, -1).End(); }},
        StreamCase{"ArraySlotsMissing", [](StreamBuilder& s) { s.Prologue(0, 100000).Null().End(); }},
        StreamCase{"NullRunPastTheArrayEnd", [](StreamBuilder& s) { s.Prologue(0, 4).NullRun256(5).End(); }},
        StreamCase{"NullRunOfZero", [](StreamBuilder& s) { s.Prologue(0, 4).NullRun(0).NullRun(4).End(); }},
        StreamCase{"NullRunAsAMemberValue",
                   [](StreamBuilder& s) {
                       // A run counts array slots. Even a run of one may not stand for the null
                       // date of an entry, where the plain null record is accepted.
                       s.Prologue(1, 1).EntryClass(5, 2).NullRun256(1).Int32(3).End();
                   }},
        StreamCase{"MemberCountOfTwoBillion",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Record(RecordType::ClassWithMembersAndTypes).Int32(1).Text("A");
                       s.Int32(2000000000).Raw(std::string(200, '\x01'));
                   }},
        StreamCase{"DuplicateObjectIds",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 4);
                       s.EntryClass(-5, 2).String(6, "first").Int32(30);
                       // Id 6 is taken by the first entry's date; a second object with that id
                       // would make a reference to 6 ambiguous.
                       s.ClassWithId(-7, -5).String(6, "second").Int32(20);
                       s.NullRun256(2).End();
                   }},
        StreamCase{"EntryReusingTheListId",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).EntryClass(3, 2).String(6, "first").Int32(30).End();
                   }},
        StreamCase{"DuplicateLibraryIds",
                   [](StreamBuilder& s) {
                       // A library record in front of the first slot is allowed in itself, as an
                       // accepted case shows; the repeated id 2 is what spoils it.
                       s.Prologue(2, 4).Library(2, "Again");
                       TwoEntriesAndSpares(s);
                   }},
        StreamCase{"ScoresReferencesTheRoot",
                   [](StreamBuilder& s) { s.Header(1).Library(2).Root(1, 2).Reference(1).End(); }},
        StreamCase{"ItemsReferencesTheList",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       // The reference resolves, but to a list where an array is needed, and
                       // following it blindly would lead round in a circle.
                       s.GenericList(3, 2).Reference(3).Int32(0).Int32(0).End();
                   }},
        StreamCase{"ArraySlotReferencesTheArray",
                   [](StreamBuilder& s) { s.Prologue(1, 1).Reference(4).End(); }},
        StreamCase{"DateReferencesItsEntry",
                   [](StreamBuilder& s) { s.Prologue(1, 1).EntryClass(5, 2).Reference(5).Int32(30).End(); }},
        StreamCase{"ReferenceToMissingObject",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 2).EntryClass(5, 2).String(6, "first").Int32(30);
                       // No object 99 exists. That is certain only once the stream has been read
                       // through, since a reference may come before its object.
                       s.ClassWithId(7, 5).Reference(99).Int32(20).End();
                   }},
        StreamCase{"RootMissing",
                   [](StreamBuilder& s) {
                       // The graph is complete and could decode to an empty list, but the header
                       // names object 50 as root and no record has that id.
                       s.Header(50).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(0).Int32(0).EntryArray(4, 0, 2).End();
                   }},
        StreamCase{"DeeplyNestedRecords",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2);
                       // Each class has a single member of type Object, whose value is the next
                       // class, so the nesting goes 100000 deep. A reader that called itself once
                       // per level would use that many stack frames.
                       for (int depth = 0; depth < 100000; ++depth) {
                           s.Record(RecordType::ClassWithMembersAndTypes).Int32(depth + 1).Text("N").Int32(1);
                           s.Text("n").Type(BinaryType::Object).Int32(2);
                       }
                   }},
        StreamCase{"SizeAboveCapacity",
                   [](StreamBuilder& s) {
                       s.Prologue(3, 2).EntryClass(5, 2).String(6, "a").Int32(1);
                       s.ClassWithId(7, 5).String(8, "b").Int32(2).End();
                   }},
        StreamCase{"SizeNegative", [](StreamBuilder& s) { s.Prologue(-1, 0).End(); }},
        StreamCase{"NullEntryWithinSize",
                   [](StreamBuilder& s) {
                       // Nulls may fill spare slots, but with size 2 the null in slot 0 counts as
                       // an entry.
                       s.Prologue(2, 2).Null().EntryClass(5, 2).String(6, "a").Int32(1).End();
                   }},
        StreamCase{"ScoresIsNull", [](StreamBuilder& s) { s.Header(1).Library(2).Root(1, 2).Null().End(); }},
        StreamCase{"ItemsIsNull",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Null().Int32(0).Int32(0).End();
                   }},
        StreamCase{"RootOfAnotherClass",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Record(RecordType::ClassWithMembersAndTypes).Int32(1);
                       s.Text("General.Score.Other").Int32(1).Text("Scores").Type(BinaryType::SystemClass);
                       s.Text(ListClassName()).Int32(2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(0).Int32(0).EntryArray(4, 0, 2).End();
                   }},
        StreamCase{"ListOfAnotherElementClass",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.Record(RecordType::SystemClassWithMembersAndTypes).Int32(3);
                       s.Text("System.Collections.Generic.List`1[[System.String, mscorlib]]").Int32(3);
                       s.Text("_items").Text("_size").Text("_version");
                       s.Type(BinaryType::Class).Type(BinaryType::Primitive).Type(BinaryType::Primitive);
                       s.Text("X[]").Int32(2).Byte(StreamBuilder::INT32).Byte(StreamBuilder::INT32);
                       s.Reference(4).Int32(0).Int32(0).EntryArray(4, 0, 2).End();
                   }},
        StreamCase{"ScoreAsString",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).Record(RecordType::ClassWithMembersAndTypes).Int32(5);
                       s.Text("General.Score.HighScoreManager+HighScore").Int32(2).Text("Date").Text("Score");
                       s.Type(BinaryType::String).Type(BinaryType::String).Int32(2);
                       s.String(6, "a").String(7, "1").End();
                   }},
        StreamCase{"ScoreAsInt64",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).Record(RecordType::ClassWithMembersAndTypes).Int32(5);
                       s.Text("General.Score.HighScoreManager+HighScore").Int32(2).Text("Date").Text("Score");
                       // Code 9 is Int64, and the two Int32 writes at the end form its eight
                       // bytes, lower half first, with the value 1. That would fit an Int32, so it
                       // is the declared type that decides.
                       s.Type(BinaryType::String).Type(BinaryType::Primitive).Byte(9).Int32(2);
                       s.String(6, "a").Int32(1).Int32(0).End();
                   }},
        StreamCase{"EntryWithAnExtraMember",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).Record(RecordType::ClassWithMembersAndTypes).Int32(5);
                       s.Text("General.Score.HighScoreManager+HighScore").Int32(3).Text("Date").Text("Score").Text("X");
                       s.Type(BinaryType::String).Type(BinaryType::Primitive).Type(BinaryType::Primitive);
                       s.Byte(StreamBuilder::INT32).Byte(StreamBuilder::INT32).Int32(2);
                       s.String(6, "a").Int32(1).Int32(2).End();
                   }},
        StreamCase{"EntryWithDateTwice",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).Record(RecordType::ClassWithMembersAndTypes).Int32(5);
                       // The count of two is right, yet Score is missing, so a check on the number
                       // of members would not be enough.
                       s.Text("General.Score.HighScoreManager+HighScore").Int32(2).Text("Date").Text("Date");
                       s.Type(BinaryType::String).Type(BinaryType::String).Int32(2);
                       s.String(6, "a").String(7, "b").End();
                   }},
        StreamCase{"ClassWithIdOfUnknownMetadata",
                   [](StreamBuilder& s) {
                       s.Prologue(1, 1).ClassWithId(5, 77).String(6, "a").Int32(1).End();
                   }},
        StreamCase{"ClassInUndeclaredLibrary",
                   [](StreamBuilder& s) {
                       // Library 3 is named but never declared. Naming it early would be fine, as
                       // with library 12 above, if its record came later.
                       s.Prologue(1, 1).EntryClass(5, 3).String(6, "a").Int32(1).End();
                   }},
        StreamCase{"UnknownRecordType",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 4).Byte(0x20);
                       TwoEntriesAndSpares(s);
                   }},
        StreamCase{"ObjectArrayInsteadOfEntryArray",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(0).Int32(0);
                       // This array record names no element class, so even at length 0 it must not
                       // pass for an array of entries.
                       s.Record(RecordType::ArraySingleObject).Int32(4).Int32(0).End();
                   }},
        StreamCase{"TwoDimensionalArray",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(0).Int32(0);
                       s.Record(RecordType::BinaryArray).Int32(4).Byte(2).Int32(2).Int32(0).Int32(0);
                       s.Type(BinaryType::Class).Text("General.Score.HighScoreManager+HighScore").Int32(2).End();
                   }},
        StreamCase{"ArrayWithLowerBoundOne",
                   [](StreamBuilder& s) {
                       s.Header(1).Library(2).Root(1, 2).Reference(3);
                       s.GenericList(3, 2).Reference(4).Int32(0).Int32(0);
                       s.Record(RecordType::BinaryArray).Int32(4).Byte(3).Int32(1).Int32(0).Int32(1);
                       s.Type(BinaryType::Class).Text("General.Score.HighScoreManager+HighScore").Int32(2).End();
                   }},
        StreamCase{"NoMessageEnd",
                   [](StreamBuilder& s) {
                       s.Prologue(2, 4);
                       s.EntryClass(-5, 2).String(6, "first").Int32(30);
                       // The slots are all filled and the list could be built; only the closing
                       // record is absent.
                       s.ClassWithId(-7, -5).String(8, "second").Int32(20).NullRun256(2);
                   }}),
    NameOf);

TEST(NrbfReader, EveryCutOfAValidFileIsUnreadable) {
    // An undated entry, a negative score and a character of more than one byte give the cuts
    // different places to fall, the middle of a character among them.
    const std::string whole =
        NrbfWriter::Write(ListOf({{"14.03.2024 17:05", 420}, {std::nullopt, 7}, {"é", -1}}));
    // If the whole stream failed, the loop would pass without proving anything.
    ASSERT_TRUE(NrbfReader::Read(whole));
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(NrbfReader::Read(std::string_view(whole).substr(0, length))) << "cut at " << length;
}

TEST(NrbfReader, ReportsCapacityAndVersion) {
    NrbfWriter::Options options;
    options.Capacity = 37;
    options.Version = -12;
    // Capacity 37 is more than two entries need and a version of -12 is unusual, so both have to
    // come from the stream.
    const auto contents = NrbfReader::Decode(NrbfWriter::Write(TWO_ENTRIES, options));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->List, TWO_ENTRIES);
    EXPECT_EQ(contents->Capacity, 37);
    EXPECT_EQ(contents->Version, -12);
}

struct KeepCase {
    const char* Name;
    EntryList Stored;
    size_t Keep;
    EntryList Expected;
};

void PrintTo(const KeepCase& c, std::ostream* out) { *out << c.Name; }

class NrbfReaderKeepTest : public ::testing::TestWithParam<KeepCase> {};

// Kept are the entries a sort and a cut would keep, in the stream's order, so
// the table sorts to the same rows as if every entry had been read.
TEST_P(NrbfReaderKeepTest, KeepsTheBestInStreamOrder) {
    NrbfWriter::Options options;
    options.Capacity = 16;
    const auto contents = NrbfReader::Decode(NrbfWriter::Write(GetParam().Stored, options), GetParam().Keep);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->List, GetParam().Expected);
    // Capacity describes the stored array of 16 slots, whatever number of entries was kept.
    EXPECT_EQ(contents->Capacity, 16);
}

// In the first case the top three scores are 9, 9 and 7, so b, e and d stay, given back in stream
// order as b, d, e. In the second, three entries share score 4 and two fit, so the later d gives
// way. A limit of 0 still gives a result, with an empty list.
INSTANTIATE_TEST_SUITE_P(
    Counts, NrbfReaderKeepTest,
    ::testing::Values(
        KeepCase{"Highest", ListOf({{"a", 5}, {"b", 9}, {"c", 5}, {"d", 7}, {"e", 9}}), 3,
                 ListOf({{"b", 9}, {"d", 7}, {"e", 9}})},
        KeepCase{"EarlierOfEqualScoresAtTheCut", ListOf({{"a", 1}, {"b", 4}, {"c", 4}, {"d", 4}}), 2,
                 ListOf({{"b", 4}, {"c", 4}})},
        KeepCase{"NegativeScores", ListOf({{"a", -5}, {"b", -2147483647 - 1}, {"c", 0}}), 2,
                 ListOf({{"a", -5}, {"c", 0}})},
        KeepCase{"UndatedAmongThem", ListOf({{std::nullopt, 8}, {"b", 2}, {std::nullopt, 1}}), 2,
                 ListOf({{std::nullopt, 8}, {"b", 2}})},
        KeepCase{"MoreThanThereAre", ListOf({{"a", 1}, {"b", 3}}), 10, ListOf({{"a", 1}, {"b", 3}})},
        KeepCase{"None", ListOf({{"a", 1}, {"b", 3}}), 0, EntryList{}}),
    [](const ::testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.Name); });

TEST(NrbfReader, AnInvalidEntryOutsideTheKeptOnesStillMakesTheStreamUnreadable) {
    StreamBuilder s;
    s.Prologue(2, 2).EntryClass(5, 2).String(6, "best").Int32(30);
    // With a limit of 1 this entry's score loses to the first, yet its date points at the absent
    // object 99, and dropping an entry does not excuse it from the check.
    s.ClassWithId(7, 5).Reference(99).Int32(1).End();
    EXPECT_FALSE(NrbfReader::Decode(s.Bytes(), 1));
}

// The file size limit's worth of entries whose dates all refer to one string
// of the longest length a date may have. Ten planted entries score best, and
// one more ties with the tenth but comes later, so it is not among the best.
struct SharedDateFile {
    std::string Bytes;
    EntryList BestTen;
    int32_t Entries = 0;
};

SharedDateFile MakeSharedDateFile() {
    const std::string date(static_cast<size_t>(NrbfReader::MAX_STRING_BYTES), 'd');
    // Each entry after the first: class-with-id (9 bytes), reference (5), score (4).
    constexpr size_t ENTRY_BYTES = 18;
    // The 1024 bytes are set aside for the prologue, the first entry's class record and the end;
    // the long date is subtracted once because it is stored once.
    const size_t room = General::FileManagement::MAX_FILE_BYTES - date.size() - 1024;
    const auto count = static_cast<int32_t>(room / ENTRY_BYTES);
    // Indexes must rise, because the expected list is built in this order and the reader keeps
    // stream order. They lie near the start, the middle and the end, so a reader that stops early
    // or keeps only recent entries fails.
    const std::vector<std::pair<int32_t, int32_t>> planted = {
        {1, 5000},         {2, 7000},         {100, 9000},           {count / 4, 6000},
        {count / 3, 8000}, {count / 2, 5000}, {count / 2 + 1, 9000}, {count - 9, 5500},
        {count - 5, 5000}, {count - 2, 4000}, {count - 1, 4000}}; // ties with the tenth, later: left out
    std::vector<int32_t> scores(static_cast<size_t>(count));
    // Filler scores run from 0 to 999, below the lowest planted 4000. Entry 0 keeps score 0, so
    // the entry that holds the string itself is not among the best, and the kept dates reach the
    // string by reference.
    for (int32_t i = 0; i < count; ++i) scores[static_cast<size_t>(i)] = i % 1000;
    for (const auto& [index, score] : planted) scores[static_cast<size_t>(index)] = score;

    StreamBuilder s;
    s.Prologue(count, count);
    s.EntryClass(5, 2).String(6, date).Int32(scores[0]);
    // These ids start at 7, clear of the prologue's ids, the first entry's 5 and the string's 6.
    for (int32_t i = 1; i < count; ++i)
        s.ClassWithId(6 + i, 5).Reference(6).Int32(scores[static_cast<size_t>(i)]);
    s.End();

    SharedDateFile file{s.Bytes(), {}, count};
    // Skips the last planted entry: its 4000 at count - 1 ties with the 4000 at count - 2 and
    // comes later.
    for (const auto& [index, score] : planted)
        if (index != count - 1) file.BestTen.Scores.emplace_back(date, score);
    return file;
}

struct SharedDateCase {
    const char* Name;
    std::function<std::optional<EntryList>(const std::string& folder, std::string_view bytes)> Load;
    // The best ten, or none.
    bool Readable;
};

void PrintTo(const SharedDateCase& c, std::ostream* out) { *out << c.Name; }

class SharedDateTest : public ::testing::TestWithParam<SharedDateCase> {};

// Limits this process's address space to what it uses now and the given extra;
// an allocation beyond that fails.
void LimitGrowth(size_t extraBytes) {
    // The first number in statm is the address space in pages. A failed read leaves 0, and the
    // limit is then the extra alone.
    size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const auto limit = static_cast<rlim_t>(pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + extraBytes);
    // Soft and hard limit are both set, and an ordinary process cannot raise a hard limit again,
    // so this belongs in a child that exits afterwards.
    const rlimit bound{limit, limit};
    ::setrlimit(RLIMIT_AS, &bound);
}

// Once every reference got its own copy of the date: 3.5 GB for one 1 MiB
// file. Read in a child whose address space may grow by 256 MiB at most, the
// file keeps its best ten, and the dates decoded add up to ten dates.
TEST_P(SharedDateTest, ReadsInBoundedMemory) {
    const SharedDateFile file = MakeSharedDateFile();
    ASSERT_LE(file.Bytes.size(), General::FileManagement::MAX_FILE_BYTES);
    // A small count would make the memory bound easy to keep even with a copy per reference.
    ASSERT_GT(file.Entries, 50000);
    TemporaryFolder folder;
    WriteWholeFile(folder.File(Quillfen::Constants::HIGHSCORES_FILE_NAME), file.Bytes);

    // This style starts the test program afresh and runs this test up to the exit check, so the
    // child does not inherit the heap of earlier tests. The limit is counted from the child's own
    // use at that point.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 0 means the result is right, 1 a wrong table or a wrong refusal, 2 too much date
    // text. An allocation failure that escapes Load never gets to the exit with 0, so it fails the
    // test too.
    EXPECT_EXIT(
        {
            LimitGrowth(size_t{256} << 20);
            const std::optional<EntryList> read = GetParam().Load(folder.Path(), file.Bytes);
            size_t dateBytes = 0;
            if (read)
                for (const Entry& entry : read->Scores) dateBytes += entry.DateText().size();
            if (read.has_value() != GetParam().Readable || (read && *read != file.BestTen)) {
                std::fprintf(stderr, "read %s, %zu entries\n", read ? "a table" : "none",
                             read ? read->Scores.size() : 0);
                std::_Exit(1);
            }
            if (dateBytes > 10 * static_cast<size_t>(NrbfReader::MAX_STRING_BYTES)) {
                std::fprintf(stderr, "%zu bytes of dates decoded\n", dateBytes);
                std::_Exit(2);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Readers, SharedDateTest,
    ::testing::Values(
        SharedDateCase{"TheGamesTable",
                       [](const std::string& folder, std::string_view) -> std::optional<EntryList> {
                           const General::Score::HighScoreManager manager(
                               folder, Quillfen::Constants::HIGHSCORES_FILE_NAME);
                           // The list gets its own entries because the manager ends with this
                           // call; they are expected in stream order, as from the reader.
                           return EntryList{manager.Scores()};
                       },
                       true},
        SharedDateCase{"ReaderKeepingTen",
                       [](const std::string&, std::string_view bytes) { return NrbfReader::Read(bytes, 10); },
                       true},
        // Every entry asked for: more date text than the file can stand for.
        SharedDateCase{"ReaderKeepingAll",
                       [](const std::string&, std::string_view bytes) { return NrbfReader::Read(bytes); },
                       false}),
    [](const ::testing::TestParamInfo<SharedDateCase>& info) { return std::string(info.param.Name); });

} // namespace

// Proves the high-score file against .NET's own BinaryFormatter (mono): our
// files deserialize there to the same entries, its files load here to the same
// entries, and for the same list, library name, capacity and version our bytes
// are its bytes. The C# side is compiled once per run from interop/.
#include "HighScoreTestSupport.h"
#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

using General::Score::NrbfReader;
using General::Score::NrbfWriter;
using namespace HighScoreTests;

// The C# program's assembly name, which .NET records as the game library.
constexpr const char* INTEROP_LIBRARY = "HighScoreInterop";

// Taking each char as unsigned keeps the shift in range: the first byte of "é", 0xC3, gives 12 and
// 3, so "c3". As a negative char it would index outside the digits.
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char byte : bytes) {
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 15]);
    }
    return out;
}

// Reads two digits at a time, so "c3a9" becomes the two bytes of "é". An odd last digit is dropped
// by the loop condition, and std::stoi throws on a pair that doesn't start with a hex digit.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// Builds the text that the C# program takes for writing. Dates go as hex so that spaces, line
// breaks and non-ASCII text can't upset the line format: score 2 with date "a" becomes "entry 2
// 61". A null date is "-", while an empty one leaves nothing after the space, which keeps the two
// apart.
std::string CaseFile(const EntryList& list, std::optional<int32_t> capacity, std::optional<int32_t> version) {
    std::string text;
    if (capacity) text += "capacity " + std::to_string(*capacity) + "\n";
    if (version) text += "version " + std::to_string(*version) + "\n";
    for (const Entry& entry : list.Scores)
        text += "entry " + std::to_string(entry.Score) + " " + (entry.Date ? Hex(*entry.Date) : "-") + "\n";
    return text;
}

struct ParsedCase {
    EntryList List;
    // Stays -1 when the text has no capacity line, so a missing line differs from a capacity of 0.
    int32_t Capacity = -1;
};

// Turns the C# program's text back into a list, the reverse of CaseFile. Words other than
// "capacity" and "entry" are passed over one at a time, so a version line would be skipped word by
// word.
ParsedCase ParseCaseFile(const std::string& text) {
    ParsedCase parsed;
    std::istringstream lines(text);
    std::string word;
    while (lines >> word) {
        if (word == "capacity") {
            lines >> parsed.Capacity;
        } else if (word == "entry") {
            int32_t score = 0;
            std::string date;
            lines >> score;
            // The rest of the line is read whole because an empty date has no characters: reading
            // it with >> would run on and swallow the next line's "entry". The space left after
            // the score is then removed, so "entry 4 " gives an empty date and not a null one.
            std::getline(lines, date);
            if (!date.empty() && date.front() == ' ') date.erase(0, 1);
            parsed.List.Scores.emplace_back(
                date == "-" ? std::nullopt : std::optional<std::string>(Unhex(date)), score);
        }
    }
    return parsed;
}

// Asks the shell through `command -v`, which exits with 0 when it finds the program; its output is
// discarded to keep the test log short.
bool OnPath(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

class HighScoreInteropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaving here keeps _folder null, which is the sign SetUp uses to skip every test in the
        // suite.
        if (!OnPath("mcs") || !OnPath("mono")) return;
        // Must come before Program(), which builds its path from this folder.
        _folder = new TemporaryFolder();
        const std::string source =
            std::string(QUILLFEN_SOURCE_DIR) + "/tests/highscores/interop/HighScoreInterop.cs";
        const std::string command =
            "mcs -nologo -out:'" + Program() + "' '" + source + "' >'" + _folder->File("mcs.log") + "' 2>&1";
        // The result is only recorded here; SetUp turns a failed compile into a failure of each
        // test and shows the compiler's log.
        _compiled = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete _folder;
        _folder = nullptr;
    }

    // The folder check has to come first, since the second line reads the log through _folder.
    void SetUp() override {
        if (!_folder) GTEST_SKIP() << "mono (mcs, mono) is not installed";
        ASSERT_TRUE(_compiled) << ReadWholeFile(_folder->File("mcs.log"));
    }

    static std::string Program() { return _folder->File("HighScoreInterop.exe"); }

    // Runs the C# program; on failure the test sees its error output.
    static ::testing::AssertionResult Mono(const std::string& mode, const std::string& from,
                                           const std::string& to) {
        const std::string log = _folder->File("mono.log");
        const std::string command =
            "mono '" + Program() + "' " + mode + " '" + from + "' '" + to + "' 2>'" + log + "'";
        if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "mono " << mode << " failed: " << ReadWholeFile(log);
    }

    // .NET's stream for the list, with the given capacity and version.
    static std::optional<std::string> DotNetWrite(const EntryList& list, int32_t capacity,
                                                  std::optional<int32_t> version) {
        // The file names are the same for every call, so each call overwrites the last one's files
        // and the bytes are read back before returning.
        WriteWholeFile(_folder->File("in.txt"), CaseFile(list, capacity, version));
        if (!Mono("write", _folder->File("in.txt"), _folder->File("dotnet.dat"))) return std::nullopt;
        return ReadWholeFile(_folder->File("dotnet.dat"));
    }

    // What .NET finds in the stream.
    static std::optional<ParsedCase> DotNetRead(const std::string& stream) {
        WriteWholeFile(_folder->File("ours.dat"), stream);
        const auto result = Mono("read", _folder->File("ours.dat"), _folder->File("out.txt"));
        if (!result) {
            // The failure is added by hand because the ASSERT macros need a function that returns
            // void. Callers still have to check for nullopt before using the result.
            ADD_FAILURE() << result.message();
            return std::nullopt;
        }
        return ParseCaseFile(ReadWholeFile(_folder->File("out.txt")));
    }

    // Shared by the whole suite, since the program is compiled once and every test runs it from
    // this folder.
    static inline TemporaryFolder* _folder = nullptr;
    static inline bool _compiled = false;
};

// Entries() cycles through the first seven only. The empty date must stay last, or it would turn
// up among the dates that are meant to be non-empty.
const char* const DATES[] = {
    "14/03/2024 17:05:09",
    "3/14/2024 5:05:09 PM",
    "14.03.2024 17:05:09",
    "2024年3月14日 17:05:09",
    "١٤‏/٣‏/٢٠٢٤ ٥:٠٥:٠٩ م",
    "14 мар. 2024 г., 17:05",
    "Ünïcødé ✓ 😀",
    "",
};

// `count` entries with distinct non-empty dates (non-ASCII among them) and scores of every sign.
EntryList Entries(int count) {
    EntryList list;
    const int32_t scores[] = {2147483647, 420, 0, -1, 99, -2147483648, 7, 7};
    for (int i = 0; i < count; ++i) {
        // From the eighth entry on the dates repeat, so the index is appended to keep them
        // distinct: entry 7 is the first date plus " #7".
        const std::string date = std::string(DATES[i % 7]) + (i >= 7 ? " #" + std::to_string(i) : "");
        // The first eight scores are taken as they are, including both int32 limits and a pair of
        // equal sevens. Later ones are halved before the index is added, so the sum can't
        // overflow: entry 8 is 2147483647 / 2 + 8 = 1073741831.
        list.Scores.emplace_back(date, i < 8 ? scores[i] : scores[i % 8] / 2 + i);
    }
    return list;
}

// Chosen around the points where a .NET list grows: 4 entries fill the first 4 slots, 5 need 8, 10
// need 16 and 16 fill those.
const int COUNTS[] = {0, 1, 4, 5, 10, 16};

TEST_F(HighScoreInteropTest, OurFilesDeserializeInDotNetToTheSameEntries) {
    for (int count : COUNTS) {
        const EntryList list = Entries(count);
        const auto found = DotNetRead(NrbfWriter::Write(list));
        ASSERT_TRUE(found) << count;
        EXPECT_EQ(found->List, list) << count;
        EXPECT_EQ(found->Capacity, NrbfWriter::GrowthCapacity(list.Scores.size())) << count;
    }
}

TEST_F(HighScoreInteropTest, OurNullAndEmptyDatesDeserializeInDotNet) {
    // Two of each kind, placed so that nulls stand both first and last and the empty dates are
    // neighbours.
    const EntryList list = ListOf({{std::nullopt, 5}, {"", 4}, {"", 3}, {std::nullopt, 2}});
    const auto found = DotNetRead(NrbfWriter::Write(list));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->List, list);
}

TEST_F(HighScoreInteropTest, DotNetFilesLoadToTheSameEntries) {
    struct Case {
        int Count;
        int32_t Capacity;
    };
    // The first six capacities are those a list reaches by growing; the last three are set larger
    // than the entries need, such as 3 entries in 37 slots, so the reader must take the capacity
    // from the stream and not work it out from the count.
    const Case cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {10, 16}, {16, 16}, {0, 16}, {3, 37}, {10, 64}};
    for (const Case& c : cases) {
        const EntryList list = Entries(c.Count);
        const auto stream = DotNetWrite(list, c.Capacity, std::nullopt);
        ASSERT_TRUE(stream) << c.Count;
        const auto contents = NrbfReader::Decode(*stream);
        ASSERT_TRUE(contents) << c.Count << " in " << c.Capacity;
        EXPECT_EQ(contents->List, list) << c.Count << " in " << c.Capacity;
        EXPECT_EQ(contents->Capacity, c.Capacity);
        EXPECT_EQ(contents->Version, c.Count) << "the list's change counter after adding one by one";
    }
}

// .NET writes one string object for equal dates that are the same string
// (here the shared empty string), so later entries refer back to it.
TEST_F(HighScoreInteropTest, DotNetFilesWithSharedAndNullDatesLoad) {
    const EntryList list = ListOf({{"", 9}, {"", 8}, {std::nullopt, 7}, {"x", 6}, {"", 5}});
    const auto stream = DotNetWrite(list, 8, std::nullopt);
    ASSERT_TRUE(stream);
    EXPECT_EQ(NrbfReader::Read(*stream), list);
}

TEST_F(HighScoreInteropTest, OurBytesEqualDotNetBytesForTheSameList) {
    struct Case {
        EntryList List;
        int32_t Capacity;
        int32_t Version;
    };
    std::vector<Case> cases;
    for (int count : COUNTS)
        cases.push_back({Entries(count), NrbfWriter::GrowthCapacity(static_cast<size_t>(count)), count});
    // These go beyond what adding one by one gives: an odd capacity with a large version, an empty
    // list that still has slots, and a negative version together with null dates.
    cases.push_back({Entries(3), 37, 123456});
    cases.push_back({Entries(0), 4, 0});
    cases.push_back({ListOf({{std::nullopt, 1}, {"a", 2}, {std::nullopt, 3}}), 4, -5});

    NrbfWriter::Options options;
    // The library name is part of the stream, so without this the bytes would differ even for
    // equal lists.
    options.LibraryName = INTEROP_LIBRARY;
    for (const Case& c : cases) {
        const auto dotNet = DotNetWrite(c.List, c.Capacity, c.Version);
        ASSERT_TRUE(dotNet);
        options.Capacity = c.Capacity;
        options.Version = c.Version;
        const std::string ours = NrbfWriter::Write(c.List, options);
        // Compared as hex so that a mismatch prints readable text instead of raw binary.
        EXPECT_EQ(Hex(ours), Hex(*dotNet))
            << c.List.Scores.size() << " entries in " << c.Capacity << " slots";
    }
}

} // namespace

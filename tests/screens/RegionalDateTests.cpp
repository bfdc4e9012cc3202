#include "screens/RegionalDate.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using General::RegionalDate;

namespace {

// Takes calendar values and shifts them to what std::tm stores: years since 1900 and months from
// 0, so June 2009 becomes 109 and 5.
std::tm Date(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    // Minus one lets mktime work out whether daylight saving time applies.
    time.tm_isdst = -1;
    std::mktime(&time); // fills in the weekday, as a clock reading would
    return time;
}

const RegionalDate CLASSIC_DATES{std::locale::classic()};
const std::tm SECOND_OF_JANUARY = Date(2027, 1, 2, 13, 45, 30);

std::optional<std::locale> Installed(const char* name) {
    try {
        return std::locale(name);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

// How regions write the second of January 2027, 13:45:30, as the C library's %x and %X give it.
struct Region {
    const char* locale;
    RegionalDate::Writing writing;
    const char* dateTime;
    const char* shortDate;
};
const Region REGIONS[] = {
    {"C.UTF-8", RegionalDate::Unambiguous(), "2027-01-02 13:45:30", "2027-01-02"},
    {"POSIX", RegionalDate::Unambiguous(), "2027-01-02 13:45:30", "2027-01-02"},
    {"en_US.UTF-8", {"%m/%d/%Y", "%I:%M:%S %p"}, "01/02/2027 01:45:30 PM", "01/02/2027"},
    {"de_DE.UTF-8", {"%d.%m.%Y", "%H:%M:%S"}, "02.01.2027 13:45:30", "02.01.2027"},
    {"en_GB.UTF-8", {"%d/%m/%y", "%H:%M:%S"}, "02/01/27 13:45:30", "02/01/27"},
};

bool SameMinute(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
           a.tm_hour == b.tm_hour && a.tm_min == b.tm_min;
}

} // namespace

TEST(RegionalDate, WithoutARegionDatesAreWrittenYearMonthDay) {
    const std::string text = CLASSIC_DATES.FormatDateTime(Date(2009, 6, 15, 13, 45, 30));
    EXPECT_EQ(text, "2009-06-15 13:45:30");
    const std::optional<std::tm> read = CLASSIC_DATES.Parse(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(SameMinute(*read, Date(2009, 6, 15, 13, 45, 30)));
    EXPECT_EQ(CLASSIC_DATES.ShortDate(*read), "2009-06-15") << "the board shows the date alone";

    const std::optional<std::tm> before = CLASSIC_DATES.Parse("01/02/27 13:45:30");
    ASSERT_TRUE(before) << "what the classic settings wrote before still reads";
    EXPECT_TRUE(SameMinute(*before, SECOND_OF_JANUARY)) << "as they meant it: month first";
}

// The regions' own settings where this machine has them; every machine has the classic ones.
TEST(RegionalDate, EachRegionWritesItsOwnWay) {
    std::vector<std::string> missing;
    for (const Region& region : REGIONS) {
        SCOPED_TRACE(region.locale);
        const std::optional<std::locale> locale = Installed(region.locale);
        if (!locale) {
            missing.emplace_back(region.locale);
            continue;
        }
        const RegionalDate dates(*locale);
        EXPECT_EQ(dates.FormatDateTime(SECOND_OF_JANUARY), region.dateTime);
        EXPECT_EQ(dates.ShortDate(SECOND_OF_JANUARY), region.shortDate);
        const std::optional<std::tm> read = dates.Parse(region.dateTime);
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameMinute(*read, SECOND_OF_JANUARY));
    }
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += " " + name;
        GTEST_SKIP() << "not installed here (locale -a):" << names;
    }
}

// The same regions by their writings, on any machine.
TEST(RegionalDate, AGivenWritingWritesAndReadsBackTheSameDay) {
    for (const Region& region : REGIONS) {
        SCOPED_TRACE(region.locale);
        const RegionalDate dates(region.writing, std::locale::classic());
        EXPECT_EQ(dates.FormatDateTime(SECOND_OF_JANUARY), region.dateTime);
        EXPECT_EQ(dates.ShortDate(SECOND_OF_JANUARY), region.shortDate);
        const std::optional<std::tm> read = dates.Parse(dates.FormatDateTime(SECOND_OF_JANUARY));
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameMinute(*read, SECOND_OF_JANUARY));
    }
}

// A player who changes region keeps every result: what the game wrote under
// any region reads under every other. Where the text itself names the day
// (a four-digit year first, dots, AM/PM) it is the same day; 02/01/27 could be
// either.
TEST(RegionalDate, WhatTheGameWroteUnderAnyRegionReadsUnderEveryOther) {
    struct Stored {
        const char* text;
        bool namesTheDay;
    };
    std::vector<Stored> stored;
    for (const Region& region : REGIONS)
        stored.push_back({region.dateTime, region.writing.date != "%d/%m/%y"});
    stored.push_back({"01/02/27 13:45:30", false});  // the classic settings, before the unambiguous form
    stored.push_back({"1/2/2027 1:45:30 PM", true}); // a table from .NET's en-US general pattern
    stored.push_back({"2027-01-02", true});          // a date without its time
    for (const Region& reader : REGIONS) {
        const RegionalDate dates(reader.writing, std::locale::classic());
        for (const Stored& entry : stored) {
            SCOPED_TRACE(std::string(entry.text) + " read in " + reader.locale);
            const std::optional<std::tm> read = dates.Parse(entry.text);
            ASSERT_TRUE(read);
            if (entry.namesTheDay) {
                EXPECT_EQ(read->tm_year, SECOND_OF_JANUARY.tm_year);
                EXPECT_EQ(read->tm_mon, 0);
                EXPECT_EQ(read->tm_mday, 2);
            }
        }
    }
}

TEST(RegionalDate, TodayWrittenNowReadsBack) {
    const std::optional<std::tm> read = CLASSIC_DATES.Parse(CLASSIC_DATES.Now());
    EXPECT_TRUE(read);
}

TEST(RegionalDate, TextThatIsNoDateInAnyWritingDoesNotRead) {
    struct Case {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {"2009-06-15 13:45:30", true},
        {"  2009-06-15 13:45:30  ", true},
        {"06/15/09 13:45:30", true},   // the classic writing
        {"15.06.2009 13:45:30", true}, // another region's writing
        {"15/06/09 13:45:30", true},   // day first
        {"", false},
        {"yesterday", false},
        {"2009-06", false},
        {"02/31/09 10:00:00", false}, // no such day either way round
        {"06/15/09 25:00:00", false},
        {"06/15/0009 13:45:30", false}, // long before any game
        {"06/15/09 13:45:30 and more", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLASSIC_DATES.Parse(c.text).has_value(), c.reads) << '"' << c.text << '"';
}

TEST(RegionalDate, UnknownRegionalSettingsFallBackToTheUnambiguousWriting) {
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const std::locale locale = RegionalDate::UserLocale();
    if (previous)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    const RegionalDate dates(locale);
    EXPECT_EQ(dates.ShortDate(Date(2024, 2, 29, 8, 0, 0)), "2024-02-29");
    EXPECT_TRUE(dates.Parse(dates.FormatDateTime(Date(2024, 2, 29, 8, 0, 0))));
}

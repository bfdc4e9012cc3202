#include "screens/RegionalDate.h"

#include <gtest/gtest.h>
#include <string>

using General::RegionalDate;

namespace {

std::tm Date(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_isdst = -1;
    std::mktime(&time); // fills in the weekday, as a clock reading would
    return time;
}

const RegionalDate CLASSIC_DATES{std::locale::classic()};

} // namespace

TEST(RegionalDate, AStoredDateAndTimeReadsBackAsTheSameDay) {
    const std::tm stored = Date(2009, 6, 15, 13, 45, 30);
    const std::string text = CLASSIC_DATES.FormatDateTime(stored);
    EXPECT_EQ(text, "06/15/09 13:45:30");
    const std::optional<std::tm> read = CLASSIC_DATES.Parse(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tm_year, stored.tm_year);
    EXPECT_EQ(read->tm_mon, stored.tm_mon);
    EXPECT_EQ(read->tm_mday, stored.tm_mday);
    EXPECT_EQ(read->tm_hour, 13);
    EXPECT_EQ(CLASSIC_DATES.ShortDate(*read), "06/15/09") << "the board shows the date alone";
}

TEST(RegionalDate, TodayWrittenNowReadsBack) {
    const std::optional<std::tm> read = CLASSIC_DATES.Parse(CLASSIC_DATES.Now());
    EXPECT_TRUE(read);
}

TEST(RegionalDate, TextThatIsNoDateUnderTheseSettingsDoesNotRead) {
    struct Case {
        const char* text;
        bool reads;
    };
    const Case cases[] = {
        {"06/15/09 13:45:30", true},
        {"  06/15/09 13:45:30  ", true},
        {"06/15/09", true}, // a date without its time
        {"", false},
        {"yesterday", false},
        {"15.06.2009 13:45:30", false}, // another region's writing
        {"15/06/09 13:45:30", false},   // day and month the other way round
        {"02/31/09 10:00:00", false},   // no such day
        {"06/15/09 25:00:00", false},
        {"06/15/09 13:45:30 and more", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLASSIC_DATES.Parse(c.text).has_value(), c.reads) << '"' << c.text << '"';
}

TEST(RegionalDate, UnknownRegionalSettingsFallBackToTheClassicOnes) {
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    const std::locale locale = RegionalDate::UserLocale();
    if (previous)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    const RegionalDate dates(locale);
    EXPECT_TRUE(dates.Parse(dates.FormatDateTime(Date(2024, 2, 29, 8, 0, 0))));
}

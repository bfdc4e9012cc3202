#pragma once

#include <ctime>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace General {

// Dates as the player's regional settings write them. A result is stored with
// its date and time in the general pattern (the short date followed by the
// long time); the board reads that text back and shows the short date alone.
//
// Where the region is unknown (the classic "C" or POSIX settings, whose
// 01/02/27 means a different day to most of the world) dates are written the
// unambiguous way, 2027-01-02 13:45:30. A stored date is read in the region's
// own writing first, then in every writing the game has used under any
// region, so a player who moves to other regional settings keeps every result.
class RegionalDate {
public:
    // How a region writes a short date and a long time (put_time patterns).
    struct Writing {
        std::string date;
        std::string time;
    };
    // The unambiguous writing: year, month, day.
    static const Writing& Unambiguous();

    // The player's regional settings; the classic ones when the environment
    // names settings this machine does not have.
    static std::locale UserLocale();

    RegionalDate() : RegionalDate(UserLocale()) {}
    // The locale's own writing (%x and %X), or the unambiguous one where its
    // short date is the classic, ambiguous one.
    explicit RegionalDate(std::locale locale);
    // A region's writing given outright, with the locale for its month names and AM/PM.
    RegionalDate(Writing writing, std::locale locale);

    const Writing& GetWriting() const { return _writing; }
    // The short date followed by the long time.
    std::string FormatDateTime(const std::tm& time) const;
    std::string Now() const;
    // The short date alone.
    std::string ShortDate(const std::tm& time) const;
    // Text in the general pattern, or a short date alone, in this region's
    // writing or in another the game writes; none when it reads as no real
    // date in any of them (also with text left over).
    std::optional<std::tm> Parse(std::string_view text) const;

private:
    static std::optional<std::tm> ParseWith(std::string_view text, const std::string& pattern,
                                            const std::locale& locale);
    std::string Format(const std::tm& time, const std::string& pattern) const;

    std::locale _locale;
    Writing _writing;
};

} // namespace General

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
class RegionalDate {
public:
    // The player's regional settings; the classic ones when the environment
    // names settings this machine does not have.
    static std::locale UserLocale();

    RegionalDate() : RegionalDate(UserLocale()) {}
    explicit RegionalDate(std::locale locale) : _locale(std::move(locale)) {}

    // The short date followed by the long time.
    std::string FormatDateTime(const std::tm& time) const;
    std::string Now() const;
    // The short date alone.
    std::string ShortDate(const std::tm& time) const;
    // Text in the general pattern, or a short date alone; none when it does not
    // read as a real date under these settings (also with text left over).
    std::optional<std::tm> Parse(std::string_view text) const;

private:
    std::optional<std::tm> ParseWith(std::string_view text, const char* pattern) const;
    std::string Format(const std::tm& time, const char* pattern) const;

    std::locale _locale;
};

} // namespace General

/*
 * Formats and parses dates through one stored locale. Format and ParseWith do the work, and the
 * public methods choose the pattern. Both patterns follow the locale, so text should be parsed
 * under the same one it was written with.
 */
#include "screens/RegionalDate.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace General {

namespace {

constexpr const char* DATE_TIME = "%x %X";
constexpr const char* SHORT_DATE = "%x";

// A parse that reads "31/02" or "13:61" is not a date: normalising it would move it.
bool IsRealDate(const std::tm& parsed) {
    std::tm normalised = parsed;
    // Minus one lets mktime work out daylight saving itself; 31 February 2023 then becomes 3
    // March, and the comparison below fails.
    normalised.tm_isdst = -1;
    std::mktime(&normalised);
    return normalised.tm_year == parsed.tm_year && normalised.tm_mon == parsed.tm_mon &&
           normalised.tm_mday == parsed.tm_mday && normalised.tm_hour == parsed.tm_hour &&
           normalised.tm_min == parsed.tm_min;
}

} // namespace

std::locale RegionalDate::UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::string RegionalDate::Format(const std::tm& time, const char* pattern) const {
    std::ostringstream out;
    out.imbue(_locale);
    out << std::put_time(&time, pattern);
    return out.str();
}

std::string RegionalDate::FormatDateTime(const std::tm& time) const { return Format(time, DATE_TIME); }

std::string RegionalDate::ShortDate(const std::tm& time) const { return Format(time, SHORT_DATE); }

std::string RegionalDate::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The Windows function takes the result first, the POSIX one takes the time first.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return FormatDateTime(local);
}

std::optional<std::tm> RegionalDate::Parse(std::string_view text) const {
    // A short date lacks the time this pattern asks for and falls through to the second attempt.
    if (std::optional<std::tm> dateTime = ParseWith(text, DATE_TIME)) return dateTime;
    return ParseWith(text, SHORT_DATE);
}

std::optional<std::tm> RegionalDate::ParseWith(std::string_view text, const char* pattern) const {
    std::istringstream in{std::string(text)};
    in.imbue(_locale);
    // Zeroed so that a short date alone reads as midnight.
    std::tm parsed{};
    in >> std::get_time(&parsed, pattern);
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    if (!IsRealDate(parsed)) return std::nullopt;
    return parsed;
}

} // namespace General

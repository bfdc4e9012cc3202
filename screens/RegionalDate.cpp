#include "screens/RegionalDate.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace General {

namespace {

// The short dates and long times the game writes under the regions people
// play in (their C library's %x and %X): the unambiguous form, the classic
// one, and the common regional orders. A four-digit year is tried before a
// two-digit one, and month first before day first, as the classic settings
// wrote it before the unambiguous form took their place.
constexpr const char* DATE_WRITINGS[] = {
    "%Y-%m-%d", "%m/%d/%Y", "%m/%d/%y", "%d/%m/%Y", "%d/%m/%y",    "%d.%m.%Y",     "%d.%m.%y",
    "%d-%m-%Y", "%d-%m-%y", "%Y/%m/%d", "%Y.%m.%d", "%Y. %m. %d.", "%Y年%m月%d日", "%Y년 %m월 %d일",
};
constexpr const char* TIME_WRITINGS[] = {
    "%H:%M:%S", "%I:%M:%S %p", "%H時%M分%S秒", "%H时%M分%S秒", "%H시 %M분 %S초",
};

// A result was played after 1970: "01/02/27" read with a four-digit year is year 27, no date of ours.
constexpr int EARLIEST_YEAR = 1970;

// A parse that reads "31/02" or "13:61" is not a date: normalising it would move it.
bool IsRealDate(const std::tm& parsed) {
    if (parsed.tm_year + 1900 < EARLIEST_YEAR) return false;
    std::tm normalised = parsed;
    normalised.tm_isdst = -1;
    std::mktime(&normalised);
    return normalised.tm_year == parsed.tm_year && normalised.tm_mon == parsed.tm_mon &&
           normalised.tm_mday == parsed.tm_mday && normalised.tm_hour == parsed.tm_hour &&
           normalised.tm_min == parsed.tm_min;
}

std::string Put(const std::tm& time, const std::string& pattern, const std::locale& locale) {
    std::ostringstream out;
    out.imbue(locale);
    out << std::put_time(&time, pattern.c_str());
    return out.str();
}

// Settings whose short date is the classic one name no region: their 01/02/27
// is the second of January to some and the first of February to others.
bool WritesTheClassicShortDate(const std::locale& locale) {
    std::tm probe{};
    probe.tm_year = 2027 - 1900;
    probe.tm_mon = 0;
    probe.tm_mday = 2;
    return Put(probe, "%x", locale) == Put(probe, "%x", std::locale::classic());
}

} // namespace

const RegionalDate::Writing& RegionalDate::Unambiguous() {
    static const Writing writing{"%Y-%m-%d", "%H:%M:%S"};
    return writing;
}

std::locale RegionalDate::UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

RegionalDate::RegionalDate(std::locale locale)
    : _locale(std::move(locale)),
      _writing(WritesTheClassicShortDate(_locale) ? Unambiguous() : Writing{"%x", "%X"}) {}

RegionalDate::RegionalDate(Writing writing, std::locale locale)
    : _locale(std::move(locale)), _writing(std::move(writing)) {}

std::string RegionalDate::Format(const std::tm& time, const std::string& pattern) const {
    return Put(time, pattern, _locale);
}

std::string RegionalDate::FormatDateTime(const std::tm& time) const {
    return Format(time, _writing.date + " " + _writing.time);
}

std::string RegionalDate::ShortDate(const std::tm& time) const { return Format(time, _writing.date); }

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

// A pattern also reads its date alone: reading stops, without failing, where the text ends.
std::optional<std::tm> RegionalDate::Parse(std::string_view text) const {
    if (std::optional<std::tm> own = ParseWith(text, _writing.date + " " + _writing.time, _locale))
        return own;
    for (const char* date : DATE_WRITINGS)
        for (const char* time : TIME_WRITINGS)
            if (std::optional<std::tm> other =
                    ParseWith(text, std::string(date) + " " + time, std::locale::classic()))
                return other;
    return std::nullopt;
}

std::optional<std::tm> RegionalDate::ParseWith(std::string_view text, const std::string& pattern,
                                               const std::locale& locale) {
    std::istringstream in{std::string(text)};
    in.imbue(locale);
    std::tm parsed{};
    in >> std::get_time(&parsed, pattern.c_str());
    if (in.fail()) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    if (!IsRealDate(parsed)) return std::nullopt;
    return parsed;
}

} // namespace General

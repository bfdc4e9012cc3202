/*
 * Turns a local time into text and back through one shared pattern, with the locale set on the
 * stream. Now chains the clock, LocalTime, UserLocale and Format.
 */
#include "game/LocalDateText.h"

#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Quillfen {

namespace {

constexpr const char* PATTERN = "%x %X";

std::tm LocalTime(std::time_t now) {
    std::tm local{};
#if defined(_WIN32)
    // The two platform calls take their arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace

std::locale LocalDateText::UserLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::string LocalDateText::Now() { return Format(LocalTime(std::time(nullptr)), UserLocale()); }

std::string LocalDateText::Format(const std::tm& time, const std::locale& locale) {
    std::ostringstream text;
    text.imbue(locale);
    text << std::put_time(&time, PATTERN);
    return text.str();
}

std::optional<std::tm> LocalDateText::Parse(const std::string& text, const std::locale& locale) {
    std::istringstream in(text);
    in.imbue(locale);
    std::tm time{};
    in >> std::get_time(&time, PATTERN);
    // Only a failed read counts; merely reaching the end of the text does not.
    if (in.fail()) return std::nullopt;
    return time;
}

} // namespace Quillfen

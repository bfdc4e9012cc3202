#pragma once

#include <ctime>
#include <locale>
#include <optional>
#include <string>

namespace Quillfen {

// Dates as the player's region writes them: its short date followed by its
// long time ("%x %X"), the text a saved result carries and the board reads back.
class LocalDateText {
public:
    // The current local date and time, in the user's locale.
    static std::string Now();
    static std::string Format(const std::tm& time, const std::locale& locale);
    // Reads back text written by Format in the same locale; none when it does not match.
    static std::optional<std::tm> Parse(const std::string& text, const std::locale& locale);
    // The locale the environment names; the classic one when it names none this system has.
    static std::locale UserLocale();
};

} // namespace Quillfen

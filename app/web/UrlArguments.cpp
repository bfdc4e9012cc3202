/*
 * Turns a query string into command-line arguments in separate steps. Parameters splits and
 * decodes the text, ReadSwitches and Take edit the resulting vector in place, and ToArguments
 * writes what is left as flags. A missing value and an empty one are kept apart by the splitting,
 * because the second still becomes an argument of its own.
 */
#include "app/web/UrlArguments.h"

#include <initializer_list>

namespace Quillfen::App {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; 'B' gives 11.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool OneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

} // namespace

// "bot=yes" loses its value and becomes a bare flag, "mute=no" is removed, and a parameter that is
// no switch is left alone. The first bad value returns at once, with earlier parameters already
// changed.
std::string UrlArguments::ReadSwitches(std::vector<Parameter>& parameters,
                                       bool (*isSwitch)(const std::string& flag)) {
    for (auto it = parameters.begin(); it != parameters.end();) {
        if (!it->value || !isSwitch("--" + it->name)) {
            ++it;
            continue;
        }
        // Refers into the element itself, so it must not be read after the reset or the erase
        // below.
        const std::string& value = *it->value;
        if (OneOf(value, {"yes", "true", "on", "1", ""})) {
            it->value.reset();
            ++it;
        } else if (OneOf(value, {"no", "false", "off", "0"})) {
            it = parameters.erase(it);
        } else {
            return "--" + it->name + " is on or off (yes or no), not '" + value + "'";
        }
    }
    return "";
}

// "%41+b" becomes "A b", since 4 * 16 + 1 is 65.
std::string UrlArguments::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        // Both digits must lie inside the text, so the percent sign in "100%" or "%4" is copied.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        // A stray '%' stays as it is, as browsers leave it.
        decoded += c;
    }
    return decoded;
}

// Splitting comes before decoding, so an encoded '&' stays inside its value: "a=1%262&b" gives a
// with "1&2" and b without a value. Only the first '=' separates, so "a=b=c" has the value "b=c".
std::vector<UrlArguments::Parameter> UrlArguments::Parameters(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<Parameter> parameters;
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view parameter = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        const size_t equals = parameter.find('=');
        std::string name = Decode(parameter.substr(0, equals));
        // "?--bot" means what "?bot" means.
        if (name.rfind("--", 0) == 0) name.erase(0, 2);
        // Drops the value as well, so "=5" leaves nothing behind.
        if (name.empty()) continue;
        std::optional<std::string> value;
        if (equals != std::string_view::npos) value = Decode(parameter.substr(equals + 1));
        parameters.push_back({std::move(name), std::move(value)});
    }
    return parameters;
}

// Flag and value are separate arguments, so a value with spaces needs no quoting. Order and
// duplicates are kept.
std::vector<std::string> UrlArguments::ToArguments(const std::vector<Parameter>& parameters) {
    std::vector<std::string> arguments;
    for (const Parameter& parameter : parameters) {
        arguments.push_back("--" + parameter.name);
        if (parameter.value) arguments.push_back(*parameter.value);
    }
    return arguments;
}

// Any value goes with the parameter. After ReadSwitches a "report=no" has already been removed, so
// it is not found here.
bool UrlArguments::Take(std::vector<Parameter>& parameters, std::string_view name) {
    bool found = false;
    for (auto it = parameters.begin(); it != parameters.end();) {
        if (it->name == name) {
            it = parameters.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

} // namespace Quillfen::App

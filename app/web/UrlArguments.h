#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen::App {

// The page's address as the game's command line: each query parameter is a
// flag, and its value, when it has one, the flag's argument, so
// "?bot&scene=Game&seed=3" reads as "--bot --scene Game --seed 3". Names and
// values are percent-decoded ('+' is a space); empty parameters are skipped.
class UrlArguments {
public:
    struct Parameter {
        std::string name;
        std::optional<std::string> value; // none for "?bot", empty for "?seed="
    };

    // `query` is the address's search part, with or without its leading '?'.
    static std::vector<Parameter> Parameters(std::string_view query);
    static std::vector<std::string> ToArguments(const std::vector<Parameter>& parameters);
    static std::vector<std::string> FromQuery(std::string_view query) {
        return ToArguments(Parameters(query));
    }
    // A switch given a value ("?bot=yes") as the address means it: yes, true,
    // on or 1 keep it on, no, false, off or 0 take it out. Empty, or what is
    // wrong with a value that is neither (in the command line's terms).
    static std::string ReadSwitches(std::vector<Parameter>& parameters, bool (*isSwitch)(const std::string& flag));
    // Takes every parameter of that name out; true when there was one.
    static bool Take(std::vector<Parameter>& parameters, std::string_view name);
    static std::string Decode(std::string_view text);
};

} // namespace Quillfen::App

#pragma once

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
    // `query` is the address's search part, with or without its leading '?'.
    static std::vector<std::string> FromQuery(std::string_view query);
    static std::string Decode(std::string_view text);
};

} // namespace Quillfen::App

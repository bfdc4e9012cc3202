#pragma once

#include <string>
#include <string_view>

namespace Quillfen::App {

// What the page shows in words, in the address's own terms (?seed=3) rather
// than the desktop's command line: its help, and what is wrong with an address.
struct PageText {
    static std::string Help(std::string_view version);
    // `query` as the address has it, `error` as the command line says it.
    static std::string AddressError(std::string_view query, std::string_view error);
    // A command-line message with its flags written as parameters ("--seed" -> "?seed").
    static std::string InAddressTerms(std::string_view message);
};

} // namespace Quillfen::App

#pragma once

#include <ostream>
#include <string>

namespace Quillfen::Content {
struct RunReport;
}

namespace Quillfen::App {

// Writes the --report file (whole, or not at all). False, with a line on
// `errors` naming the file, when it cannot be written.
bool WriteRunReport(const std::string& path, const Content::RunReport& report, std::ostream& errors);

} // namespace Quillfen::App

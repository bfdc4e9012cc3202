/*
 * Builds the complete JSON text in memory and hands it over in a single write, so the file is not
 * touched before the text is ready.
 */
#include "app/RunReportFile.h"

#include "platform/storage/AtomicFile.h"
#include "report/RunReport.h"

#include <sstream>

namespace Quillfen::App {

bool WriteRunReport(const std::string& path, const Content::RunReport& report, std::ostream& errors) {
    std::ostringstream json;
    report.WriteJson(json);
    if (Engine::AtomicFile::Write(path, json.str())) return true;
    errors << "quillfen: could not write the report '" << path << "'\n";
    return false;
}

} // namespace Quillfen::App

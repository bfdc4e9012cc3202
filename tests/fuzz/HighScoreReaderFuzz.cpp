// Feeds arbitrary bytes to the high-score file reader. Besides the sanitizers'
// checks, whatever decodes must survive a write and a second read unchanged.
#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using General::Score::NrbfReader;
    using General::Score::NrbfWriter;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = NrbfReader::Decode(bytes);
    if (!decoded) return 0;
    NrbfWriter::Options options;
    options.Capacity = decoded->Capacity;
    options.Version = decoded->Version;
    const auto again = NrbfReader::Decode(NrbfWriter::Write(decoded->List, options));
    if (!again || again->List != decoded->List || again->Capacity != decoded->Capacity ||
        again->Version != decoded->Version)
        std::abort();
    return 0;
}

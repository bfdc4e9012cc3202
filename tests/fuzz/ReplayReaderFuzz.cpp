// Feeds arbitrary bytes to the replay reader. Besides the sanitizers' checks,
// whatever it accepts must survive a write and a second read unchanged, and
// whatever it refuses must say why.
#include "replay/format/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Quillfen::Replay::ReplayFile;
    const auto decoded = ReplayFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.replay) {
        if (decoded.error.empty()) std::abort();
        return 0;
    }
    const auto bytes = ReplayFile::Encode(decoded.replay->header, decoded.replay->frames);
    if (!bytes) std::abort();
    const auto again = ReplayFile::Decode(*bytes);
    if (!again.replay || !(again.replay->header == decoded.replay->header) ||
        again.replay->frames != decoded.replay->frames)
        std::abort();
    return 0;
}

#pragma once

#include "replay/format/ReplayHeader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen::Replay {

// A whole replay: its header and its frames as FrameWriter wrote them.
struct Replay {
    ReplayHeader header;
    std::string frames;
};

// The replay file: magic, format version, header, a check of all that, then
// the frames compressed with zlib (docs/replay-format.md has the layout).
//
// The reader is bounded like the high-score reader: it looks at no more than
// MAX_FILE_BYTES, inflates to no more than the header's frame bytes (at most
// MAX_FRAME_BYTES), and walks every frame once before it says yes. Whatever
// the bytes, it answers with a replay or with one sentence saying what is
// wrong: not a replay, a newer format, cut short, or damaged.
class ReplayFile {
public:
    static constexpr char MAGIC[8] = {'Q', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};
    static constexpr uint16_t FORMAT_VERSION = 1;
    // A run's frames: a bot's sticks move every frame (about 1 KiB a second
    // at 60 frames), a player's mouse adds its moves (a few KiB a second), so
    // this holds a few hours of play.
    static constexpr size_t MAX_FRAME_BYTES = 32u << 20;
    static constexpr size_t MAX_FILE_BYTES = MAX_FRAME_BYTES + (1u << 16);
    static constexpr size_t MAX_HEADER_BYTES = 512;

    struct Decoded {
        std::optional<Replay> replay;
        std::string error; // set when replay is empty
    };

    // Empty when the header does not fit the format (a version string too long,
    // frames over MAX_FRAME_BYTES).
    static std::optional<std::string> Encode(const ReplayHeader& header, std::string_view frames);
    static Decoded Decode(std::string_view bytes);
    // Reads at most MAX_FILE_BYTES and one more, to tell a file that is too large.
    static Decoded Read(const std::string& path);
};

} // namespace Quillfen::Replay

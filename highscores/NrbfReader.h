#pragma once

#include "highscores/HighScoreManager.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace General::Score {

// Decodes the high-score file: one binary object-graph stream ([MS-NRBF])
// whose root is a high-score list holding a generic list of entries.
//
// Any valid encoding of that graph is accepted, not only the one our writer
// emits: ids of any value and sign, references to objects that come later in
// the stream, dates given as references to earlier strings, entries as
// class-with-id records, runs of nulls in the array's spare slots, member
// types given or left out, library records anywhere, any library name.
// Everything else is unreadable and gives none.
//
// The bytes come from outside, so the decoder trusts nothing: every read is
// checked against the end, every length against the bytes that remain and a
// fixed cap, nested records against a depth limit, and the array's slots are
// kept sparse, so a run of two billion nulls costs nothing. Object ids must be
// unique; a reference cycle cannot decode, because every level of the graph
// must be an object of a different class.
//
// Dates may be references to one string, so the text a stream decodes to can
// be far larger than the stream. Only the entries kept get their date copied,
// and a read whose kept dates would add up to more than
// MAX_DATE_BYTES_PER_STREAM_BYTE times the stream's size is refused. The
// game keeps ten entries, which never comes near that.
class NrbfReader {
public:
    static constexpr int MAX_DEPTH = 16;
    static constexpr int32_t MAX_MEMBERS = 64;
    static constexpr int32_t MAX_STRING_BYTES = 1 << 16;
    static constexpr int32_t MAX_ARRAY_LENGTH = 1 << 20;

    struct Contents {
        HighScoreManager::HighScoreList List;
        // Slots of the stored array (entries and spare ones).
        int32_t Capacity = 0;
        int32_t Version = 0;
    };

    static constexpr size_t MAX_DATE_BYTES_PER_STREAM_BYTE = 16;
    static constexpr size_t KEEP_ALL = static_cast<size_t>(-1);

    // keep: at most this many entries, those of the highest scores (of equal
    // scores the earlier), in the order the stream holds them. Every entry is
    // checked all the same; an invalid one makes the whole stream unreadable.
    static std::optional<Contents> Decode(std::string_view bytes, size_t keep = KEEP_ALL);
    static std::optional<HighScoreManager::HighScoreList> Read(std::string_view bytes,
                                                               size_t keep = KEEP_ALL);
};

} // namespace General::Score

#pragma once

#include "highscores/HighScoreManager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace General::Score {

// Writes a high-score list as the one stream the high-score file holds, record
// for record as .NET's BinaryFormatter writes the same list: header, game
// library, the list object, the generic list, its entry array, one entry per
// array slot (spare slots as empty entries), message end.
//
// Ids follow the formatter's own numbering so that the bytes match it: 1 for
// the list object, 2 for the library, 3 for the generic list, 4 for the array,
// then one running counter from 5 on, of which each entry takes the negated
// next value (entries are never referenced) and each date string the next one.
class NrbfWriter {
public:
    static constexpr const char* DEFAULT_LIBRARY_NAME = "Quillfen";

    struct Options {
        // The code library name recorded in the stream (the version, culture and
        // key suffix is added).
        std::string LibraryName = DEFAULT_LIBRARY_NAME;
        // Array slots; none (or fewer than the entries) gives the capacity the
        // game's list has after growing one entry at a time.
        std::optional<int32_t> Capacity;
        // The list's change counter; readers ignore it.
        int32_t Version = 0;
    };

    static std::string Write(const HighScoreManager::HighScoreList& list, const Options& options);
    static std::string Write(const HighScoreManager::HighScoreList& list) { return Write(list, Options{}); }

    // 0 for no entries, otherwise 4 doubled until the entries fit.
    static int32_t GrowthCapacity(size_t count);
};

} // namespace General::Score

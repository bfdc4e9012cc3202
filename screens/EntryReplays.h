#pragma once

#include "highscores/HighScoreManager.h"

#include <vector>

namespace Quillfen {

// The replays of the high-score table's entries, as the board sees them: which
// entries can be watched, and a request to watch one. Whoever can play replays
// serves it; without a server (the browser, the tests of the screens alone)
// the board offers no watching.
class EntryReplays {
public:
    using Table = std::vector<General::Score::HighScoreManager::HighScore>;

    virtual ~EntryReplays() = default;
    // The entry at `index` of the table (best first) has a replay to watch.
    virtual bool CanWatch(const Table& table, int index) const = 0;
    // Asks for the entry's replay: the menu is left for it and opens again on the board.
    virtual void Watch(const Table& table, int index) = 0;

    static EntryReplays* Served() { return _served; }
    // None stops serving.
    static void Serve(EntryReplays* server) { _served = server; }

private:
    static inline EntryReplays* _served = nullptr;
};

} // namespace Quillfen

#pragma once

#include "screens/EntryReplays.h"

#include <optional>
#include <string>

namespace Quillfen::Replay {

// The board's replays on this machine: an entry can be watched when its file
// is in the replays folder of the data folder. A request to watch is kept
// until the app takes it, ends the menu's world and plays the file.
class BoardReplays : public EntryReplays {
public:
    explicit BoardReplays(std::string dataFolder);

    bool CanWatch(const Table& table, int index) const override;
    void Watch(const Table& table, int index) override;

    struct Request {
        std::string path;
        // Shown as the menu's demo: any input ends it, and the menu opens as usual.
        bool demo = false;
    };
    // The replay asked for, once.
    std::optional<Request> TakeRequest();
    bool HasRequest() const { return _request.has_value(); }

    // The replay of the best entry of the stored table that has one; none
    // when no entry has.
    std::optional<std::string> Best() const;
    // Asks for the best entry's replay as a demo; false when there is none.
    bool WatchBestAsDemo();

private:
    std::string PathOf(const Table& table, int index) const;

    std::string _dataFolder;
    std::optional<Request> _request;
};

} // namespace Quillfen::Replay

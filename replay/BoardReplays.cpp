/*
 * Finds the replay file belonging to a table entry and holds at most one pending request to play
 * it. The checks and both ways of asking go through PathOf, where an empty string means there is
 * nothing to watch. TakeRequest hands the request over and clears it.
 */
#include "replay/BoardReplays.h"

#include "replay/ReplayBoard.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Quillfen::Replay {

BoardReplays::BoardReplays(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}

std::string BoardReplays::PathOf(const Table& table, int index) const {
    if (_dataFolder.empty() || index < 0 || index >= static_cast<int>(table.size())) return "";
    // Names are worked out from the whole table and matched to entries by index.
    const std::vector<std::string> names = ReplayBoard::NamesOf(table);
    const std::filesystem::path path =
        std::filesystem::path(ReplayBoard::FolderOf(_dataFolder)) / names[static_cast<size_t>(index)];
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : "";
}

bool BoardReplays::CanWatch(const Table& table, int index) const { return !PathOf(table, index).empty(); }

void BoardReplays::Watch(const Table& table, int index) {
    // A newer request replaces one not yet taken; an entry without a file leaves it alone.
    if (std::string path = PathOf(table, index); !path.empty()) _request = Request{std::move(path), false};
}

bool BoardReplays::WatchBestAsDemo() {
    std::optional<std::string> best = Best();
    if (best) _request = Request{std::move(*best), true};
    return best.has_value();
}

std::optional<BoardReplays::Request> BoardReplays::TakeRequest() {
    std::optional<Request> request = std::move(_request);
    // A moved-from optional still holds a value, so without this HasRequest would stay true.
    _request.reset();
    return request;
}

std::optional<std::string> BoardReplays::Best() const {
    std::optional<Table> table = ReplayBoard::StoredTable(_dataFolder);
    if (!table) return std::nullopt;
    // Stable, so equal scores keep their stored order.
    std::stable_sort(table->begin(), table->end(),
                     [](const auto& a, const auto& b) { return a.Score > b.Score; });
    for (int i = 0; i < static_cast<int>(table->size()); ++i)
        if (std::string path = PathOf(*table, i); !path.empty()) return path;
    return std::nullopt;
}

} // namespace Quillfen::Replay

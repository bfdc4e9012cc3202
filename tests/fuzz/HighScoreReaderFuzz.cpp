// Feeds arbitrary bytes to the high-score file reader. Besides the sanitizers'
// checks, whatever decodes must survive a write and a second read unchanged,
// and the ten entries the game keeps must be the best ten of the whole stream.
#include "highscores/NrbfReader.h"
#include "highscores/NrbfWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

using General::Score::HighScoreManager;
using General::Score::NrbfReader;
using General::Score::NrbfWriter;

constexpr size_t TABLE = 10;

void CheckRoundTrip(const NrbfReader::Contents& decoded) {
    NrbfWriter::Options options;
    options.Capacity = decoded.Capacity;
    options.Version = decoded.Version;
    const auto again = NrbfReader::Decode(NrbfWriter::Write(decoded.List, options));
    if (!again || again->List != decoded.List || again->Capacity != decoded.Capacity ||
        again->Version != decoded.Version)
        std::abort();
}

// A stable sort by score and a cut, put back in the stream's order.
HighScoreManager::HighScoreList BestOf(const HighScoreManager::HighScoreList& list, size_t count) {
    std::vector<size_t> order(list.Scores.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return list.Scores[a].Score > list.Scores[b].Score; });
    order.resize(std::min(count, order.size()));
    std::sort(order.begin(), order.end());
    HighScoreManager::HighScoreList best;
    for (size_t i : order) best.Scores.push_back(list.Scores[i]);
    return best;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto table = NrbfReader::Decode(bytes, TABLE);
    const auto decoded = NrbfReader::Decode(bytes);
    if (decoded) {
        if (!table || table->List != BestOf(decoded->List, TABLE)) std::abort();
        CheckRoundTrip(*decoded);
    }
    if (table) CheckRoundTrip(*table);
    return 0;
}

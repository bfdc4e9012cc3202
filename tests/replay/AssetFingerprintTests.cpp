// A replay plays only with the tuning it was recorded with; the balance run's
// targets are no tuning, so changing them keeps every replay playable.

#include "replay/AssetFingerprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Quillfen::Replay::AssetFingerprint;

TEST(AssetFingerprint, TuningChangesItAndTheBalanceTargetsDoNot) {
    const fs::path folder = fs::temp_directory_path() / ("quillfen-fingerprint-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "GameParamsInfo.json") << R"({"a": 1})";
    std::ofstream(folder / "DifficultyTargets.json") << R"({"targets": []})";
    const uint64_t first = AssetFingerprint::Of(folder.string());

    std::ofstream(folder / "DifficultyTargets.json") << R"({"targets": [{"measure": "median_game_seconds"}]})";
    EXPECT_EQ(AssetFingerprint::Of(folder.string()), first) << "targets are read by no game";
    std::ofstream(folder / "GameParamsInfo.json") << R"({"a": 2})";
    EXPECT_NE(AssetFingerprint::Of(folder.string()), first) << "the difficulty table is tuning";
    fs::remove_all(folder);
}

} // namespace

/*
 * Holds two tuning files against the difficulty table already in memory and throws at the first
 * difference. Require takes the level count from the table, then has the spawn delays checked and
 * after them the score levels. Each check loads its file, compares the number of entries and only
 * then the values, because the loops index the copied list up to the table's level count. A small
 * helper keeps the file's path and the list's name and words both kinds of error.
 */
#include "content/assets/DifficultyCopies.h"

#include "content/assets/AssetFields.h"
#include "content/assets/GameParamsInfoAsset.h"
#include "content/assets/ScoreParamsInfoAsset.h"
#include "content/assets/SpawnParamsInfoAsset.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>

namespace Quillfen::Content {

namespace {

// Names the copy's file and field and the table's value, as the table's file has it.
class Copy {
public:
    Copy(const std::string& assetFolder, const char* file, const char* table)
        : _path((std::filesystem::path(assetFolder) / file).string()), _table(table) {}

    void RequireLength(size_t length, size_t levels) const {
        if (length == levels) return;
        throw Engine::AssetError(_path + ": field '" + _table + "': expected " + std::to_string(levels) +
                                 " entries, one for each difficulty level of " +
                                 GameParamsInfoAsset::FILE_NAME + ", found " + std::to_string(length));
    }
    // Floats are compared exactly, with no tolerance, so both files must give numbers that parse
    // to the same float. An empty `field` also drops the dot: level 2 reads
    // "scoreMultiplierLevels[2]", but with "greenDelay" it reads "spawnParameters[2].greenDelay".
    void RequireSame(size_t level, const char* field, float copied, float inTable) const {
        if (copied == inTable) return;
        const std::string entry = _table + "[" + std::to_string(level) + "]";
        throw Engine::AssetError(_path + ": field '" + entry + (*field ? "." : "") + field + "': expected " +
                                 NumberText(inTable) + " as in " + GameParamsInfoAsset::FILE_NAME + ", found " +
                                 NumberText(copied));
    }

private:
    std::string _path;
    std::string _table;
};

void RequireSpawnDelays(const std::string& assetFolder, const GameParamsInfo& table, size_t levels) {
    const SpawnParamsInfo copied = SpawnParamsInfoAsset::Load(assetFolder);
    const Copy copy(assetFolder, SpawnParamsInfoAsset::FILE_NAME, "spawnParameters");
    copy.RequireLength(copied.AllSpawnParameters().size(), levels);
    for (size_t level = 0; level < levels; ++level) {
        const SpawnParamsInfo::SpawnParameters& delays = copied.AllSpawnParameters()[level];
        // The table's record is another type than the copy's and has yellow and red delays too, so
        // the four shared colours are compared one by one.
        const SpawnParameters inTable = table.GetDifficultyParams(static_cast<int>(level)).SpawnParameter;
        copy.RequireSame(level, "greenDelay", delays.GreenDelay, inTable.GreenDelay);
        copy.RequireSame(level, "purpleDelay", delays.PurpleDelay, inTable.PurpleDelay);
        copy.RequireSame(level, "blueDelay", delays.BlueDelay, inTable.BlueDelay);
        copy.RequireSame(level, "whiteDelay", delays.WhiteDelay, inTable.WhiteDelay);
    }
}

void RequireScoreLevels(const std::string& assetFolder, const GameParamsInfo& table, size_t levels) {
    const ScoreParamsInfo copied = ScoreParamsInfoAsset::Load(assetFolder);
    const Copy copy(assetFolder, ScoreParamsInfoAsset::FILE_NAME, "scoreMultiplierLevels");
    copy.RequireLength(copied.ScoreMultiplierLevels().size(), levels);
    // Entries here are plain numbers, hence the empty field name.
    for (size_t level = 0; level < levels; ++level)
        copy.RequireSame(level, "", copied.ScoreMultiplierLevels()[level],
                         table.GetDifficultyParams(static_cast<int>(level)).ScoreMultiplierLevel);
}

} // namespace

void DifficultyCopies::Require(const std::string& assetFolder, const GameParamsInfo& table) {
    // The table gives its last index, not its size: a last index of 3 means 4 levels.
    const auto levels = static_cast<size_t>(table.MaxDifficultyIndex() + 1);
    RequireSpawnDelays(assetFolder, table, levels);
    RequireScoreLevels(assetFolder, table, levels);
}

} // namespace Quillfen::Content

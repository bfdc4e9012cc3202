#include "content/assets/GameParamsInfoAsset.h"

#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

void ReadNonNegative(AssetObject& asset, const char* key, float& field, const char* expected) {
    asset.Read(key, field);
    if (field < 0.0f) asset.Fail(key, expected, field);
}

// A level is a row of the table: each of its four fields must be there. Inside
// the spawn delays an absent colour keeps 0, which keeps that colour's delay.
DifficultyParams ReadDifficulty(AssetObject& record) {
    for (const char* key : {"scoreMultiplierLevel", "timeScaleDurationMultiplierLevel",
                            "spikesRequiredForShield", "spawnParameter"})
        if (!record.Has(key)) record.FailMissing(key, "every field of a difficulty record");
    DifficultyParams params;
    ReadNonNegative(record, "scoreMultiplierLevel", params.ScoreMultiplierLevel,
                    "a score level of 0 or more");
    ReadNonNegative(record, "timeScaleDurationMultiplierLevel", params.TimeScaleDurationMultiplierLevel,
                    "a factor of 0 or more");
    record.Read("spikesRequiredForShield", params.SpikesRequiredForShield);
    if (!(params.SpikesRequiredForShield >= 1.0f))
        record.Fail("spikesRequiredForShield", "at least 1 spike kill", params.SpikesRequiredForShield);
    record.ReadObject("spawnParameter", [&](AssetObject& spawn) {
        const char* seconds = "0 or more seconds (0 keeps the colour's delay)";
        SpawnParameters& delays = params.SpawnParameter;
        ReadNonNegative(spawn, "greenDelay", delays.GreenDelay, seconds);
        ReadNonNegative(spawn, "purpleDelay", delays.PurpleDelay, seconds);
        ReadNonNegative(spawn, "blueDelay", delays.BlueDelay, seconds);
        ReadNonNegative(spawn, "yellowDelay", delays.YellowDelay, seconds);
        ReadNonNegative(spawn, "whiteDelay", delays.WhiteDelay, seconds);
        ReadNonNegative(spawn, "redDelay", delays.RedDelay, seconds);
    });
    return params;
}

} // namespace

GameParamsInfo GameParamsInfoAsset::Load(const std::string& assetFolder, int gunLevels) {
    return LoadFile((std::filesystem::path(assetFolder) / FILE_NAME).string(), gunLevels);
}

GameParamsInfo GameParamsInfoAsset::LoadFile(const std::string& path, int gunLevels) {
    nlohmann::json storage;
    AssetObject asset = AssetObject::LoadFile(path, storage);

    std::vector<DifficultyParams> table;
    asset.ReadObjects("difficultyParams",
                      [&](AssetObject& record) { table.push_back(ReadDifficulty(record)); });
    const std::string expected = "a difficulty record for each of the " + std::to_string(gunLevels) +
                                 " gun levels (and one more for the shield if wanted)";
    if (!asset.Has("difficultyParams")) asset.FailMissing("difficultyParams", expected);
    if (table.size() < static_cast<size_t>(gunLevels < 1 ? 1 : gunLevels))
        asset.Fail("difficultyParams", expected, nlohmann::json(nlohmann::json::array_t(table.size())));

    DifficultyParams tutorial;
    bool hasTutorial = false;
    asset.ReadObject("tutorialDifficultyParams", [&](AssetObject& record) {
        tutorial = ReadDifficulty(record);
        hasTutorial = true;
    });
    if (!hasTutorial) asset.FailMissing("tutorialDifficultyParams", "the difficulty record of the tutorial");

    float bulletTime = GameParamsInfo::DEFAULT_BULLET_TIME_SCORE_MULTIPLIER;
    float activeShield = GameParamsInfo::DEFAULT_ACTIVE_SHIELD_SCORE_MULTIPLIER;
    ReadNonNegative(asset, "bulletTimeScoreMultiplier", bulletTime, "a multiplier of 0 or more");
    ReadNonNegative(asset, "activeShieldScoreMultiplier", activeShield, "a multiplier of 0 or more");
    asset.Finish();
    return GameParamsInfo(std::move(table), tutorial, bulletTime, activeShield);
}

} // namespace Quillfen::Content

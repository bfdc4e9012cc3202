/*
 * Loads the difficulty table, the tutorial's record and two score multipliers, then hands them to
 * GameParamsInfo in a single constructor call. Rows and tutorial go through ReadDifficulty, so
 * both obey the same rules. The table, the tutorial record and the four fields of a record are
 * mandatory, and their absence is reported apart from a bad value. Only the multipliers and the
 * single spawn delays may be left out.
 */
#include "content/assets/GameParamsInfoAsset.h"

#include "content/assets/AssetFields.h"
#include "platform/assets/AssetObject.h"

#include <filesystem>
#include <vector>

namespace Quillfen::Content {

namespace {

using Engine::AssetObject;

// A level is a row of the table: each of its four fields must be there. Inside
// the spawn delays an absent colour keeps 0, which keeps that colour's delay.
DifficultyParams ReadDifficulty(AssetObject& record) {
    // Presence is settled before a value is read, so a record with one field missing and another
    // out of range reports the missing one.
    for (const char* key : {"scoreMultiplierLevel", "timeScaleDurationMultiplierLevel",
                            "spikesRequiredForShield", "spawnParameter"})
        if (!record.Has(key)) record.FailMissing(key, "every field of a difficulty record");
    DifficultyParams params;
    ReadAtLeast(record, "scoreMultiplierLevel", params.ScoreMultiplierLevel, 0.0f,
                "a score level of 0 or more");
    ReadAtLeast(record, "timeScaleDurationMultiplierLevel", params.TimeScaleDurationMultiplierLevel, 0.0f,
                "a factor of 0 or more");
    record.Read("spikesRequiredForShield", params.SpikesRequiredForShield);
    // Negated so that NaN would fail as well; 1 passes and 0.5 is refused.
    if (!(params.SpikesRequiredForShield >= 1.0f))
        record.Fail("spikesRequiredForShield", "at least 1 spike kill", params.SpikesRequiredForShield);
    record.ReadObject("spawnParameter", [&](AssetObject& spawn) {
        const char* seconds = "0 or more seconds (0 keeps the colour's delay)";
        // The "spawnParameter" object must be there, but its contents may be partial: {
        // "greenDelay": 2.5 } sets one delay and leaves the others at 0.
        SpawnParameters& delays = params.SpawnParameter;
        ReadAtLeast(spawn, "greenDelay", delays.GreenDelay, 0.0f, seconds);
        ReadAtLeast(spawn, "purpleDelay", delays.PurpleDelay, 0.0f, seconds);
        ReadAtLeast(spawn, "blueDelay", delays.BlueDelay, 0.0f, seconds);
        ReadAtLeast(spawn, "yellowDelay", delays.YellowDelay, 0.0f, seconds);
        ReadAtLeast(spawn, "whiteDelay", delays.WhiteDelay, 0.0f, seconds);
        ReadAtLeast(spawn, "redDelay", delays.RedDelay, 0.0f, seconds);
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
    // Has to come before the size check, which would otherwise report an absent table as a list
    // with no entries.
    if (!asset.Has("difficultyParams")) asset.FailMissing("difficultyParams", expected);
    // At least one record is needed even for a gunLevels of 0 or less, and the clamp keeps a
    // negative number from turning into a huge size_t. For 3 gun levels, 2 records fail while 3 or
    // 4 pass; there is no upper limit.
    if (table.size() < static_cast<size_t>(gunLevels < 1 ? 1 : gunLevels))
        asset.Fail("difficultyParams", expected, ListOf(table.size()));

    DifficultyParams tutorial;
    // A record holding defaults looks the same as one that was read, so the callback sets a flag
    // to show that it ran.
    bool hasTutorial = false;
    asset.ReadObject("tutorialDifficultyParams", [&](AssetObject& record) {
        tutorial = ReadDifficulty(record);
        hasTutorial = true;
    });
    if (!hasTutorial) asset.FailMissing("tutorialDifficultyParams", "the difficulty record of the tutorial");

    // Start from the defaults, which remain when the keys are absent, because the values reach
    // GameParamsInfo only through its constructor.
    float bulletTime = GameParamsInfo::DEFAULT_BULLET_TIME_SCORE_MULTIPLIER;
    float activeShield = GameParamsInfo::DEFAULT_ACTIVE_SHIELD_SCORE_MULTIPLIER;
    ReadAtLeast(asset, "bulletTimeScoreMultiplier", bulletTime, 0.0f, "a multiplier of 0 or more");
    ReadAtLeast(asset, "activeShieldScoreMultiplier", activeShield, 0.0f, "a multiplier of 0 or more");
    asset.Finish();
    return GameParamsInfo(std::move(table), tutorial, bulletTime, activeShield);
}

} // namespace Quillfen::Content

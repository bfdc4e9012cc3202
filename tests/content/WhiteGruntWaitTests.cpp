// Every change of difficulty starts each spawner's wait again, and the shield's
// rise and fall are changes of difficulty. A white grunt whose wait is longer
// than the stretch between two of them never comes, and the craft never gets
// its next gun. These tests hold the shipped tuning to the stretches that
// assets/DIFFICULTY.md works out.

#include "content/GameLayers.h"
#include "content/assets/CharacterInfoAsset.h"
#include "content/assets/GameParamsInfoAsset.h"
#include "platform/physics/PhysicsLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Quillfen::DifficultyParams;

// The most spikes the bot, which fights like a good player, shoots off in one
// second of game time over a stretch of play (measured on seeds 1 to 6 at
// every gun level and under the shield; see DIFFICULTY.md).
constexpr float FASTEST_SPIKE_PACE = 6.0f;

struct WhiteGruntWaitTest : ::testing::Test {
    const fs::path shipped = fs::path(QUILLFEN_SOURCE_DIR) / "assets";
    const Quillfen::GameParamsInfo table = Quillfen::Content::GameParamsInfoAsset::Load(shipped.string(), 5);
    const DifficultyParams shield = table.GetDifficultyParams(table.MaxDifficultyIndex());
    float shieldSeconds = 0.0f;

    // The craft's tuning names the physics layers its blasts reach.
    void SetUp() override {
        Quillfen::Content::GameLayers::Register();
        shieldSeconds = Quillfen::Content::CharacterInfoAsset::Load(shipped.string()).SpikesDuration;
    }
    void TearDown() override { Engine::PhysicsLayers::Reset(); }

    // The spikes shot off under a shield count towards the next one; a shield
    // that reaches its own requirement is raised again and counts from 0.
    float MostSpikesCarriedOverAShield() const {
        return std::min(FASTEST_SPIKE_PACE * shieldSeconds, shield.SpikesRequiredForShield - 1.0f);
    }
    // From a shield's fall at `level` to the soonest the next can be earned.
    float ShortestStretchWithoutShield(int level) const {
        const float spikesStillToShoot =
            table.GetDifficultyParams(level).SpikesRequiredForShield - MostSpikesCarriedOverAShield();
        return spikesStillToShoot / FASTEST_SPIKE_PACE;
    }
};

// The stretch a white grunt's wait has to fit in, at each level a white grunt
// climbs from. At the top a white grunt brings a shield rather than a gun, and
// so does a spike count: either keeps the craft there. Below the top no white
// grunt re-arms a shield, so one lasts its time at most before it falls.
TEST_F(WhiteGruntWaitTest, AWhiteGruntComesBeforeTheNextChangeOfDifficultyCanRestartItsWait) {
    struct Case {
        std::string when;
        DifficultyParams params;
        float stretch;
    };
    std::vector<Case> cases{{"under the shield, before it falls", shield, shieldSeconds}};
    for (int level = 0; level < table.MaxDifficultyIndex() - 1; ++level)
        cases.push_back({"at gun level " + std::to_string(level) + ", before the next shield can be earned",
                         table.GetDifficultyParams(level), ShortestStretchWithoutShield(level)});
    for (const Case& c : cases)
        EXPECT_LT(c.params.SpawnParameter.WhiteDelay, c.stretch)
            << c.when << ": a wait of " << c.params.SpawnParameter.WhiteDelay << " s in a stretch of " << c.stretch
            << " s (" << c.params.SpikesRequiredForShield << " spikes for the next shield)";
}

// The top level's count is at least the shield's own, so what a shield leaves
// over never raises the next one on its fall: the top keeps stretches without it.
TEST_F(WhiteGruntWaitTest, AtTheTopTheNextShieldIsNeverEarnedAlreadyWhenOneFalls) {
    const DifficultyParams top = table.GetDifficultyParams(table.MaxDifficultyIndex() - 1);
    EXPECT_GE(top.SpikesRequiredForShield, shield.SpikesRequiredForShield);
}

} // namespace

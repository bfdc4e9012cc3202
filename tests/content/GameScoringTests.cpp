// The game scene's scoring as the scene builds it: the game manager's kills
// are counted on the score label the canvas shows.

#include "content/GameBoot.h"
#include "game/GameManager.h"
#include "game/GameScoreManager.h"
#include "game/ScoreManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "support/GameFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Testing::Display::FRAME;

TEST(GameScoring, AKillInTheGameSceneCountsUpOnTheScoreLabelTheCanvasShows) {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game(host, {.seed = 6, .mute = true, .firstScene = "Game"});
    // The scene is found through its live objects below, so it gets ten frames to come up before
    // the manager is asked for.
    for (int i = 0; i < 10; ++i) game.Tick(FRAME);
    Quillfen::GameManager* manager = Quillfen::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    Quillfen::GameScoreManager* scoring = nullptr;
    std::vector<General::Score::ScoreManager*> labels;
    for (Engine::SceneObject* root : game.World().ActiveScene().roots) {
        if (auto* found = root->GetComponent<Quillfen::GameScoreManager>()) scoring = found;
        std::vector<General::Score::ScoreManager*> below;
        root->GetComponentsInChildren(below, true);
        // A score manager counts as a label only if its own object also carries the text that
        // shows it; others under the same root are left out.
        for (General::Score::ScoreManager* label : below)
            if (label->Object().GetComponent<Engine::TextLabel>()) labels.push_back(label);
    }
    ASSERT_NE(scoring, nullptr);
    ASSERT_EQ(labels.size(), 1u) << "one score label on the canvas";

    // Copied before the kill, so the expected score rests on the multiplier in force when the
    // grunt died.
    const float level = manager->CurrentDifficultyParams().ScoreMultiplierLevel;
    ASSERT_GT(level, 0.0f);
    // The first argument is the worth that the multiplier scales. With a level of 1.5, 25 becomes
    // 37.5 and the score must round up to 38.
    manager->OnGruntKilled(25.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0);
    // The displayed number climbs over several frames, so the label's text is compared after sixty
    // of them.
    for (int i = 0; i < 60; ++i) game.Tick(FRAME);
    EXPECT_EQ(scoring->Score(), static_cast<int>(std::ceil(25.0f * level)));
    EXPECT_EQ(labels.front()->Score(), scoring->Score()) << "the scoring counts on the canvas label";
    EXPECT_EQ(labels.front()->ScoreText(), scoring->Score()) << "which has counted up to it";
}

} // namespace

/*
 * Checks how CanvasFade shows and hides a block of interface: the alpha of its group, the
 * switching of its components and particles, and the requests that arrive while it is busy. Each
 * test builds a Block, lets its start-up pass settle where that matters, calls Show and steps the
 * world by frames. Hiding fades first and switches the contents off afterwards; showing switches
 * them on first and then fades. A request made during a fade may have to wait for its end, so the
 * tests follow the recorded visibility events as well as the final state.
 */
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "screens/CanvasFade.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <vector>

using General::Animation::CanvasFade;

namespace {

// A block of interface: a panel with a caption, a button, a nested banner
// block with sparks of its own, and a glow effect directly below the block.
struct Block {
    // The world owns the scene that the raw pointers below refer to, so they are good only as long
    // as this Block.
    Testing::TestWorld test;
    Engine::UiGroup* group = nullptr;
    std::vector<Engine::UiBehaviour*> contents; // the block's own UI components, in tree order
    Engine::UiImage* bannerImage = nullptr;
    Engine::ParticleEffect* sparks = nullptr;
    Engine::ParticleEffect* glow = nullptr;
    CanvasFade* banner = nullptr;
    CanvasFade* fade = nullptr;
    // One entry for each OnSetVisible event, in order, so a full show and hide reads {true, false}
    // and a request that changes nothing adds no entry.
    std::vector<bool> shownEvents;

    explicit Block(bool shown, CanvasFade::Settings settings = {}) {
        Engine::SceneObject* root = test.Create("Block");
        group = root->AddComponent<Engine::UiGroup>();
        group->SetBlocksPointer(shown);
        // Alpha and pointer blocking are set together, before the fade is added, so that it finds
        // the group consistently shown or hidden.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        Engine::SceneObject* panel = test.Create("Panel", &root->GetTransform());
        contents.push_back(panel->AddComponent<Engine::UiImage>());
        contents.push_back(test.Create("Caption", &panel->GetTransform())->AddComponent<Engine::TextLabel>());
        Engine::SceneObject* button = test.Create("Button", &root->GetTransform());
        contents.push_back(button->AddComponent<Engine::UiImage>());
        contents.push_back(button->AddComponent<Engine::Button>());

        Engine::SceneObject* nested = test.Create("Banner", &root->GetTransform());
        // This makes the nested block start as a shown one, whatever the outer block does.
        nested->AddComponent<Engine::UiGroup>()->SetBlocksPointer(true);
        bannerImage = nested->AddComponent<Engine::UiImage>();
        sparks = test.Create("Sparks", &nested->GetTransform())->AddComponent<Engine::ParticleEffect>();
        banner = nested->AddComponent<CanvasFade>();
        glow = test.Create("Glow", &root->GetTransform())->AddComponent<Engine::ParticleEffect>();

        // The fade comes last because a hidden block loses its first component while it is being
        // made, so the contents must already be in the tree.
        fade = root->AddComponent<CanvasFade>(settings);
        // The handler captures this, so a Block must stay where it was constructed.
        fade->OnSetVisible.Subscribe([this](bool visible) { shownEvents.push_back(visible); });
    }

    // The full count is four: the panel's image, the caption, the button's image and the button
    // itself. The banner's image is left out on purpose.
    int EnabledContents() const {
        int count = 0;
        for (const Engine::UiBehaviour* b : contents) count += b->Enabled() ? 1 : 0;
        return count;
    }
    bool ParticlesActive() const { return sparks->Object().ActiveSelf() && glow->Object().ActiveSelf(); }
    // This is not the negation of ParticlesActive: with one effect on and the other off, both
    // return false.
    bool ParticlesInactive() const { return !sparks->Object().ActiveSelf() && !glow->Object().ActiveSelf(); }
    // Returns at once when nothing is running, and stops silently at the limit, so it is the
    // expectations after it that catch a block which never settles.
    void RunUntilSettled(int limit = 400) {
        for (int i = 0; i < limit && (fade->IsOptimizing() || fade->IsAnimating()); ++i) test.RunFrames(1);
    }
    // Frames until the running fade completes.
    int FramesToSettle(int limit = 400) {
        int frames = 0;
        // Both the switching pass and the fade are counted; a result equal to the limit means the
        // block may not have settled.
        while (frames < limit && (fade->IsOptimizing() || fade->IsAnimating())) {
            test.RunFrames(1);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(CanvasFade, AHiddenBlockSwitchesItsContentsOffOnePerFrameThenItsParticles) {
    Block block(false);
    EXPECT_FALSE(block.fade->IsVisible());
    EXPECT_FALSE(block.group->Interactable()) << "no key or gamepad reaches a hidden block's buttons";
    EXPECT_TRUE(block.fade->IsOptimizing());
    EXPECT_EQ(block.EnabledContents(), 3) << "the first one goes in the frame the block is made";
    // One component went during construction, so the next three frames leave 2, 1 and 0.
    for (int off = 2; off <= 4; ++off) {
        block.test.RunFrames(1);
        EXPECT_EQ(block.EnabledContents(), 4 - off);
    }
    EXPECT_TRUE(block.ParticlesActive()) << "particles come after the UI components";
    block.RunUntilSettled();
    EXPECT_TRUE(block.ParticlesInactive());
    EXPECT_FALSE(block.fade->IsOptimizing());
    // The nested block is its own: its image stays on, though its sparks are in the parent's care.
    EXPECT_TRUE(block.bannerImage->Enabled());
    EXPECT_TRUE(block.banner->IsVisible());
    EXPECT_TRUE(block.shownEvents.empty());
}

TEST(CanvasFade, AShownBlockStartsVisibleWithEverythingOn) {
    Block block(true);
    EXPECT_TRUE(block.fade->IsVisible());
    block.RunUntilSettled();
    EXPECT_EQ(block.EnabledContents(), 4);
    EXPECT_TRUE(block.ParticlesActive());
    EXPECT_EQ(block.group->Alpha(), 1.0f);
}

// The rest state is tried both ways, and two seconds are run afterwards to show that no fade was
// merely postponed.
TEST(CanvasFade, ShowingTheStateItRestsInChangesNothing) {
    for (bool shown : {true, false}) {
        Block block(shown);
        block.RunUntilSettled();
        block.fade->Show(shown, 1.0f);
        EXPECT_FALSE(block.fade->IsAnimating()) << shown;
        EXPECT_FALSE(block.fade->IsOptimizing()) << shown;
        block.test.RunFor(2.0f);
        EXPECT_EQ(block.fade->IsVisible(), shown);
        EXPECT_EQ(block.group->BlocksPointer(), shown);
        EXPECT_EQ(block.group->Alpha(), shown ? 1.0f : 0.0f);
        EXPECT_TRUE(block.shownEvents.empty()) << shown;
    }
}

TEST(CanvasFade, AFadeOutLetsThePointerThroughAtOnceAndSwitchesOffWhenDone) {
    Block block(true);
    block.RunUntilSettled();
    block.fade->Show(false, 1.0f);
    EXPECT_FALSE(block.group->BlocksPointer());
    EXPECT_FALSE(block.group->Interactable());
    EXPECT_TRUE(block.fade->IsVisible()) << "settled only when the fade is over";
    // A one-second fade takes about 51 frames. Twenty-six of them reach alpha 0.5, which fits a
    // first frame at the starting value followed by 25 steps of 0.02.
    block.test.RunFrames(26);
    EXPECT_NEAR(block.group->Alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(block.EnabledContents(), 4);
    int frames = 0;
    // The event marks the end of the fade, and the cap keeps a missing event from hanging the
    // test.
    while (block.shownEvents.empty() && frames < 100) {
        block.test.RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 25, 1) << "a second in all";
    EXPECT_EQ(block.group->Alpha(), 0.0f) << "the last step lands on transparent";
    EXPECT_FALSE(block.fade->IsVisible());
    EXPECT_EQ(block.shownEvents, std::vector<bool>{false});
    EXPECT_TRUE(block.fade->IsOptimizing());
    block.RunUntilSettled();
    EXPECT_EQ(block.EnabledContents(), 0);
    EXPECT_TRUE(block.ParticlesInactive());
}

TEST(CanvasFade, AFadeInWaitsUntilEverythingIsBackOn) {
    Block block(false);
    block.RunUntilSettled();
    block.fade->Show(true, 1.0f);
    EXPECT_TRUE(block.group->BlocksPointer());
    EXPECT_TRUE(block.group->Interactable());
    // Alpha must stay at zero throughout the switch-on pass, or the block would appear with parts
    // still missing.
    while (block.fade->IsOptimizing()) {
        EXPECT_EQ(block.group->Alpha(), 0.0f);
        block.test.RunFrames(1);
    }
    EXPECT_EQ(block.EnabledContents(), 4);
    EXPECT_TRUE(block.ParticlesActive());
    // The range is wide since the frame in which the pass hands over to the fade may or may not
    // count as a fade frame; half of a second is about 26 frames.
    block.test.RunFrames(27);
    EXPECT_GT(block.group->Alpha(), 0.4f);
    EXPECT_LT(block.group->Alpha(), 0.6f);
    block.RunUntilSettled();
    EXPECT_EQ(block.group->Alpha(), 1.0f);
    EXPECT_TRUE(block.fade->IsVisible());
    EXPECT_EQ(block.shownEvents, std::vector<bool>{true});
}

TEST(CanvasFade, HidingDuringAFadeInWaitsForItThenFadesOutOverTheLaterDuration) {
    Block block(false);
    block.RunUntilSettled();
    block.fade->Show(true, 1.0f);
    // Twenty frames are past the switch-on pass but well short of the end of the one-second fade,
    // so the hide below arrives in mid-fade.
    block.test.RunFrames(20);
    block.fade->Show(false, 0.5f);
    EXPECT_TRUE(block.group->BlocksPointer()) << "the fade-in goes on";
    block.test.RunFrames(1);
    while (block.shownEvents.empty()) block.test.RunFrames(1);
    EXPECT_EQ(block.group->Alpha(), 1.0f);
    EXPECT_TRUE(block.fade->IsAnimating()) << "the deferred fade-out starts at once";
    EXPECT_FALSE(block.group->BlocksPointer());
    // Half a second is 25 steps plus the starting frame, hence 26. The other 8 allow for switching
    // off four components and two particle effects.
    EXPECT_NEAR(block.FramesToSettle(), 26 + 8, 1) << "0.5 s, then the switch-off pass";
    EXPECT_EQ(block.shownEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(block.group->Alpha(), 0.0f);
}

TEST(CanvasFade, ShowingDuringAFadeInStartsItAgainFromTransparent) {
    Block block(false);
    block.RunUntilSettled();
    block.fade->Show(true, 1.0f);
    while (block.fade->IsOptimizing()) block.test.RunFrames(1);
    // Thirty frames bring alpha above 0.4, so the value below 0.05 after the second Show can only
    // come from a restart.
    block.test.RunFrames(30);
    ASSERT_GT(block.group->Alpha(), 0.4f);
    block.fade->Show(true, 1.0f);
    EXPECT_TRUE(block.fade->IsOptimizing()) << "a new switch-on pass first";
    while (block.fade->IsOptimizing()) block.test.RunFrames(1);
    block.test.RunFrames(2);
    EXPECT_LT(block.group->Alpha(), 0.05f);
    block.RunUntilSettled();
    EXPECT_TRUE(block.fade->IsVisible());
    EXPECT_EQ(block.shownEvents, std::vector<bool>{true}) << "the replayed request finds it shown";
}

TEST(CanvasFade, OfTwoRequestsMadeDuringAFadeTheLaterIsReplayedFirst) {
    Block block(false);
    block.RunUntilSettled();
    block.fade->Show(true, 1.0f);
    block.test.RunFrames(20);
    block.fade->Show(false, 2.0f);
    // The two durations tell the requests apart: the half-second one ends after about 26 frames,
    // while the two-second one would need about 101, still within the loop's limit of 200.
    block.fade->Show(false, 0.5f);
    while (block.shownEvents.empty()) block.test.RunFrames(1);
    int frames = 0;
    while (block.shownEvents.size() < 2 && frames < 200) {
        block.test.RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 26, 1) << "the later request's half second";
    // The earlier one comes at the end of the next fade, and finds the block hidden already.
    block.test.RunFor(3.0f);
    EXPECT_EQ(block.shownEvents, (std::vector<bool>{true, false}));
    EXPECT_FALSE(block.fade->IsVisible());
}

TEST(CanvasFade, TheLastWordDuringAFadeDecidesWhereTheBlockEnds) {
    struct Case {
        const char* name;
        bool shownAtFirst;
        std::vector<std::pair<bool, float>> requests; // made 10 frames into the first fade
        bool shownAtLast;
    };
    const Case cases[] = {
        {"hide, then show during a fade-out", true, {{false, 0.25f}, {true, 0.5f}}, true},
        {"show, then hide during a fade-out", true, {{true, 0.5f}, {false, 0.25f}}, false},
        {"hide, then show during a fade-in", false, {{false, 0.5f}, {true, 0.5f}}, true},
        {"show, then hide during a fade-in", false, {{true, 0.5f}, {false, 0.5f}}, false},
    };
    for (const Case& c : cases) {
        Block block(c.shownAtFirst);
        block.RunUntilSettled();
        // The first fade leads away from the starting state, so the table covers requests made
        // during both directions.
        block.fade->Show(!c.shownAtFirst, 1.0f);
        block.test.RunFrames(10);
        for (const auto& [value, duration] : c.requests) block.fade->Show(value, duration);
        // Eight seconds outlast the first fade and both requests, of at most half a second each,
        // so a leftover request would have had time to change the result.
        block.test.RunFor(8.0f);
        EXPECT_EQ(block.fade->IsVisible(), c.shownAtLast) << c.name;
        EXPECT_EQ(block.group->Alpha(), c.shownAtLast ? 1.0f : 0.0f) << c.name;
    }
}

TEST(CanvasFade, TheReplayedRequestDecidesTheDurationOfTheNextFade) {
    Block block(true);
    block.RunUntilSettled();
    block.fade->Show(false, 1.0f);
    block.test.RunFrames(10);
    // The show has to wait, so the fade-out must complete and report false before the block turns
    // round.
    block.fade->Show(true, 0.5f);
    while (block.shownEvents.empty()) block.test.RunFrames(1);
    ASSERT_EQ(block.shownEvents, std::vector<bool>{false});
    // The switch-off pass and the fade-in's switch-on pass run side by side; then 0.5 s of fade.
    const int frames = block.FramesToSettle();
    // A fade that kept the first request's one second would take about 51 frames and miss this
    // range; the ten extra frames are for the switching passes.
    EXPECT_GE(frames, 26);
    EXPECT_LE(frames, 26 + 10);
    EXPECT_TRUE(block.fade->IsVisible());
    EXPECT_EQ(block.EnabledContents(), 4);
}

TEST(CanvasFade, RequestsMadeDuringTheStartUpPassAreNotReplayedLater) {
    // As the game screen does with the touch sticks: hidden in the scene, shown
    // at once, hidden at the end of the game; then they stay hidden.
    {
        Block block(false);
        // The start-up pass is still running here. Were this show kept for replay as well as
        // carried out, it would come back after the later hide and add a third event.
        block.fade->Show(true, 1.0f);
        block.RunUntilSettled();
        block.fade->Show(false, 0.3f);
        block.test.RunFor(5.0f);
        EXPECT_FALSE(block.fade->IsVisible());
        EXPECT_EQ(block.shownEvents, (std::vector<bool>{true, false}));
    }
    // And as with the reticle: hidden in the scene and hidden again at once, shown later.
    {
        Block block(false);
        // The same check for the opposite request: a hide kept from start-up would undo the later
        // show.
        block.fade->Show(false, 0.3f);
        block.RunUntilSettled();
        block.test.RunFor(1.0f);
        block.fade->Show(true, 0.5f);
        block.RunUntilSettled();
        block.test.RunFor(2.0f);
        EXPECT_TRUE(block.fade->IsVisible());
        EXPECT_EQ(block.group->Alpha(), 1.0f);
        EXPECT_EQ(block.shownEvents, std::vector<bool>{true});
    }
}

TEST(CanvasFade, WithoutOptimizationsNothingIsSwitchedAndFadesStartAtOnce) {
    Block block(false, {.frameCountForOptimization = 1, .applyOptimizations = false});
    EXPECT_FALSE(block.fade->IsOptimizing());
    block.test.RunFrames(10);
    EXPECT_EQ(block.EnabledContents(), 4);
    EXPECT_TRUE(block.ParticlesActive());
    block.fade->Show(true, 1.0f);
    EXPECT_FALSE(block.fade->IsOptimizing());
    EXPECT_TRUE(block.fade->IsAnimating());
    // No switching pass is added, so the count is that of the one-second fade alone: 50 steps and
    // the starting frame.
    EXPECT_NEAR(block.FramesToSettle(), 51, 1);
    block.fade->Show(false, 1.0f);
    block.RunUntilSettled();
    EXPECT_EQ(block.EnabledContents(), 4);
    EXPECT_TRUE(block.ParticlesActive());
}

TEST(CanvasFade, PacingSwitchesTheFirstAloneThenSeveralAFrame) {
    // With a pace of three, one component goes during construction and the other three in the next
    // frame, leaving 4 - 1 - 3 = 0.
    Block block(false, {.frameCountForOptimization = 3, .applyOptimizations = true});
    EXPECT_EQ(block.EnabledContents(), 3);
    block.test.RunFrames(1);
    EXPECT_EQ(block.EnabledContents(), 0) << "elements 1, 2 and 3 in the second frame";
}

TEST(CanvasFade, ABlockSwitchedOffDuringItsFadeInFadesInWhenItIsBack) {
    Block block(false);
    block.RunUntilSettled();
    block.fade->Show(true, 0.5f);
    // Two frames are too few for a pass of one element a frame to bring back four components and
    // two effects, so the block is switched off before its fade has begun.
    block.test.RunFrames(2);
    block.fade->Object().SetActive(false);
    block.test.RunFrames(5);
    EXPECT_FALSE(block.fade->IsOptimizing());
    // Show is not called again: the interrupted request has to survive the time the object is
    // inactive and run to its end from here.
    block.fade->Object().SetActive(true);
    block.RunUntilSettled();
    EXPECT_TRUE(block.fade->IsVisible());
    EXPECT_EQ(block.group->Alpha(), 1.0f);
    EXPECT_EQ(block.EnabledContents(), 4);
}

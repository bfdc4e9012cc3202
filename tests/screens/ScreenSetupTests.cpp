/*
 * Checks two components that do one job and then take themselves away. Each test adds the
 * component to a live test world, steps frames and looks at what remains: the render height and
 * window size in the first, the children's rectangles in the second. Engine::Ref handles are used
 * because they read as false once their target is gone.
 */
#include "platform/render/RenderWorld.h"
#include "platform/scene/Ref.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiTestSupport.h"
#include "screens/LayoutGroupDisabler.h"
#include "screens/ScreenResolutionForce.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenResolutionForce, SetsTheRenderHeightOnceAndRemovesItsObject) {
    struct Case {
        int width;
        int height;
        float forcedHeight;
        int renderHeight;
    };
    // The second case forces a height below the window's own: 1200 high, but rendered at 1080.
    const Case cases[] = {
        {2400, 1080, 1080.0f, 1080},
        {1920, 1200, 1080.0f, 1080},
        {1280, 720, 720.0f, 720},
        {1280, 720, 719.9f, 719}, // truncated, not rounded
    };
    for (const Case& c : cases) {
        Testing::TestWorld test;
        test.world.GetScreen().width = c.width;
        test.world.GetScreen().height = c.height;
        Engine::Ref<Engine::SceneObject> holder = test.Create("Resolution");
        holder->AddComponent<General::ScreenResolutionForce>(c.forcedHeight);
        test.RunFrames(1);
        EXPECT_EQ(Engine::RenderWorld::Of(test.world).RenderHeight(), c.renderHeight) << c.forcedHeight;
        EXPECT_FALSE(holder);
        // The window is the player's: its size is left alone.
        EXPECT_EQ(test.world.GetScreen().width, c.width);
        EXPECT_EQ(test.world.GetScreen().height, c.height);
    }
}

TEST(LayoutGroupDisabler, TheChildrenKeepTheFirstFramesArrangementAfterTheGroupIsGone) {
    Testing::UiWorld ui;
    Engine::RectLayout* panel = ui.Element("panel", {0, 0}, {1000, 600});
    panel->SetPivot({0, 0});
    Engine::Ref<Engine::LayoutGroup> group = panel->Object().AddComponent<Engine::LayoutGroup>();
    group->SetMode(Engine::LayoutKind::Row);
    group->SetSpacing({10, 0});
    Engine::RectLayout* first = ui.Element("first", {0.5f, 0.5f}, {100, 50}, &panel->GetTransform());
    Engine::RectLayout* second = ui.Element("second", {0.5f, 0.5f}, {200, 50}, &panel->GetTransform());
    Engine::Ref<General::UI::LayoutGroupDisabler> disabler =
        panel->Object().AddComponent<General::UI::LayoutGroupDisabler>(group.Get());

    ui.Frame();
    ASSERT_TRUE(group) << "the group arranges the children in the first frame";
    // A copy taken while the group still exists, so the last check compares with the old
    // arrangement.
    const Engine::UiRect placed = second->Rect();
    // The first child's width of 100 plus the row's spacing of 10.
    EXPECT_EQ(placed.x, first->Rect().x + 110);

    // The group has to last through one frame: removed sooner, it would never line the children
    // up.
    ui.Frame();
    EXPECT_FALSE(group);
    EXPECT_FALSE(disabler);
    // Growing a child would push its neighbour along if the group were still there.
    first->SetSizeDelta({400, 50});
    ui.Frame();
    EXPECT_EQ(second->Rect(), placed);
}

} // namespace

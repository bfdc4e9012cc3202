// Counts heap allocations while a menu is played with, after a warm-up: the
// pointer sweeping over buttons and clicking them, arrows moving the focus, a
// score label counting up every frame, a panel fading, a clock label
// switching between month names with accented letters, a layout group
// re-placing its children, and the frame prepared with the UI emitted into
// it. None of it may take from the heap. Its own program, because it replaces
// operator new.

#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace Engine;

// Both anchors are set to one point, so a caller describes an element by that point, a size and an
// offset. Further components are added through the returned layout's Object().
RectLayout* Element(Runtime& world, Transform& parent, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
    SceneObject* object = world.CreateObject("element", &parent);
    auto* layout = object->AddComponent<RectLayout>();
    layout->SetAnchors(anchor, anchor);
    layout->SetSizeDelta(size);
    layout->SetAnchoredPosition(offset);
    return layout;
}

// One builder serves pointer and key events alike, so button 1 is filled in for key events and
// moves too.
InputEvent Event(InputEventType type, Vector2 position = {}, Key key = Key::Unknown) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.button = 1;
    e.key = key;
    return e;
}

TEST(UiAllocations, NoHeapAllocationPerFrameAfterWarmUp) {
    std::string error;
    ASSERT_TRUE(FontLibrary::LoadDefaults(error)) << error;
    Runtime world;
    world.GetScreen() = Screen{1280, 720, 2560, 1440, false, true, {}};
    SceneObject* root = world.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    Transform& canvas = root->GetTransform();

    RectLayout* panel = Element(world, canvas, {0.5f, 0.5f}, {900, 800});
    panel->Object().AddComponent<UiImage>()->SetType(ImageType::Sliced);
    auto* fade = panel->Object().AddComponent<UiGroup>();
    auto* column = panel->Object().AddComponent<LayoutGroup>();
    column->SetSpacing({0, 20});
    int clicks = 0;
    for (const char* caption : {"Play", "High scores", "Settings", "Quit"}) {
        RectLayout* b = Element(world, panel->GetTransform(), {0.5f, 0.5f}, {600, 120});
        b->Object().AddComponent<UiImage>();
        b->Object().AddComponent<Button>()->OnClick.Subscribe([&clicks] { ++clicks; });
        RectLayout* text = Element(world, b->GetTransform(), {0.5f, 0.5f}, {600, 120});
        auto* label = text->Object().AddComponent<TextLabel>();
        label->SetText(caption);
        label->SetHorizontal(HorizontalAlignment::Center);
    }
    auto* score = Element(world, canvas, {0, 1}, {500, 80}, {260, -50})->Object().AddComponent<TextLabel>();
    score->SetBold(true);
    score->SetGradientEnabled(true);
    auto* month = Element(world, canvas, {1, 1}, {500, 80}, {-260, -50})->Object().AddComponent<TextLabel>();
    month->SetWrap(true);
    // Four texts, changed every 50 frames, make a cycle of 200. The 300 warm-up frames therefore
    // show each of them, and all their accented letters, before counting begins.
    const char* months[] = {"1 février 2024", "3 März 2024", "9 października 2024", "5 Ağustos 2024"};

    RenderFramePreparer preparer;
    RenderFrame frame;
    char digits[32];
    int frameIndex = 0;
    // Plays and prepares one frame. What it does depends on frameIndex alone, which runs on from
    // the warm-up into the counted frames.
    const auto step = [&] {
        InputEvents& events = world.Input().events;
        events.Clear();
        // Sweeps x from 440 to 830 every 40 frames and y from 200 to 672 every 60, so the pointer
        // crosses the panel at changing places.
        const float x = 640.0f + 200.0f * static_cast<float>((frameIndex % 40) - 20) / 20.0f;
        const float y = 200.0f + 8.0f * static_cast<float>(frameIndex % 60);
        events.Push(Event(InputEventType::PointerMove, {x, y}));
        // Press and release carry the same point two frames apart and are pushed after that
        // frame's move, so the sweep does not decide where the click lands.
        if (frameIndex % 30 == 0) events.Push(Event(InputEventType::PointerDown, {640, 300}));
        if (frameIndex % 30 == 2) events.Push(Event(InputEventType::PointerUp, {640, 300}));
        // 17 and 23 share no factor, so Down and Enter meet only every 391 frames and Enter comes
        // after a varying number of focus moves.
        if (frameIndex % 17 == 0) events.Push(Event(InputEventType::KeyDown, {}, Key::Down));
        if (frameIndex % 23 == 0) events.Push(Event(InputEventType::KeyDown, {}, Key::Enter));
        // The number has four digits throughout, from 1000 at frame 0 to 7293 at frame 899, so the
        // text is never longer than it was during the warm-up.
        std::snprintf(digits, sizeof digits, "%d", 1000 + frameIndex * 7);
        score->SetText(digits);
        score->SetColor({1, 1, 1, 0.5f + 0.5f * static_cast<float>(frameIndex % 10) / 10.0f});
        if (frameIndex % 50 == 0) month->SetText(months[(frameIndex / 50) % 4]);
        fade->SetAlpha(static_cast<float>(frameIndex % 100) / 100.0f);
        column->SetSpacing({0, static_cast<float>(10 + frameIndex % 20)});
        world.Frame(1.0f / 60.0f);
        // The one frame is emptied and refilled at each step. For the count to stay 0, Clear has
        // to leave its storage in place for Prepare to use again.
        frame.Clear();
        preparer.Prepare(world, frame);
        ++frameIndex;
    };
    for (int i = 0; i < 300; ++i) step();
    // Shows that the UI really reaches the frame, with more than 180 vertices; an empty overlay
    // would make a count of 0 meaningless.
    ASSERT_GT(frame.uiOverlay.vertices.size(), 6u * 30u);
    const int clicksBefore = clicks;
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 600; ++i) step();
    // Counting stops before the first check, so nothing the test framework allocates is included.
    const long allocations = Testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(clicks, clicksBefore) << "the buttons were really clicked while counting";
}

} // namespace

/*
 * Exercises the on-screen stick from published stick state to overlay triangles, and in the last
 * test from a touch event to that state. The view tests write the right stick straight into the
 * world's input, run frames so the layout can settle, then read vertex positions and alpha from
 * the draw. Stick state is in window coordinates and vertices in drawable pixels, so at the scale
 * of 2 used here expected positions are twice the input.
 */
#include "platform/input/DeviceInput.h"
#include "platform/ui/FloatingStickView.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The centre of the triangles drawn, in render-target pixels.
Engine::Vector2 Centre(const std::vector<Engine::UiVertex>& vertices, size_t first, size_t count) {
    // A quad's two triangles share a diagonal, so those two corners count twice; being opposite
    // each other, they leave the mean at the centre. count must not be zero.
    Engine::Vector2 sum;
    for (size_t i = first; i < first + count; ++i) sum += vertices[i].position;
    return sum / static_cast<float>(count);
}

struct TouchSticks : Testing::UiWorld {
    TouchSticks() : UiWorld(1280, 720, 2.0f) { // a HiDPI phone-sized window
        Engine::SceneObject* view = Create("AimTouch", &canvas->GetTransform());
        auto* layout = view->AddComponent<Engine::RectLayout>();
        layout->SetAnchors({0, 0}, {1, 1});
        layout->SetSizeDelta({0, 0});
        view->AddComponent<Engine::FloatingStickView>(Engine::Stick::Right, Engine::Sprite{},
                                                      Engine::Sprite{});
    }
    // Index 1 pairs with the Stick::Right given to the view; a touch on the left half fills index
    // 0.
    Engine::FloatingStick& Stick() { return world.Input().touchSticks[1]; }
};

} // namespace

TEST(FloatingStickView, DrawsNothingUntilAFingerHoldsItsStick) {
    TouchSticks ui;
    ui.Frame();
    // Passes for an empty vertex list as well as for fully transparent quads.
    for (const Engine::UiVertex& vertex : ui.Draw().uiOverlay.vertices) EXPECT_EQ(vertex.color.a, 0.0f);
}

TEST(FloatingStickView, BaseSitsWhereTheFingerLandedAndTheKnobFollowsIt) {
    TouchSticks ui;
    // The finger is (40, -30) from the origin, 50 units away and within the reach of 60, so the
    // knob is expected exactly under it: (1040, 470) becomes (2080, 940).
    ui.Stick() = {true, {1000.0f, 500.0f}, {1040.0f, 470.0f}, 60.0f};
    ui.Frame();
    ui.Frame(); // the layout follows on the frame after the late update moved it
    const auto& vertices = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(vertices.size(), 12u); // two quads
    // Screen coordinates are doubled in drawable pixels.
    const Engine::Vector2 base = Centre(vertices, 0, 6);
    const Engine::Vector2 knob = Centre(vertices, 6, 6);
    EXPECT_NEAR(base.x, 2000.0f, 1.0f);
    EXPECT_NEAR(base.y, 1000.0f, 1.0f);
    EXPECT_NEAR(knob.x, 2080.0f, 1.0f);
    EXPECT_NEAR(knob.y, 940.0f, 1.0f);
    float left = 1e9f, right = -1e9f;
    for (size_t i = 0; i < 6; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
    }
    EXPECT_NEAR(right - left, 2.0f * 60.0f * 2.0f, 1.0f); // the base spans the stick's reach
    for (const Engine::UiVertex& vertex : vertices) EXPECT_GT(vertex.color.a, 0.0f);
}

TEST(FloatingStickView, InsetsMoveNothingOfWhereTheStickIsDrawn) {
    TouchSticks ui;
    // Uneven insets would shift the result if they were applied; the stick and the expected
    // numbers equal those of the test without insets.
    ui.world.GetScreen().safeArea = {47.0f, 20.0f, 34.0f, 47.0f};
    ui.Stick() = {true, {1000.0f, 500.0f}, {1040.0f, 470.0f}, 60.0f};
    ui.Frame();
    ui.Frame();
    const auto& vertices = ui.Draw().uiOverlay.vertices;
    ASSERT_EQ(vertices.size(), 12u);
    const Engine::Vector2 base = Centre(vertices, 0, 6);
    const Engine::Vector2 knob = Centre(vertices, 6, 6);
    EXPECT_NEAR(base.x, 2000.0f, 1.0f);
    EXPECT_NEAR(base.y, 1000.0f, 1.0f);
    EXPECT_NEAR(knob.x, 2080.0f, 1.0f);
    EXPECT_NEAR(knob.y, 940.0f, 1.0f);
}

TEST(FloatingStickView, TheDevicesPublishTheTouchSticksForTheView) {
    Engine::Screen screen;
    Engine::DeviceInput devices(screen);
    Engine::InputState state;
    Engine::InputEvent down;
    down.type = Engine::InputEventType::TouchDown;
    down.id = 3;
    down.position = {200.0f, 400.0f}; // the left half
    state.events.Push(down);
    devices.Poll(state, 0.016f);
    EXPECT_TRUE(state.touchSticks[0].visible);
    EXPECT_EQ(state.touchSticks[0].origin, (Engine::Vector2{200.0f, 400.0f}));
    EXPECT_FALSE(state.touchSticks[1].visible);
}

/*
 * Checks how sprite renderers, and lines beside them, end up in the prepared frame: pose, look,
 * drawing order, which ones are left out, and the pose between physics steps. Many tests put an
 * index in the red channel of the colour, so the order of the frame's items can be read back from
 * it. Renderers are listed in the order they were enabled, and that order settles ties in sort
 * order. Changes show in the frame only after it is prepared again.
 */
#include "RenderTestSupport.h"
#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace RenderTesting {
namespace {

// Width, height and pivot all differ from the simplest values, so swapped axes or an ignored pivot
// would show.
const Sprite SAW{7, {0.5f, 1.0f}, {0.5f, 0.25f}};

using SpriteFrames = RenderFixture;

TEST_F(SpriteFrames, PoseScaleColourAndLookLandInTheFrame) {
    SceneObject* saw = t.Create("Saw");
    saw->GetTransform().SetPosition({2, 3});
    saw->GetTransform().SetAngle(30);
    saw->GetTransform().SetLocalScale({2, 3});
    auto* sprite = saw->AddComponent<SpriteRenderer>(SAW, Color{0.25f, 1, 0.45f, 0.5f});
    sprite->SetSortOrder(5);
    sprite->SetFlipX(true);
    sprite->SetBlend(BlendMode::Additive);

    ASSERT_EQ(Step().sprites.size(), 1u);
    const SpriteItem& item = frame.sprites[0];
    ExpectNear(item.position, {2, 3});
    EXPECT_NEAR(item.angle, 30.0f, 1e-4f);
    // The sprite's own size times the scale: 0.5 by 2 is 1, and 1 by 3 is 3.
    ExpectNear(item.size, {1.0f, 3.0f});
    ExpectNear(item.pivot, SAW.pivot);
    EXPECT_EQ(item.sprite, SAW.id);
    EXPECT_TRUE(item.flipX);
    EXPECT_FALSE(item.flipY);
    EXPECT_EQ(item.blend, BlendMode::Additive);
    EXPECT_EQ(item.shader, SpriteShader::Default);
    // Compared exactly, because the colour is passed on without any calculation.
    EXPECT_EQ(item.color, (Color{0.25f, 1, 0.45f, 0.5f}));
    EXPECT_EQ(item.sortOrder, 5);
}

TEST_F(SpriteFrames, SortedBySortOrderWithTiesInTheOrderTheyWereEnabled) {
    const int orders[] = {3, 1, 3, -2, 1, 3, 0};
    for (int i = 0; i < 7; ++i) {
        // The red channel carries the index and serves as a name tag once the frame has been
        // sorted.
        auto* sprite =
            t.Create("Sprite")->AddComponent<SpriteRenderer>(SAW, Color{static_cast<float>(i), 0, 0, 1});
        sprite->SetSortOrder(orders[i]);
    }
    Step();
    ASSERT_EQ(frame.sprites.size(), 7u);
    // Order -2 is index 3 and order 0 is index 6; order 1 belongs to 1 and 4, and order 3 to 0, 2
    // and 5.
    const float expected[] = {3, 6, 1, 4, 0, 2, 5}; // indices, ties in creation order
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(frame.sprites[i].color.r, expected[i]) << "position " << i;
    // A second frame from the same (now sorted) input keeps the same order.
    Prepare();
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(frame.sprites[i].color.r, expected[i]) << "position " << i;
}

// Sprites and lines made with `orders`, in turn, and drawn: both lists come out
// in order, ties in the order they were made, whether the orders lie close
// together or far apart.
TEST_F(SpriteFrames, SpritesAndStripsOfNearAndFarOrdersSortAsAStableSortWould) {
    // The cases lie on both sides of this spread. The last holds INT_MIN and INT_MAX, whose
    // difference does not fit in an int, so the spread has to be worked out in a wider type.
    const int far = static_cast<int>(RenderFramePreparer::COUNTED_ORDERS);
    const std::vector<int> cases[] = {
        {2, 2, 2, 2},
        {5, -3, 5, 0, -3, 7, 0, 5},
        {0, far - 1, 0, far - 1, 1}, // as far apart as counting takes
        {0, far, 0, far, 1},         // one further
        {far, -far, 0, far, -far, 1},
        {INT_MAX, INT_MIN, 0, INT_MAX, INT_MIN, -1, 0},
    };
    for (const std::vector<int>& orders : cases) {
        SCOPED_TRACE(::testing::PrintToString(orders));
        std::vector<SceneObject*> made;
        for (size_t i = 0; i < orders.size(); ++i) {
            const Color tag{static_cast<float>(i), 0, 0, 1};
            SceneObject* object = t.Create("Drawn");
            object->AddComponent<SpriteRenderer>(SAW, tag)->SetSortOrder(orders[i]);
            // The line gets the same tag and order as the sprite on its object, so one expected
            // list serves for both.
            auto* line = object->AddComponent<LineRenderer>();
            const Vector2 ends[] = {{0, 0}, {1, 0}};
            line->SetPositions(ends, 2);
            line->SetColor(tag);
            line->SetSortOrder(orders[i]);
            made.push_back(object);
        }
        std::vector<size_t> expected(orders.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
        // Sorts indices, not orders, so that equal orders can still be told apart in the result.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](size_t a, size_t b) { return orders[a] < orders[b]; });

        Step();
        ASSERT_EQ(frame.sprites.size(), orders.size());
        ASSERT_EQ(frame.strips.size(), orders.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frame.sprites[i].color.r, static_cast<float>(expected[i]));
            EXPECT_EQ(frame.sprites[i].sortOrder, orders[expected[i]]);
            const StripItem& strip = frame.strips[i];
            // A strip has no colour checked here; its tag is read from its first point.
            EXPECT_EQ(frame.stripPoints[strip.firstPoint].color.r, static_cast<float>(expected[i]));
            EXPECT_EQ(strip.sortOrder, orders[expected[i]]);
        }
        for (SceneObject* object : made) t.world.Destroy(object);
        // The destroyed objects have to be out of the world before the next case, which counts
        // exactly its own sprites and strips.
        Step();
    }
}

// Renderers leave from the front, the middle and the end between frames while
// others join: the rest keep drawing in the order they joined, and one moved up
// by the closing of a gap can still leave.
TEST_F(SpriteFrames, RenderersLeavingAndJoiningKeepTheJoiningOrder) {
    std::vector<SpriteRenderer*> sprites;
    // The tag is the number of sprites made before, which is also the index in the list, so the
    // numbers below name entries of it.
    auto add = [&] {
        sprites.push_back(t.Create("Sprite")->AddComponent<SpriteRenderer>(
            SAW, Color{static_cast<float>(sprites.size()), 0, 0, 1}));
    };
    // Each call steps a frame, and so also closes the gaps left by renderers that went since the
    // last one. Gaps may exist between frames but not after one.
    auto drawn = [&] {
        std::vector<float> tags;
        for (const SpriteItem& item : Step().sprites) tags.push_back(item.color.r);
        const std::vector<Renderer*>& listed = RenderWorld::Of(t.world).Renderers();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), nullptr), 0) << "gaps left after a frame";
        return tags;
    };
    for (int i = 0; i < 6; ++i) add();
    EXPECT_EQ(drawn(), (std::vector<float>{0, 1, 2, 3, 4, 5}));
    // Two leave from the middle, the later one first, and one joins before any frame has closed
    // the gaps.
    sprites[3]->SetEnabled(false);
    sprites[1]->SetEnabled(false);
    add();
    EXPECT_EQ(drawn(), (std::vector<float>{0, 2, 4, 5, 6}));
    sprites[0]->SetEnabled(false);
    // Coming back counts as joining anew: 1 is drawn after 6, not in its old place.
    sprites[1]->SetEnabled(true);
    EXPECT_EQ(drawn(), (std::vector<float>{2, 4, 5, 6, 1}));
    // With nothing changed in between, a further frame must keep the order.
    EXPECT_EQ(drawn(), (std::vector<float>{2, 4, 5, 6, 1}));
    sprites[2]->SetEnabled(false); // moved to the front by the gaps closing
    sprites[2]->SetEnabled(true);
    EXPECT_EQ(drawn(), (std::vector<float>{4, 5, 6, 1, 2}));
    // The list is 4, 5, 6, 1, 2 here: one leaves from the middle, one from the end, then another
    // from the middle, all before the next frame.
    sprites[5]->SetEnabled(false);
    sprites[2]->SetEnabled(false); // the last: its place closes at once
    sprites[6]->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<float>{4, 1}));
    // Counts only the renderers that are still in, here 4 and 1.
    EXPECT_EQ(RenderWorld::Of(t.world).RendererCount(), 2);
    sprites[4]->SetEnabled(false);
    sprites[1]->SetEnabled(false);
    EXPECT_EQ(drawn(), (std::vector<float>{}));
    EXPECT_EQ(RenderWorld::Of(t.world).RendererCount(), 0);
    // Switched off since the first round, it joins a list that has been emptied completely.
    sprites[3]->SetEnabled(true);
    EXPECT_EQ(drawn(), (std::vector<float>{3}));
}

TEST_F(SpriteFrames, ARendererSwitchedOffAndOnAgainDrawsAfterItsEquals) {
    SpriteRenderer* sprites[3];
    for (int i = 0; i < 3; ++i)
        sprites[i] =
            t.Create("Sprite")->AddComponent<SpriteRenderer>(SAW, Color{static_cast<float>(i), 0, 0, 1});
    Step();
    sprites[0]->SetEnabled(false);
    // A frame is drawn without it, so its old place has already closed when it returns.
    Step();
    sprites[0]->SetEnabled(true);
    Step();
    ASSERT_EQ(frame.sprites.size(), 3u);
    EXPECT_EQ(frame.sprites[0].color.r, 1.0f);
    EXPECT_EQ(frame.sprites[1].color.r, 2.0f);
    // All three share the default sort order, so the one enabled last is drawn last.
    EXPECT_EQ(frame.sprites[2].color.r, 0.0f);
}

TEST_F(SpriteFrames, DisabledInactiveDestroyedOrSpritelessRenderersDrawNothing) {
    SceneObject* parent = t.Create("Parent");
    auto* child = t.Create("Child", &parent->GetTransform())->AddComponent<SpriteRenderer>(SAW);
    auto* disabled = t.Create("Off")->AddComponent<SpriteRenderer>(SAW);
    auto* doomed = t.Create("Doomed")->AddComponent<SpriteRenderer>(SAW);
    // Enabled but without a sprite, which is why four renderers give only 3 items.
    t.Create("Empty")->AddComponent<SpriteRenderer>(Sprite{});
    EXPECT_EQ(Step().sprites.size(), 3u);

    disabled->SetEnabled(false);
    parent->SetActive(false); // the child goes with it
    t.world.Destroy(&doomed->Object());
    EXPECT_EQ(Step().sprites.size(), 0u);

    parent->SetActive(true);
    // Only the child comes back: one of the others is still disabled and the other is destroyed.
    ASSERT_EQ(Step().sprites.size(), 1u);
    EXPECT_TRUE(child->IsActiveAndEnabled());
}

TEST_F(SpriteFrames, OutlineShaderTakesItsColourAndThicknessFromThePropertyBlock) {
    auto* sprite = t.Create("Saw")->AddComponent<SpriteRenderer>(SAW);
    MaterialPropertyBlock block;
    sprite->GetPropertyBlock(block);
    block.SetColor(SpriteRenderer::OUTLINE_COLOR, {1, 0.2f, 0.3f, 1});
    block.SetFloat(SpriteRenderer::OUTLINE_THICKNESS, 0.6f);
    block.SetFloat("Unrelated", 9.0f);
    sprite->SetPropertyBlock(block);

    // The default shader ignores the outline properties.
    Step();
    EXPECT_EQ(frame.sprites[0].outlineThickness, 0.0f);

    sprite->SetShader(SpriteShader::Outline);
    Step();
    EXPECT_EQ(frame.sprites[0].shader, SpriteShader::Outline);
    EXPECT_EQ(frame.sprites[0].outlineColor, (Color{1, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(frame.sprites[0].outlineThickness, 0.6f);

    // Read, change one, write back: the others survive.
    MaterialPropertyBlock again;
    again.SetFloat("Stale", 1.0f); // replaced by the renderer's own on read
    sprite->GetPropertyBlock(again);
    EXPECT_FALSE(again.HasProperty("Stale"));
    again.SetFloat(SpriteRenderer::OUTLINE_THICKNESS, 5.0f); // drawn clamped to 1
    sprite->SetPropertyBlock(again);
    Step();
    EXPECT_EQ(frame.sprites[0].outlineColor, (Color{1, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(frame.sprites[0].outlineThickness, 1.0f);
    MaterialPropertyBlock read;
    sprite->GetPropertyBlock(read);
    // A property that the outline does not use is kept through both writes as well.
    EXPECT_EQ(read.GetFloat("Unrelated"), 9.0f);
}

TEST_F(SpriteFrames, MovingBodiesAndTheirChildrenAreDrawnAtTheInterpolatedPose) {
    SceneObject* craft = t.Create("Craft");
    auto* body = craft->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
    craft->AddComponent<SpriteRenderer>(SAW);
    SceneObject* barrel = t.Create("Barrel", &craft->GetTransform());
    barrel->GetTransform().SetLocalPosition({1, 0});
    // The child has no body, so it can only follow smoothly if its pose is built from the parent's
    // interpolated one.
    barrel->AddComponent<SpriteRenderer>(SAW)->SetSortOrder(1);
    body->SetVelocity({10, 0});
    body->SetAngularVelocity(90);

    // Frames of 0.03 s over steps of 0.02 s: the drawn pose falls between steps.
    for (int i = 0; i < 5; ++i) Step(1, 0.03f);
    ASSERT_EQ(frame.sprites.size(), 2u);
    const Vector2 drawn = body->RenderPosition();
    // Five frames make 0.15 s, which is seven steps and half a step left over. At 10 units a
    // second that half step is about 0.1, far more than the limit.
    EXPECT_GT((drawn - craft->GetTransform().Position()).Magnitude(), 1e-3f) << "between steps";
    ExpectNear(frame.sprites[0].position, drawn);
    EXPECT_NEAR(frame.sprites[0].angle, body->RenderRotation(), 1e-3f);
    const float turn = body->RenderRotation();
    // The child's offset of (1, 0) turns with the drawn angle, not with the angle of the last
    // step.
    ExpectNear(frame.sprites[1].position, drawn + Rotate({1, 0}, turn), 1e-3f);
    EXPECT_NEAR(frame.sprites[1].angle, turn, 1e-3f);
}

} // namespace
} // namespace RenderTesting

#include "RenderTestSupport.h"
#include "platform/math/MathOps.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/SpriteRenderer.h"

namespace RenderTesting {
namespace {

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
    ExpectNear(item.size, {1.0f, 3.0f});
    ExpectNear(item.pivot, SAW.pivot);
    EXPECT_EQ(item.sprite, SAW.id);
    EXPECT_TRUE(item.flipX);
    EXPECT_FALSE(item.flipY);
    EXPECT_EQ(item.blend, BlendMode::Additive);
    EXPECT_EQ(item.shader, SpriteShader::Default);
    EXPECT_EQ(item.color, (Color{0.25f, 1, 0.45f, 0.5f}));
    EXPECT_EQ(item.sortOrder, 5);
}

TEST_F(SpriteFrames, SortedBySortOrderWithTiesInTheOrderTheyWereEnabled) {
    const int orders[] = {3, 1, 3, -2, 1, 3, 0};
    for (int i = 0; i < 7; ++i) {
        auto* sprite =
            t.Create("Sprite")->AddComponent<SpriteRenderer>(SAW, Color{static_cast<float>(i), 0, 0, 1});
        sprite->SetSortOrder(orders[i]);
    }
    Step();
    ASSERT_EQ(frame.sprites.size(), 7u);
    const float expected[] = {3, 6, 1, 4, 0, 2, 5}; // indices, ties in creation order
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(frame.sprites[i].color.r, expected[i]) << "position " << i;
    // A second frame from the same (now sorted) input keeps the same order.
    Prepare();
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(frame.sprites[i].color.r, expected[i]) << "position " << i;
}

TEST_F(SpriteFrames, ARendererSwitchedOffAndOnAgainDrawsAfterItsEquals) {
    SpriteRenderer* sprites[3];
    for (int i = 0; i < 3; ++i)
        sprites[i] =
            t.Create("Sprite")->AddComponent<SpriteRenderer>(SAW, Color{static_cast<float>(i), 0, 0, 1});
    Step();
    sprites[0]->SetEnabled(false);
    Step();
    sprites[0]->SetEnabled(true);
    Step();
    ASSERT_EQ(frame.sprites.size(), 3u);
    EXPECT_EQ(frame.sprites[0].color.r, 1.0f);
    EXPECT_EQ(frame.sprites[1].color.r, 2.0f);
    EXPECT_EQ(frame.sprites[2].color.r, 0.0f);
}

TEST_F(SpriteFrames, DisabledInactiveDestroyedOrSpritelessRenderersDrawNothing) {
    SceneObject* parent = t.Create("Parent");
    auto* child = t.Create("Child", &parent->GetTransform())->AddComponent<SpriteRenderer>(SAW);
    auto* disabled = t.Create("Off")->AddComponent<SpriteRenderer>(SAW);
    auto* doomed = t.Create("Doomed")->AddComponent<SpriteRenderer>(SAW);
    t.Create("Empty")->AddComponent<SpriteRenderer>(Sprite{});
    EXPECT_EQ(Step().sprites.size(), 3u);

    disabled->SetEnabled(false);
    parent->SetActive(false); // the child goes with it
    t.world.Destroy(&doomed->Object());
    EXPECT_EQ(Step().sprites.size(), 0u);

    parent->SetActive(true);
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
    EXPECT_EQ(read.GetFloat("Unrelated"), 9.0f);
}

TEST_F(SpriteFrames, MovingBodiesAndTheirChildrenAreDrawnAtTheInterpolatedPose) {
    SceneObject* craft = t.Create("Craft");
    auto* body = craft->AddComponent<PhysicsBody>(PhysicsBody::Type::Kinematic);
    craft->AddComponent<SpriteRenderer>(SAW);
    SceneObject* barrel = t.Create("Barrel", &craft->GetTransform());
    barrel->GetTransform().SetLocalPosition({1, 0});
    barrel->AddComponent<SpriteRenderer>(SAW)->SetSortOrder(1);
    body->SetVelocity({10, 0});
    body->SetAngularVelocity(90);

    // Frames of 0.03 s over steps of 0.02 s: the drawn pose falls between steps.
    for (int i = 0; i < 5; ++i) Step(1, 0.03f);
    ASSERT_EQ(frame.sprites.size(), 2u);
    const Vector2 drawn = body->RenderPosition();
    EXPECT_GT((drawn - craft->GetTransform().Position()).Magnitude(), 1e-3f) << "between steps";
    ExpectNear(frame.sprites[0].position, drawn);
    EXPECT_NEAR(frame.sprites[0].angle, body->RenderRotation(), 1e-3f);
    const float turn = body->RenderRotation();
    ExpectNear(frame.sprites[1].position, drawn + Rotate({1, 0}, turn), 1e-3f);
    EXPECT_NEAR(frame.sprites[1].angle, turn, 1e-3f);
}

} // namespace
} // namespace RenderTesting

// Counts heap allocations while a busy scene is simulated and its render frame
// prepared, after a warm-up: sprites with outline overrides set by name every
// frame, trails and an aim line moving, looping particle effects with trails,
// a shaking camera, a post-processing volume animated every frame, and
// renderers going back to a pool and out again. None of it may take from the
// heap. Its own program, because it replaces operator new.

#include "platform/math/MathOps.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;

TEST(RenderAllocations, NoHeapAllocationPerFrameAfterWarmUp) {
    // A fixed seed makes each run draw the same random numbers, so a failure can be repeated.
    Random::InitState(3);
    Runtime world;
    RenderWorld::Of(world).SetRenderHeight(540);
    world.CreateObject("Main Camera")->AddComponent<Camera>(10.0f);
    auto* rig = world.CreateObject("Rig")->AddComponent<VirtualCamera>();
    rig->Noise().SetAmplitudeGain(1.0f);
    auto* volume = world.CreateObject("Post")->AddComponent<PostProcessVolume>();
    volume->Add<ColorAdjustments>();
    volume->Add<Bloom>().SetIntensity(1.5f);
    volume->Add<ChromaticAberration>();

    const Sprite saw{3, {1, 1}, {0.5f, 0.5f}};
    std::vector<SpriteRenderer*> saws;
    for (int i = 0; i < 300; ++i) {
        auto* sprite = world.CreateObject("Saw")->AddComponent<SpriteRenderer>(saw);
        sprite->SetShader(SpriteShader::Outline);
        sprite->SetSortOrder(i % 7);
        saws.push_back(sprite);
    }
    std::vector<TrailRenderer*> bullets;
    for (int i = 0; i < 600; ++i) {
        auto* trail = world.CreateObject("Bullet")->AddComponent<TrailRenderer>(32);
        trail->SetTime(0.15f);
        // Lays the bullets out in 30 columns and 20 rows. The integer division picks the row:
        // bullet 65 starts at x = 5, y = 2.
        trail->GetTransform().SetPosition({static_cast<float>(i % 30), static_cast<float>(i / 30)});
        bullets.push_back(trail);
    }
    auto* laser = world.CreateObject("Aim")->AddComponent<LineRenderer>(2);
    std::vector<ParticleEffect*> effects;
    for (int i = 0; i < 20; ++i) {
        ParticleSettings s;
        s.maxParticles = 200;
        s.looping = true;
        s.duration = 0.5f;
        // With lifetimes around 0.5 s, a rate of 200 a second keeps roughly 100 particles alive in
        // one effect, and the burst of 40 comes on top. That stays near but mostly below the cap
        // of 200.
        s.rateOverTime = 200.0f;
        s.AddBurst(0.0f, 40);
        s.startLifetime = {0.2f, 0.8f};
        s.shape = ParticleShape::Circle;
        s.shapeRadius = 0.5f;
        s.trails = i % 2 == 0;
        effects.push_back(world.CreateObject("Sparks")->AddComponent<ParticleEffect>(s));
    }

    // The preparer, the frame and the property block live outside the step, so storage they gain
    // during the warm-up is still there in the counted frames. Making them anew in each step could
    // allocate each time.
    RenderFramePreparer preparer;
    RenderFrame frame;
    int frameIndex = 0;
    MaterialPropertyBlock block;
    const auto step = [&] {
        const float t = static_cast<float>(frameIndex++) / 60.0f;
        for (size_t i = 0; i < saws.size(); ++i) {
            saws[i]->GetPropertyBlock(block);
            block.SetColor(SpriteRenderer::OUTLINE_COLOR, {1, 0.3f, 0.3f, 1});
            // The sine is scaled to run between 0 and 1, and adding i shifts its phase, so
            // neighbouring saws have different thicknesses in the same frame.
            block.SetFloat(SpriteRenderer::OUTLINE_THICKNESS,
                           0.5f + 0.5f * std::sin(t + static_cast<float>(i)));
            saws[i]->SetPropertyBlock(block);
            saws[i]->GetTransform().SetAngle(t * 200.0f);
        }
        for (size_t i = 0; i < bullets.size(); ++i) {
            Transform& tr = bullets[i]->GetTransform();
            // Moves a bullet 0.3 units a frame in a direction that turns by 40 degrees a second,
            // so its trail bends. The 7 degrees per index send the bullets different ways.
            tr.SetPosition(tr.Position() + Rotate({0.3f, 0}, static_cast<float>(i) * 7.0f + t * 40.0f));
        }
        // Pooled members come and go: a few bullets and saws switch each frame.
        bullets[static_cast<size_t>(frameIndex * 13) % bullets.size()]->Object().SetActive(frameIndex % 2 ==
                                                                                           0);
        saws[static_cast<size_t>(frameIndex * 7) % saws.size()]->Object().SetActive(frameIndex % 3 != 0);
        // A plain array on the stack, so the test's own part in moving the line costs no
        // allocation.
        const Vector2 aim[2] = {{0, 0}, Rotate({8, 0}, t * 90.0f)};
        laser->SetPositions(aim, 2);
        // Exposure climbs by 1 a second from -10 and wraps at t = 10, which is step 600 and so
        // falls within the counted frames.
        volume->Get<ColorAdjustments>()->SetPostExposure(-10.0f + std::fmod(t, 10.0f));
        volume->Get<ChromaticAberration>()->SetIntensity(0.5f + 0.5f * std::sin(t));
        world.Frame(1.0f / 60.0f);
        preparer.Prepare(world, frame);
    };
    // 240 steps are 4 seconds: eight loops of the 0.5 s effects, and well past the longest
    // particle lifetime of 0.8 s and the trail time of 0.15 s.
    for (int i = 0; i < 240; ++i) step();
    // These floors prove that the frame is full before counting starts. A nearly empty scene could
    // pass the test without showing anything.
    ASSERT_GT(frame.particleCount, 1000u);
    ASSERT_GT(frame.strips.size(), 600u);
    Testing::AllocationCounter::Start();
    for (int i = 0; i < 900; ++i) step();
    const long allocations = Testing::AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0) << "heap allocations in 900 prepared frames";
}

} // namespace

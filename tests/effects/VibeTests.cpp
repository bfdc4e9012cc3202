/*
 * Follows the accent colour from its source to what wears it. VibeManager moves a hue round the
 * colour circle, joins it to the saturation and brightness of the bloom tint and publishes the
 * result through Vibe, from where text, particles, trails and the bloom itself take it. The
 * colour, the random generator and the time scale are reached through static calls, so tests set
 * the value or seed they depend on. The post-processing has to exist before the manager, and the
 * manager shows its starting hue on the first frame after Animate.
 */
#include "effects/AnimatablePostProcessUtil.h"
#include "effects/Vibe.h"
#include "effects/VibeManager.h"
#include "effects/VibedParticles.h"
#include "effects/VibedText.h"
#include "effects/VibedTrailedParticles.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/time/Time.h"
#include "platform/ui/TextLabel.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using Quillfen::Vibe;
using Quillfen::VibeManager;

namespace {

// A frame is therefore worth 1/50 = 0.02 of the hue circle, the figure the tolerances below rest
// on.
constexpr float CYCLE = 1.0f; // seconds: 50 frames

// The run-long post-processing with a bloom tint, and an accent-colour manager made after it.
struct AccentScreen {
    Testing::TestWorld test;
    Engine::Bloom* bloom = nullptr;
    VibeManager* manager = nullptr;

    // The manager keeps the tint's saturation and brightness and replaces its hue. The default
    // tint has brightness 1.0 and saturation (1.0 - 0.2) / 1.0 = 0.8.
    explicit AccentScreen(Engine::Color tint = {0.2f, 0.4f, 1.0f, 1.0f}) {
        Engine::SceneObject* post = test.Create("Post Processing");
        auto* volume = post->AddComponent<Engine::PostProcessVolume>();
        bloom = &volume->Add<Engine::Bloom>();
        bloom->SetTint(tint);
        post->AddComponent<General::Animation::AnimatablePostProcessUtil>();
        manager = test.Create("Vibe")->AddComponent<VibeManager>(CYCLE);
    }
};

// In HSV the largest channel is the brightness V and the smallest is V * (1 - S), so these two
// stay put while the hue alone moves.
float MaxChannel(const Engine::Color& c) { return std::max({c.r, c.g, c.b}); }
float MinChannel(const Engine::Color& c) { return std::min({c.r, c.g, c.b}); }

} // namespace

TEST(Vibe, ListenersTakeTheCurrentColourWhenMadeAndEveryChangeAfter) {
    Testing::TestWorld test;
    // Even a fully clear colour has to be taken over when a listener is made; a listener that
    // waited for the first change would keep its own colours.
    Vibe::SetColor({0.0f, 0.0f, 0.0f, 0.0f}); // as before any cycle has run

    Engine::SceneObject* title = test.Create("Title");
    auto* label = title->AddComponent<Engine::TextLabel>();
    const Engine::Color top{0.9f, 0.8f, 0.7f, 1.0f};
    // The corners come in the order top, top, bottom, bottom. The upper two differ from white and
    // from the accent, so an overwrite of the wrong pair would be seen.
    label->SetGradient({top, top, {1, 1, 1, 1}, {1, 1, 1, 1}});
    title->AddComponent<Quillfen::VibedText>();

    Engine::SceneObject* sparks = test.Create("Sparks");
    auto* burst = sparks->AddComponent<Engine::ParticleEffect>();
    sparks->AddComponent<Quillfen::VibedParticles>();
    Engine::SceneObject* comets = test.Create("Comets");
    auto* trailed = comets->AddComponent<Engine::ParticleEffect>();
    auto* trails = comets->AddComponent<Quillfen::VibedTrailedParticles>();

    const Engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(label->Gradient().bottomLeft, clear);
    EXPECT_EQ(label->Gradient().bottomRight, clear);
    EXPECT_EQ(burst->Settings().startColor, clear);
    EXPECT_EQ(trailed->Settings().trailColor.Evaluate(0.5f), clear);

    // Green above 1 must reach the listeners unclamped, as a bright bloom tint publishes such
    // values.
    const Engine::Color green{0.1f, 1.2f, 0.3f, 1.0f};
    Vibe::SetColor(green);
    EXPECT_EQ(Vibe::Color(), green);
    EXPECT_EQ(label->Gradient().topLeft, top) << "the upper corners stay as the label has them";
    EXPECT_EQ(label->Gradient().topRight, top);
    EXPECT_EQ(label->Gradient().bottomLeft, green);
    EXPECT_EQ(label->Gradient().bottomRight, green);
    EXPECT_EQ(burst->Settings().startColor, green);
    // Start, middle and end are sampled because the trail must be one flat colour along its
    // length, not a gradient that matches at one end.
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(trailed->Settings().trailColor.Evaluate(t), green) << t;
    EXPECT_EQ(trails->TrailGradient().Evaluate(1.0f), green);
}

TEST(Vibe, AListenerRemovedWhileTheColourChangesHearsNoMore) {
    Testing::TestWorld test;
    Engine::SceneObject* title = test.Create("Title");
    auto* label = title->AddComponent<Engine::TextLabel>();
    auto* vibed = title->AddComponent<Quillfen::VibedText>();
    Vibe::SetColor({1, 0, 0, 1});

    // Destroys the component and leaves the object and its label alive, so the label can show
    // which colour came last. No frame runs before the next change, so the listener must be gone
    // from the moment of Destroy and not from the end of the frame.
    test.world.Destroy(vibed);
    Vibe::SetColor({0, 0, 1, 1});
    EXPECT_EQ(label->Gradient().bottomLeft, (Engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(test.log.Empty());
}

TEST(VibeManager, TheHueClimbsOverOneCycleAtTheBloomTintsSaturationAndBrightness) {
    AccentScreen screen;
    // Read before the start, since the running animation writes its own colour over the tint.
    const Engine::Hsv tint = Engine::RgbToHsv(screen.bloom->Tint());
    screen.manager->Animate(true);
    screen.test.RunFrames(1);
    const float start = screen.manager->Hue();
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 0.9f);

    screen.test.RunFrames(5);
    // Five frames of 0.02 s over a cycle of 1 s move the hue by 0.1.
    EXPECT_NEAR(screen.manager->Hue(), start + 5 * Testing::TestWorld::FRAME / CYCLE, 1e-4f);
    const Engine::Color published = Vibe::Color();
    EXPECT_EQ(screen.bloom->Tint(), published) << "the bloom wears the accent colour";
    const Engine::Hsv seen = Engine::RgbToHsv(published);
    EXPECT_NEAR(seen.h, screen.manager->Hue(), 1e-4f);
    EXPECT_NEAR(seen.s, tint.s, 1e-4f);
    EXPECT_NEAR(seen.v, tint.v, 1e-4f);
    EXPECT_EQ(published.a, 1.0f);

    // Slow motion slows the cycle with everything else (each frame shows the time up to the frame before).
    Engine::Time::SetTimeScale(0.5f);
    // This frame still shows time that passed at full speed, so the measuring starts after it. The
    // four frames that follow then add 4 * 0.5 * 0.02 = 0.04.
    screen.test.RunFrames(1);
    const float before = screen.manager->Hue();
    screen.test.RunFrames(4);
    EXPECT_NEAR(screen.manager->Hue(), before + 4 * 0.5f * Testing::TestWorld::FRAME / CYCLE, 1e-4f);
    Engine::Time::SetTimeScale(1.0f);
}

TEST(VibeManager, AFirstStartSkipsARandomPartOfTheCycleAndARestartWhileRunningBeginsAtZero) {
    AccentScreen screen;
    // The seed is set twice: once to learn the number the manager will get, once so that it gets
    // it. This holds while the manager's first draw is this same range and nothing else draws in
    // between.
    Engine::Random::InitState(7);
    const float phase = Engine::Random::Range(0.0f, 0.9f);
    Engine::Random::InitState(7);
    screen.manager->Animate(true);
    screen.test.RunFrames(1);
    EXPECT_NEAR(screen.manager->Hue(), phase, 1e-5f);

    // Running already, the cycle starts from 0 without a random part; that part belongs to a start
    // from standstill.
    screen.test.RunFrames(3);
    screen.manager->Animate(true);
    screen.test.RunFrames(1);
    EXPECT_EQ(screen.manager->Hue(), 0.0f);

    // Frozen, the colour stays; started again, it skips a fresh random part.
    screen.manager->Animate(false);
    const float frozen = screen.manager->Hue();
    const Engine::Color frozenColor = Vibe::Color();
    screen.test.RunFrames(10);
    EXPECT_EQ(screen.manager->Hue(), frozen);
    EXPECT_EQ(Vibe::Color(), frozenColor);
    Engine::Random::InitState(11);
    const float secondPhase = Engine::Random::Range(0.0f, 0.9f);
    Engine::Random::InitState(11);
    screen.manager->Animate(true);
    screen.test.RunFrames(1);
    EXPECT_NEAR(screen.manager->Hue(), secondPhase, 1e-5f);
}

// Every seed gets a new screen, because a second Animate on the same running manager would begin
// at zero. The width of the spread is what would expose a start that is fixed or drawn from a
// narrow range.
TEST(VibeManager, FirstStartsSpreadOverMostOfTheCycle) {
    float lowest = 1.0f, highest = 0.0f;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        AccentScreen screen;
        Engine::Random::InitState(seed);
        screen.manager->Animate(true);
        screen.test.RunFrames(1);
        lowest = std::min(lowest, screen.manager->Hue());
        highest = std::max(highest, screen.manager->Hue());
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 0.9f);
    EXPECT_GT(highest - lowest, 0.5f);
}

TEST(VibeManager, TheHueWrapsToTheSameRedWithoutAJump) {
    // With saturation 0.8 and brightness 1, a hue step of 0.02 moves a channel by at most 0.02 * 6
    // * 0.8 = 0.096, so 0.15 leaves room for a normal step but not for a jump.
    AccentScreen screen({1.0f, 0.2f, 0.2f, 1.0f});
    screen.manager->Animate(true);
    // Below any real hue, so the first frame cannot be taken for a wrap.
    float previousHue = -1.0f;
    Engine::Color previous{};
    bool wrapped = false;
    for (int frame = 0; frame < 60 && !wrapped; ++frame) {
        screen.test.RunFrames(1);
        const float hue = screen.manager->Hue();
        if (previousHue > 0.9f && hue < 0.1f) {
            wrapped = true;
            const Engine::Color now = Vibe::Color();
            EXPECT_NEAR(now.r, previous.r, 0.15f);
            EXPECT_NEAR(now.g, previous.g, 0.15f);
            EXPECT_NEAR(now.b, previous.b, 0.15f);
        }
        previousHue = hue;
        previous = Vibe::Color();
    }
    EXPECT_TRUE(wrapped) << "a cycle of 50 frames wraps within 60";
    EXPECT_TRUE(screen.manager->IsAnimating());
}

// The tint's largest channel is 2.4 and its smallest 0.5. Turning the hue hands these two values
// from channel to channel without changing them, so both are checked through the 50 frames of a
// whole cycle.
TEST(VibeManager, ABloomTintBrighterThanOnePublishesChannelsAboveOne) {
    AccentScreen screen({0.5f, 1.0f, 2.4f, 1.0f});
    screen.manager->Animate(true);
    for (int frame = 0; frame < 50; ++frame) {
        screen.test.RunFrames(1);
        EXPECT_NEAR(MaxChannel(Vibe::Color()), 2.4f, 1e-4f);
        EXPECT_NEAR(MinChannel(Vibe::Color()), 0.5f, 1e-4f);
    }
}

TEST(VibeManager, OneManagerForTheRunKeptAcrossSceneLoads) {
    AccentScreen screen;
    EXPECT_EQ(VibeManager::Instance(), screen.manager);
    EXPECT_EQ(screen.manager->Object().OwningScene(), &screen.test.world.PersistentScene());
    Engine::SceneObject* copy = screen.test.Create("Vibe");
    // The second manager takes its whole object with it at once, not just itself, and leaves the
    // first one in place.
    copy->AddComponent<VibeManager>();
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(VibeManager::Instance(), screen.manager);
}

/*
 * Plays particle effects in a small scene and checks what they emit, when they count as emitting,
 * playing or idle, and what reaches the drawn frame. Make puts an effect on a new scene object,
 * Step runs frames of 0.02 s and leaves the result in frame, and the tests compare the effect's
 * own particles with the sprites and strips found there. Counts after a number of steps depend on
 * step length, particle lifetime and cycle length together, so changing one of them shifts the
 * expected numbers. The determinism test uses a world of its own, because it compares whole runs
 * by their random seed.
 */
#include "RenderTestSupport.h"
#include "platform/render/ParticleEffect.h"

#include <cmath>
#include <vector>

namespace RenderTesting {
namespace {

// Emits nothing by itself: a test adds a burst or a rate, or calls Emit. The 0.3 s lifetime is 15
// steps, so tests that count particles over a longer time raise it to keep deaths out of the
// count.
ParticleSettings Sparks() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.playOnAwake = false;
    s.maxParticles = 50;
    s.startLifetime = {0.3f};
    s.startSpeed = {2.0f, 4.0f};
    s.startSize = {0.1f, 0.2f};
    return s;
}

struct Particles : RenderFixture {
    // The object is moved before the component is added, so the effect is at its place from its
    // first moment, even when it plays on awake.
    ParticleEffect* Make(const ParticleSettings& s, Vector2 at = {}) {
        SceneObject* object = t.Create("Effect");
        object->GetTransform().SetPosition(at);
        return object->AddComponent<ParticleEffect>(s);
    }
};

TEST_F(Particles, BurstsEmitExactCountsAtTheirTimes) {
    ParticleSettings s = Sparks();
    // Outlives the test, so the first burst is still there to be counted with the second.
    s.startLifetime = {5.0f};
    s.AddBurst(0.5f, 7); // listed out of order: fired by time
    s.AddBurst(0.0f, 12);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step();
    EXPECT_EQ(effect->ParticleCount(), 12);
    // One step and these 23 make 24 * 0.02 = 0.48 s, just short of the second burst. The step
    // after reaches 0.5 s, and 12 + 7 = 19.
    Step(23); // 0.48 s
    EXPECT_EQ(effect->ParticleCount(), 12);
    Step();
    EXPECT_EQ(effect->ParticleCount(), 19);
    EXPECT_EQ(frame.particleCount, 19u);
    EXPECT_EQ(frame.sprites.size(), 19u);
    EXPECT_EQ(frame.sprites[0].blend, BlendMode::Additive);
}

TEST_F(Particles, RateOverTimeEmitsItsCountOverTheDuration) {
    ParticleSettings s = Sparks();
    s.rateOverTime = 40.0f;
    s.startLifetime = {5.0f};
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step(75); // 1.5 s: one second of emission, then the cycle is over
    // 40 a second for the one second of the cycle, with one either way for the fraction of a
    // particle left over between steps. None has died yet, as each lives 5 s.
    EXPECT_NEAR(effect->ParticleCount(), 40, 1);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying()) << "particles still alive";
}

TEST_F(Particles, LifetimesEndAndANonLoopingEffectStopsPlaying) {
    ParticleSettings s = Sparks();
    s.AddBurst(0.0f, 10);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step();
    EXPECT_EQ(effect->ParticleCount(), 10);
    Step(16); // 0.32 s: every 0.3 s lifetime is over
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsPlaying()) << "its one-second cycle is still running";
    // 1 + 16 + 35 = 52 steps are 1.04 s, past the end of the cycle. With no particle left alive
    // either, nothing keeps the effect playing.
    Step(35);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(Step().particleCount, 0u);
}

TEST_F(Particles, UnseenAnEffectKeepsItsTimingButMakesNoParticles) {
    ParticleSettings s = Sparks();
    s.startLifetime = {5.0f};
    s.AddBurst(0.0f, 12);
    s.AddBurst(0.5f, 7);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step();
    ASSERT_EQ(effect->ParticleCount(), 12);
    t.world.SetDrawn(false);
    Step();
    EXPECT_EQ(effect->ParticleCount(), 0) << "the live ones go";
    effect->Emit(5);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsPlaying()) << "its cycle runs on";
    // With the two steps before, 22 in all. The effect's clock has to run on while undrawn, or the
    // burst at 0.5 s would come late below.
    Step(20); // 0.44 s
    t.world.SetDrawn(true);
    Step(3); // the second burst, due at 0.5 s, comes while seen
    // Seven and not 19: the first burst's particles were dropped when the world went undrawn and
    // do not come back, although their 5 s are not over.
    EXPECT_EQ(effect->ParticleCount(), 7);
    Step(30); // past the one-second cycle
    EXPECT_FALSE(effect->IsEmitting());
}

TEST_F(Particles, ALoopingEffectFiresItsBurstEveryCycleUntilStopped) {
    ParticleSettings s = Sparks();
    s.looping = true;
    s.duration = 0.2f;
    s.startLifetime = {0.5f};
    s.AddBurst(0.0f, 3);
    ParticleEffect* effect = Make(s);
    effect->Play();
    // Each particle lives 0.5 s, so none of the first burst has died at 0.38 s and the two bursts
    // add up to 6.
    Step(19); // 0.38 s: the cycles that began at 0 and 0.2 have each burst once
    EXPECT_EQ(effect->ParticleCount(), 6);
    Step(50);
    EXPECT_TRUE(effect->IsPlaying());
    const int steady = effect->ParticleCount();
    EXPECT_GT(steady, 0);

    effect->Stop(); // no more bursts; the live ones finish their lives
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());
    Step();
    EXPECT_LE(effect->ParticleCount(), steady);
    // 27 steps since Stop are 0.54 s, longer than the 0.5 s a particle lives, so even one born
    // just before Stop is gone.
    Step(26);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(Particles, AnEffectWithNothingToDoIsIdleUntilPlayedOrEmitted) {
    ParticleSettings s = Sparks();
    s.duration = 0.1f;
    s.AddBurst(0.0f, 5);
    ParticleEffect* effect = Make(s);
    EXPECT_TRUE(effect->IsIdle());
    effect->Play();
    EXPECT_FALSE(effect->IsIdle());
    // 0.4 s covers both the 0.1 s cycle and the 0.3 s lifetime of particles born at its start.
    Step(20); // the cycle is over and every 0.3 s lifetime too
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsIdle());

    // Emit works without Play, so idleness has to depend on live particles as well as on the
    // cycle.
    effect->Emit(3); // an idle effect still ages what it emits
    EXPECT_FALSE(effect->IsIdle());
    Step(20);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsIdle());

    effect->Play();
    Step();
    // Idle straight away, with no further step needed to notice that the particles are gone.
    effect->StopAndClear();
    EXPECT_TRUE(effect->IsIdle());
}

TEST_F(Particles, StopAndClearRemovesLiveParticlesAtOnce) {
    ParticleSettings s = Sparks();
    s.AddBurst(0.0f, 10);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step();
    effect->StopAndClear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(Prepare().particleCount, 0u);
}

TEST_F(Particles, ThePoolIsNeverExceeded) {
    ParticleSettings s = Sparks();
    s.maxParticles = 20;
    s.looping = true;
    s.rateOverTime = 1000.0f;
    s.AddBurst(0.0f, 100);
    ParticleEffect* effect = Make(s);
    effect->Play();
    // Asks for 25 times the pool in one call. What does not fit is dropped, leaving exactly 20.
    effect->Emit(500);
    EXPECT_EQ(effect->ParticleCount(), 20);
    // The rate alone asks for 1000 * 0.02 = 20 particles a step, a whole pool's worth. Thirty
    // steps are 0.6 s, two lifetimes, so the limit is also tried while old particles die and new
    // ones take their room.
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_LE(effect->ParticleCount(), 20);
        ASSERT_LE(frame.particleCount, 20u);
    }
    EXPECT_EQ(effect->PoolSize(), 20);
}

TEST_F(Particles, PlayOnAwakeStartsWhenTheObjectIsActivated) {
    ParticleSettings s = Sparks();
    s.playOnAwake = true;
    s.AddBurst(0.0f, 4);
    ParticleEffect* effect = Make(s);
    // No step has run yet: adding the component to an active object is enough to start it.
    EXPECT_TRUE(effect->IsPlaying());
    Step();
    EXPECT_EQ(effect->ParticleCount(), 4);
    effect->Object().SetActive(false); // back to a pool: its particles go
    EXPECT_EQ(effect->ParticleCount(), 0);
    // Activating again starts a fresh cycle, so the burst at 0 fires once more. The count is 4
    // again, not 8.
    effect->Object().SetActive(true);
    Step();
    EXPECT_EQ(effect->ParticleCount(), 4);
}

TEST_F(Particles, ShapesEmitWhereAndWhichWayTheySay) {
    struct Case {
        const char* name;
        ParticleShape shape;
        float radius;
        float angle;
    } cases[] = {
        {"point", ParticleShape::Point, 0.0f, 0.0f},
        {"circle", ParticleShape::Circle, 1.5f, 0.0f},
        {"cone", ParticleShape::Cone, 0.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSettings s = Sparks();
        s.shape = c.shape;
        s.shapeRadius = c.radius;
        s.coneAngle = c.angle;
        ParticleEffect* effect = Make(s, {10, 5});
        effect->GetTransform().SetAngle(90); // up points to -x
        // Fewer than the 50 allowed, so all of them exist. No step follows, so each particle is
        // looked at as it was born, before it has moved.
        effect->Emit(40);
        for (int i = 0; i < effect->ParticleCount(); ++i) {
            const auto& p = effect->GetParticle(i);
            const Vector2 offset = p.position - Vector2{10, 5};
            EXPECT_LE(offset.Magnitude(), c.radius + 1e-4f);
            const float speed = p.velocity.Magnitude();
            EXPECT_GE(speed, 2.0f - 1e-4f);
            EXPECT_LE(speed, 4.0f + 1e-4f);
            // Very close to the centre the offset is too short to give a dependable direction, so
            // those particles are left out.
            if (c.shape == ParticleShape::Circle && offset.Magnitude() > 1e-3f) {
                EXPECT_GT(Dot(offset.Normalized(), p.velocity.Normalized()), 0.999f) << "outward";
            }
            if (c.shape == ParticleShape::Cone) {
                // The dot product of two unit vectors is the cosine of the angle between them.
                // Staying within 20 degrees of the axis, which the turn above points at -x, means
                // at least cos 20 degrees, about 0.94.
                EXPECT_GE(Dot(p.velocity.Normalized(), Vector2{-1, 0}),
                          std::cos(20.0f * 3.14159265f / 180.0f) - 1e-4f);
            }
        }
        t.world.Destroy(&effect->Object());
    }
}

TEST_F(Particles, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSettings s = Sparks();
    s.startColor = {1, 0.5f, 0.25f, 1};
    s.startSize = {0.2f};
    s.startLifetime = {0.4f};
    s.colorOverLifetime = Gradient({{{1, 1, 1, 1}, 0.0f}}, {{1, 0.0f}, {0, 1.0f}});
    s.sizeStart = 1.0f;
    s.sizeEnd = 3.0f;
    ParticleEffect* effect = Make(s);
    effect->Emit(1);
    Step(10); // 0.2 s: half its life
    ASSERT_EQ(frame.sprites.size(), 1u);
    // Half way through life the alpha gradient gives 0.5, and the size factor is 1 + (3 - 1) * 0.5
    // = 2, which makes 0.2 into 0.4. The gradient is white, so red, green and blue stay those of
    // the start colour.
    ExpectNear(frame.sprites[0].color, {1, 0.5f, 0.25f, 0.5f});
    ExpectNear(frame.sprites[0].size, {0.4f, 0.4f});
}

TEST_F(Particles, LocalSpaceParticlesMoveWithTheEmitterWorldSpaceOnesStay) {
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSettings s = Sparks();
        // Without a speed of its own, a particle can change place just by following the emitter.
        s.startSpeed = {0.0f};
        s.startLifetime = {5.0f};
        s.simulationSpace = space;
        ParticleEffect* effect = Make(s, {1, 1});
        effect->Emit(1);
        Step();
        effect->GetTransform().SetPosition({4, 1});
        Step();
        ASSERT_EQ(frame.sprites.size(), 1u);
        ExpectNear(frame.sprites[0].position, space == ParticleSpace::World ? Vector2{1, 1} : Vector2{4, 1});
        // The next pass expects a single sprite in the frame, so this effect and its 5 s particle
        // must go first.
        t.world.Destroy(&effect->Object());
    }
}

TEST_F(Particles, TrailsFollowEachParticleThroughItsLastPositions) {
    ParticleSettings s = Sparks();
    s.trails = true;
    s.trailColor = Gradient({{{1, 1, 1, 1}, 0.0f}}, {{1, 0.0f}, {0, 1.0f}});
    s.startLifetime = {2.0f};
    ParticleEffect* effect = Make(s);
    effect->Emit(3);
    Step(20);
    ASSERT_EQ(frame.strips.size(), 3u);
    for (const StripItem& strip : frame.strips) {
        // One point more than TRAIL_POINTS, as a ribbon of that many pieces has a point at both
        // ends.
        EXPECT_EQ(strip.pointCount, static_cast<uint32_t>(ParticleEffect::TRAIL_POINTS + 1));
        const StripPoint& head = frame.stripPoints[strip.firstPoint];
        const StripPoint& tail = frame.stripPoints[strip.firstPoint + strip.pointCount - 1];
        EXPECT_GT(head.color.a, tail.color.a);
        EXPECT_GT((head.position - tail.position).Magnitude(), 0.1f) << "a ribbon, not a dot";
    }
}

// Each trail point takes the particle's colour times the trail gradient at its
// place along the ribbon, and narrows to nothing at the tail, for the settings
// the effect was made with and for those it is given later.
TEST_F(Particles, TrailPointsTakeTheTrailGradientAndWidthAtTheirPlace) {
    ParticleSettings s = Sparks();
    s.trails = true;
    s.trailWidth = 0.3f;
    s.trailColor = Gradient({{{1, 0.2f, 0.6f, 1}, 0.0f}, {{0.1f, 0.9f, 0.3f, 1}, 0.7f}}, {{1, 0.0f}, {0.2f, 1.0f}});
    s.startColor = {0.8f, 0.5f, 1.0f, 0.9f};
    s.startLifetime = {2.0f};
    ParticleEffect* effect = Make(s);
    ParticleSettings wider = s;
    wider.trailWidth = 0.5f;
    wider.trailColor = Gradient::Between({0, 1, 1, 1}, {1, 0, 0, 0.5f});
    for (const ParticleSettings& settings : {s, wider}) {
        // The first pass sets what the effect already has, the second changes width and gradient
        // on an effect that has drawn trails before. Anything worked out from the old settings
        // must be replaced here.
        effect->SetSettings(settings);
        // Clears the particles of the pass before, so that the two strips below belong to the two
        // particles emitted next.
        effect->StopAndClear();
        effect->Emit(2);
        Step(20);
        ASSERT_EQ(frame.strips.size(), 2u);
        for (const StripItem& strip : frame.strips)
            for (uint32_t k = 0; k < strip.pointCount; ++k) {
                SCOPED_TRACE(k);
                const float along = static_cast<float>(k) / static_cast<float>(ParticleEffect::TRAIL_POINTS);
                // Already tinted by the gradient at 0. Each comparison below multiplies both sides
                // instead of dividing, which also holds where a channel is 0.
                const Color particle = frame.stripPoints[strip.firstPoint].color;
                const Color tint = settings.trailColor.Evaluate(along);
                const Color head = settings.trailColor.Evaluate(0.0f);
                const StripPoint& point = frame.stripPoints[strip.firstPoint + k];
                // The head's colour is the particle's times the gradient at 0: divide that out.
                EXPECT_FLOAT_EQ(point.color.g * head.g, particle.g * tint.g);
                EXPECT_FLOAT_EQ(point.color.a * head.a, particle.a * tint.a);
                // Half the width at the head, falling evenly to 0 at the tail: for a width of 0.3
                // and half way along, 0.5 * 0.3 * 0.5 = 0.075. The comparison is exact, so a
                // formula that rounds differently fails.
                EXPECT_EQ(point.halfWidth, 0.5f * settings.trailWidth * (1.0f - along));
            }
    }
}

std::vector<float> RunSeeded(uint64_t seed) {
    Testing::TestWorld world;
    ParticleSettings s = Sparks();
    s.looping = true;
    s.rateOverTime = 60.0f;
    s.shape = ParticleShape::Circle;
    s.shapeRadius = 1.0f;
    s.startLifetime = {0.1f, 0.6f};
    // Seeded before the effect is created, so whatever it draws from Random, at creation or in
    // play, starts from the same state.
    Engine::Random::InitState(seed);
    ParticleEffect* effect = world.Create("Effect")->AddComponent<ParticleEffect>(s);
    effect->Play();
    world.RunFrames(40);
    // Holds two values for each live particle, so runs that differ in count differ in length too.
    std::vector<float> trace;
    for (int i = 0; i < effect->ParticleCount(); ++i) {
        trace.push_back(effect->GetParticle(i).position.x);
        trace.push_back(effect->GetParticle(i).lifetime);
    }
    return trace;
}

TEST(ParticleDeterminism, TheSameSeedPlaysTheSameParticles) {
    const std::vector<float> first = RunSeeded(11);
    // Two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, RunSeeded(11));
    // Shows that the seed matters: without this, an effect that used no random numbers would pass.
    EXPECT_NE(first, RunSeeded(12));
}

} // namespace
} // namespace RenderTesting

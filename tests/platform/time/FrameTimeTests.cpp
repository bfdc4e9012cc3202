/*
 * Runs frames of chosen lengths and checks what the clock reports and how many physics steps each
 * frame takes. A component and an input source write to one shared list, so its order is the order
 * of calls within the frame. The tests then vary the time scale, the fixed step and the frame
 * length, and compare scaled time, unscaled time and step counts.
 */
#include "platform/input/Input.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Time;

// Notes what the clock says in each call.
struct Sample {
    std::string call;
    float delta;
    double time;
};

class ClockReader : public Engine::Component {
public:
    explicit ClockReader(std::vector<Sample>& samples) : _samples(samples) {}
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    void Note(const char* call) {
        // The clock is read during the call itself, because the same functions answer differently
        // in a physics step and in a frame update.
        _samples.push_back({call, Time::DeltaTime(), Time::TimeSinceStartPrecise()});
    }
    std::vector<Sample>& _samples;
};

class PollRecorder : public Engine::InputSource {
public:
    explicit PollRecorder(std::vector<Sample>& samples) : _samples(samples) {}
    // Only the place of the poll in the order matters, so its times are left at zero.
    void Poll(Engine::InputState&, float) override { _samples.push_back({"Poll", 0, 0}); }

private:
    std::vector<Sample>& _samples;
};

struct FrameTime : ::testing::Test {
    std::vector<Sample> samples;
    Testing::TestWorld t{0.01f};
    PollRecorder input{samples};

    void SetUp() override {
        t.world.SetInputSource(&input);
        t.Create("Reader")->AddComponent<ClockReader>(samples);
    }
    // Members are destroyed in reverse order, so the input source goes before the world that
    // points to it and has to be detached first.
    void TearDown() override { t.world.SetInputSource(nullptr); }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const Sample& s : samples) out.push_back(s.call);
        return out;
    }
};

TEST_F(FrameTime, PhysicsStepsSeeTheFixedStepAndThePhysicsClock) {
    t.RunFrames(1, 0.025f);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Poll", "FixedUpdate", "FixedUpdate", "Update", "LateUpdate"}));
    // Entry 0 is the poll, 1 and 2 are the physics steps and 3 is the update. A frame of 0.025 s
    // holds two steps of 0.01 s and leaves 0.005 s over.
    EXPECT_FLOAT_EQ(samples[1].delta, 0.01f);
    EXPECT_NEAR(samples[1].time, 0.01, 1e-6);
    EXPECT_NEAR(samples[2].time, 0.02, 1e-6);
    EXPECT_FLOAT_EQ(samples[3].delta, 0.025f);
    EXPECT_NEAR(samples[3].time, 0.025, 1e-6);
    EXPECT_FALSE(Time::InFixedStep());

    samples.clear();
    // 0.005 + 0.025 = 0.03 s, which makes three steps now and five in all.
    t.RunFrames(1, 0.025f); // the half step left over joins this frame's
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Poll", "FixedUpdate", "FixedUpdate", "FixedUpdate",
                                                 "Update", "LateUpdate"}));
    EXPECT_EQ(t.world.PhysicsStepCount(), 5u);
}

TEST_F(FrameTime, AStalledFrameIsCappedBeforeScaling) {
    struct Case {
        float timeScale;
        float frame;
        float expectedDelta;
    };
    const float cap = Engine::Clock{}.maximumDeltaTime;
    ASSERT_NEAR(cap, 1.0f / 3.0f, 1e-6f);
    // Scale 0.5 with a 2 s frame tells the order apart: capping first gives 1/3 * 0.5 = 0.167,
    // scaling first would give 1/3. In the last case 0.25 * 2 = 0.5 may exceed the cap, since the
    // frame itself was below it.
    const Case cases[] = {
        {1.0f, 2.0f, cap}, {0.5f, 2.0f, cap * 0.5f}, {0.5f, 0.1f, 0.05f}, {2.0f, 0.25f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        samples.clear();
        Time::SetTimeScale(c.timeScale);
        const uint64_t stepsBefore = t.world.PhysicsStepCount();
        const double timeBefore = t.world.GetClock().time;
        t.RunFrames(1, c.frame);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedDelta);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.frame);
        EXPECT_NEAR(t.world.GetClock().time - timeBefore, c.expectedDelta, 1e-6);
        const uint64_t steps = t.world.PhysicsStepCount() - stepsBefore;
        EXPECT_NEAR(static_cast<double>(steps), c.expectedDelta / 0.01f, 1.0) << "leftovers carry over";
    }
}

TEST_F(FrameTime, ScalingTheFixedStepWithTheTimeKeepsPhysicsStepsPerRealSecond) {
    t.world.GetClock().fixedDeltaTime = 0.02f;
    t.RunFor(1.0f, 1.0f / 60.0f);
    const uint64_t normal = t.world.PhysicsStepCount();
    EXPECT_NEAR(static_cast<double>(normal), 50.0, 1.0);

    Time::SetTimeScale(0.25f);
    // One real second is now 0.25 s of scaled time, and 0.25 / 0.005 gives the same 50 steps as 1
    // / 0.02 before.
    Time::SetFixedDeltaTime(0.02f * 0.25f);
    t.RunFor(1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(t.world.PhysicsStepCount() - normal), 50.0, 1.0);
    EXPECT_NEAR(t.world.GetClock().time, 1.25, 1e-3) << "the scaled clock moved a quarter second";
    EXPECT_NEAR(t.world.GetClock().unscaledTime, 2.0, 1e-3);
}

TEST_F(FrameTime, ZeroTimeScaleFreezesScaledTimeAndPhysics) {
    Time::SetTimeScale(0.0f);
    t.RunFrames(10);
    EXPECT_EQ(t.world.PhysicsStepCount(), 0u);
    EXPECT_EQ(t.world.GetClock().time, 0.0);
    EXPECT_NEAR(Time::UnscaledTime(), 0.2f, 1e-5f);
    EXPECT_EQ(Calls().size(), 30u) << "frames still run: poll, update, late update";
    // A negative scale is stored as zero, so time cannot run backwards.
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

} // namespace

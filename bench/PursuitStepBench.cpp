// Per-physics-step cost of N grunts weaving after a moving target: the game's
// own pursuer (BaseTargetedSinusidalPursuer driving TopDownMovement) through the
// engine, against raw Box2D stepping the same bodies with the same steering and
// weave maths. Prints engine / raw ratios at the end.

#include "core/MathUtil.h"
#include "enemies/BaseTargetedSinusidalPursuer.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/math/MathOps.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float STEP = 0.02f;
constexpr float SPEED = 6.0f;
constexpr float SMOOTHING = 0.15f;
constexpr float RADIUS = 0.3f;
// The weave of a purple grunt: beyond two units it swings up to about 40 degrees off the line.
constexpr float WEAVE_DISTANCE = 2.0f;
constexpr float WEAVE_AMPLITUDE = 0.8f;
constexpr float WEAVE_FREQUENCY = 3.0f;

// The path depends on the step number alone, so the engine run and the raw run chase the same
// target however many iterations each gets. It stays within 8 units of the origin on both axes:
// step 50 is t = 1, which gives about (6.1, 7.1).
Engine::Vector2 TargetAt(int step) {
    const float t = static_cast<float>(step) * STEP;
    return {std::cos(t * 0.7f) * 8.0f, std::sin(t * 1.1f) * 8.0f};
}

// Lays the bodies out in rows of 32, one unit apart. With a diameter of 0.6 they start without
// touching. Index 33 is column 1 of row 1, at (-15, -15), and 500 bodies fill 15 rows and 20
// places of the next.
Engine::Vector2 StartOf(int index) {
    const int side = 32;
    return {static_cast<float>(index % side) * 1.0f - 16.0f, static_cast<float>(index / side) * 1.0f - 16.0f};
}

void EnginePursuit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::Runtime world;
    // Must equal the time handed to Frame below. Otherwise an iteration could run no step or
    // several, and the ratio to the raw loop would compare unequal work.
    world.GetClock().fixedDeltaTime = STEP;
    // The pursuers' settings point at this object's transform, so it has to stay in the world for
    // the whole run.
    Engine::SceneObject* target = world.CreateObject("Target");
    const General::Base::BaseTargetedSinusidalPursuerSettings weave{
        .pursuer = {.target = &target->GetTransform()},
        .distanceFromTargetTillMotionCurvesSquared = WEAVE_DISTANCE * WEAVE_DISTANCE,
        .motionAmplitude = WEAVE_AMPLITUDE,
        .motionFrequency = WEAVE_FREQUENCY};
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* object = world.CreateObject("Pursuer");
        object->GetTransform().SetPosition(StartOf(i));
        object->AddComponent<Engine::PhysicsBody>();
        object->AddComponent<Engine::CircleCollider>(RADIUS);
        object->AddComponent<General::Movement::TopDownMovement>(
            General::Movement::TopDownMovementSettings{SPEED, SMOOTHING, 1.0f, 1.0f});
        object->AddComponent<General::Movement::TopDownRotation>();
        object->AddComponent<General::Base::BaseTargetedSinusidalPursuer>(weave);
    }
    int step = 0;
    for (auto _ : state) {
        target->GetTransform().SetPosition(TargetAt(step++));
        world.Frame(STEP); // exactly one physics step
    }
    state.SetItemsProcessed(state.iterations());
}

void RawBox2dPursuit(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0.0f, 0.0f));
    std::vector<b2Body*> bodies;
    // One entry per body, kept between steps, because SmoothDamp carries its state from call to
    // call. A shared entry would mix the bodies' motions.
    std::vector<Engine::Vector2> smoothing(static_cast<size_t>(count));
    b2CircleShape circle;
    circle.m_radius = RADIUS;
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        const Engine::Vector2 start = StartOf(i);
        def.position.Set(start.x, start.y);
        b2Body* body = world.CreateBody(&def);
        // Box2D clones the shape into the fixture, so a single circle serves all the bodies.
        body->CreateFixture(&circle, 1.0f);
        bodies.push_back(body);
    }
    int step = 0;
    // Summed as a double so that the weave's phase keeps its precision over a long run.
    double clock = 0.0;
    for (auto _ : state) {
        const Engine::Vector2 target = TargetAt(step++);
        clock += STEP;
        // All bodies share the phase, so the cosine is taken once per step, outside the loop.
        const float w = WEAVE_AMPLITUDE * static_cast<float>(std::cos(WEAVE_FREQUENCY * clock));
        for (size_t i = 0; i < bodies.size(); ++i) {
            const b2Vec2 p = bodies[i]->GetPosition();
            Engine::Vector2 toTarget = target - Engine::Vector2{p.x, p.y};
            // Adding w times the perpendicular turns the line by atan(w). At the peak, w = 0.8
            // takes (5, 0) to (5, 4), about 39 degrees. Both components are worked out from the
            // old vector before the assignment. Bodies within two units go straight.
            if (toTarget.SqrMagnitude() > WEAVE_DISTANCE * WEAVE_DISTANCE)
                toTarget = {toTarget.x - w * toTarget.y, toTarget.y + w * toTarget.x};
            // Measured after the weave, which lengthens the vector: (5, 4) has a square of 41, not
            // 25. The division below then gives unit length, so weaving adds no speed.
            const float sq = toTarget.SqrMagnitude();
            Engine::Vector2 direction;
            if (sq > General::MathUtil::MIN_FLOAT_ZERO_CHECK)
                direction = toTarget / General::MathUtil::FastSqrt(sq);
            const b2Vec2 v = bodies[i]->GetLinearVelocity();
            const Engine::Vector2 next = Engine::SmoothDamp({v.x, v.y}, direction * SPEED, smoothing[i],
                                                            SMOOTHING, Engine::INFINITY_F, STEP);
            bodies[i]->SetLinearVelocity(b2Vec2(next.x, next.y));
        }
        // Runs after the steering, so the new velocities move the bodies in this same step. The
        // last two arguments are Box2D's velocity and position iterations.
        world.Step(STEP, 8, 3);
    }
    state.SetItemsProcessed(state.iterations());
}

// Each size becomes part of the run's name, such as "EnginePursuit/10", and main looks runs up by
// that name. A size added here needs adding to main's list too, and the unit must stay
// microseconds to match the "us" it prints.
BENCHMARK(EnginePursuit)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBox2dPursuit)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per step so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Skips aggregates such as means, and runs with no iterations. One iteration is one step, so
    // the adjusted time is already per step. Repeated runs share a name, and the last one
    // overwrites the others. The base call still prints the usual table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perStep[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perStep;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"10", "100", "500"}) {
        const auto engine = reporter.perStep.find(std::string("EnginePursuit/") + n);
        const auto raw = reporter.perStep.find(std::string("RawBox2dPursuit/") + n);
        // A run left out by a command-line filter has no entry, so its pair is passed over. The
        // check on raw also keeps the division below from a zero. With 30us against 20us the ratio
        // is 1.50.
        if (engine == reporter.perStep.end() || raw == reporter.perStep.end() || raw->second <= 0) continue;
        std::printf("bodies=%s engine_per_step=%.2fus raw_per_step=%.2fus ratio=%.2f\n", n, engine->second,
                    raw->second, engine->second / raw->second);
    }
    benchmark::Shutdown();
    return 0;
}

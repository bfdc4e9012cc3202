// Routines: when they run, what they wait for, when they end, and that starting
// one during play takes nothing from the heap. This file replaces the global
// operator new/delete with counting ones (counting only while a flag is set).

#include "platform/ComponentProbe.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

namespace {
// Both have constant initial values and are therefore ready before any dynamic initialiser can
// allocate. The flag is raised only around the measured part of the heap test at the end.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationCount{0};
} // namespace

// Out of line, so the optimiser does not pair an inlined free() with a new
// expression and warn about a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countingAllocations.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a lack of memory here, so a request for
    // zero bytes asks for one.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
// Forwards instead of counting, so an array allocation is counted once.
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
// The non-throwing forms too (std::stable_sort takes its buffer this way), so
// every block the plain delete frees came from malloc.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations.load(std::memory_order_relaxed))
        allocationCount.fetch_add(1, std::memory_order_relaxed);
    // Null is the answer on failure; this form must not throw.
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { std::free(block); }
// The size is ignored, as free needs only the block.
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::SceneObject;
using Testing::CallLog;
using Testing::Probe;
using Testing::TickingProbe;
using Lines = std::vector<std::string>;

// Has no callbacks of its own, so it can serve as a bystander next to a probe and as an owner that
// logs nothing.
class PlainComponent : public Engine::Component {};

// Sets a flag when the routine's frame is destroyed, finished or not.
struct FrameGuard {
    bool* destroyed;
    // Runs when a finished routine's frame goes, and equally when a routine is stopped while
    // suspended at a wait, because destroying the frame destroys its locals.
    ~FrameGuard() { *destroyed = true; }
};

// With steps = 2 this logs step1 during the start, step2 in the next frame and end in the one
// after, so it spans three frames.
Routine Steps(CallLog* log, int steps) {
    for (int i = 1; i <= steps; ++i) {
        log->Add("r", ("step" + std::to_string(i)).c_str());
        co_await NextFrame{};
    }
    log->Add("r", "end");
}

// Never ends by itself, so the flag can only be set by someone stopping it. The counter goes up by
// one at the start and by one at each resumption.
Routine Guarded(bool* destroyed, int* steps) {
    FrameGuard guard{destroyed};
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// Both kinds of wait are recorded on the unscaled clock, which makes their times comparable.
Routine ResumeTimes(std::vector<double>* times, float seconds, bool realtime) {
    if (realtime)
        co_await Engine::WaitSecondsRealtime(seconds);
    else
        co_await Engine::WaitSeconds(seconds);
    times->push_back(Engine::Time::UnscaledTimePrecise());
}

// The member order matters: the log and the world must exist before the object and its probe,
// which are made from them.
struct Routines : ::testing::Test {
    CallLog log;
    Testing::TestWorld t;
    SceneObject* object = t.Create("Owner");
    TickingProbe* owner = object->AddComponent<TickingProbe>(log, "owner");
    void SetUp() override {
        // Lets the probe go through its first frame, then empties the log, so that tests see only
        // the calls they cause.
        t.RunFrames(1);
        log.Clear();
    }
};

TEST_F(Routines, FirstStepRunsInsideStartThenOncePerFrameBetweenUpdatesAndLateUpdates) {
    // The hook runs in each Update. The first step is logged inside StartRoutine itself, so from
    // the next frame on the count is no longer zero and no second routine starts.
    owner->onUpdate = [&](Probe& self) {
        if (log.Count("r.step1") == 0) self.StartRoutine(Steps(&log, 2));
    };
    t.RunFrames(3);
    EXPECT_EQ(log.lines, (Lines{"owner.FixedUpdate", "owner.Update", "r.step1", "owner.LateUpdate", //
                                "owner.FixedUpdate", "owner.Update", "r.step2", "owner.LateUpdate", //
                                "owner.FixedUpdate", "owner.Update", "r.end", "owner.LateUpdate"}));
}

TEST_F(Routines, RoutineStartedByARoutineRunsItsFirstStepAtOnceAndWaitsForTheNextFrame) {
    std::vector<std::string> order;
    struct Nested {
        // Coroutine parameters are copied into the frame, so these pointers last as long as the
        // routine does; the vector they point to must outlive it.
        static Routine Inner(std::vector<std::string>* order) {
            order->push_back("inner first");
            co_await NextFrame{};
            order->push_back("inner second");
        }
        static Routine Outer(TickingProbe* owner, std::vector<std::string>* order) {
            order->push_back("outer first");
            co_await NextFrame{};
            // Inner runs up to its first wait before StartRoutine returns, which puts "inner
            // first" ahead of "outer after start".
            RoutineHandle inner = owner->StartRoutine(Inner(order));
            order->push_back("outer after start");
            co_await inner;
            order->push_back("outer after inner");
        }
    };
    owner->StartRoutine(Nested::Outer(owner, &order));
    EXPECT_EQ(order, (std::vector<std::string>{"outer first"}));
    t.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"outer first", "inner first", "outer after start"}));
    // Inner finishes in the first of these frames. Looking only after the second leaves open
    // whether Outer goes on in that same frame or in the next.
    t.RunFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"outer first", "inner first", "outer after start",
                                               "inner second", "outer after inner"}));
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    std::vector<double> scaled, realtime;
    Engine::Time::SetTimeScale(0.5f);
    const double begin = Engine::Time::UnscaledTimePrecise();
    owner->StartRoutine(ResumeTimes(&scaled, 1.0f, false));
    owner->StartRoutine(ResumeTimes(&realtime, 1.0f, true));
    t.RunFor(3.0f);
    ASSERT_EQ(scaled.size(), 1u);
    ASSERT_EQ(realtime.size(), 1u);
    // At half speed one scaled second takes two unscaled ones, while the realtime wait takes one.
    // The tolerance is there because a routine resumes on a frame, not at the exact moment.
    EXPECT_NEAR(scaled[0] - begin, 2.0, 0.03);
    EXPECT_NEAR(realtime[0] - begin, 1.0, 0.03);
}

TEST_F(Routines, ZeroWaitStillWaitsForTheNextFrame) {
    std::vector<double> times;
    const double begin = Engine::Time::UnscaledTimePrecise();
    owner->StartRoutine(ResumeTimes(&times, 0.0f, false));
    // Nothing may be recorded inside the start, even for a wait of zero; the single frame that
    // follows must then be enough.
    EXPECT_TRUE(times.empty());
    t.RunFrames(1);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_NEAR(times[0] - begin, Testing::TestWorld::FRAME, 1e-6);
}

TEST_F(Routines, AwaitingAFinishedRoutineContinuesAtOnce) {
    struct Local {
        // Finishes during StartRoutine, so its handle is already done when Waiter awaits it. The
        // test runs no frame at all, so the flag can be set only if that await goes straight on.
        static Routine Quick() { co_return; }
        static Routine Waiter(TickingProbe* owner, bool* passed) {
            RoutineHandle done = owner->StartRoutine(Quick());
            co_await done;
            *passed = true;
        }
    };
    bool passed = false;
    owner->StartRoutine(Local::Waiter(owner, &passed));
    EXPECT_TRUE(passed);
}

// The action is a plain function pointer, so its lambdas cannot capture and get the world, the
// object and the probe as arguments. The flag tells whether the routine is expected to end.
struct EndCase {
    const char* name;
    void (*end)(Testing::TestWorld&, SceneObject&, TickingProbe&);
    bool ends;
};

TEST_F(Routines, RoutinesEndWithTheirOwnersObjectButNotWhenTheOwnerIsMerelyDisabled) {
    const EndCase cases[] = {
        {"owner disabled", [](Testing::TestWorld&, SceneObject&, TickingProbe& c) { c.SetEnabled(false); },
         false},
        {"object deactivated", [](Testing::TestWorld&, SceneObject& o, TickingProbe&) { o.SetActive(false); },
         true},
        {"parent deactivated",
         [](Testing::TestWorld&, SceneObject& o, TickingProbe&) {
             o.GetTransform().Parent()->Object().SetActive(false);
         },
         true},
        {"object destroyed",
         [](Testing::TestWorld& w, SceneObject& o, TickingProbe&) { w.world.Destroy(&o); }, true},
        {"owner destroyed", [](Testing::TestWorld& w, SceneObject&, TickingProbe& c) { w.world.Destroy(&c); },
         true},
        {"sibling destroyed",
         [](Testing::TestWorld& w, SceneObject& o, TickingProbe&) {
             w.world.Destroy(o.GetComponent<PlainComponent>());
         },
         false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = t.Create("Parent");
        SceneObject* child = t.Create("Child", &parent->GetTransform());
        auto* probe = child->AddComponent<TickingProbe>(log, "child");
        child->AddComponent<PlainComponent>();
        bool destroyed = false;
        int steps = 0;
        // In one case the child is destroyed, and a raw pointer to it would dangle. The reference
        // is tested before it is used further down.
        const Engine::Ref<SceneObject> childRef = child;
        RoutineHandle handle = probe->StartRoutine(Guarded(&destroyed, &steps));
        t.RunFrames(2);
        // One step from the start and one from each of the two frames.
        ASSERT_EQ(steps, 3);
        c.end(t, *child, *probe);
        t.RunFrames(2);
        EXPECT_EQ(handle.IsRunning(), !c.ends);
        EXPECT_EQ(destroyed, c.ends);
        // A routine that lives on gets two more steps, 3 + 2 = 5; one that ended stays at 3. The
        // frame after the reactivation brings the survivors to 6.
        EXPECT_EQ(steps, c.ends ? 3 : 5);
        // A reactivated object does not bring its routines back.
        parent->SetActive(true);
        if (childRef) childRef->SetActive(true);
        t.RunFrames(1);
        EXPECT_EQ(steps, c.ends ? 3 : 6);
        // Ends the routines that survived their case. This must happen before the pass is over,
        // because their frames hold pointers to the flag and the counter declared inside the loop.
        t.world.Destroy(parent);
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(Routines, RoutineMaySwitchOffOrDestroyItsOwnObject) {
    struct Local {
        // Waits one frame first, so the object is switched off during a resumed step. DestroySelf
        // acts in its first step, while StartRoutine is still running.
        static Routine Deactivate(SceneObject* object, bool* destroyed, bool* after) {
            FrameGuard guard{destroyed};
            co_await NextFrame{};
            object->SetActive(false);
            *after = true; // the step goes on until its next wait
            co_await NextFrame{};
            *after = false;
        }
        static Routine DestroySelf(SceneObject* object, bool* destroyed, bool* after) {
            FrameGuard guard{destroyed};
            object->World().Destroy(object);
            *after = true;
            co_await NextFrame{};
            *after = false;
        }
    };
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys" : "deactivates");
        SceneObject* target = t.Create("Target");
        auto* probe = target->AddComponent<TickingProbe>(log, "target");
        bool destroyed = false, after = false;
        RoutineHandle handle = probe->StartRoutine(destroy ? Local::DestroySelf(target, &destroyed, &after)
                                                           : Local::Deactivate(target, &destroyed, &after));
        t.RunFrames(3);
        EXPECT_TRUE(destroyed);
        // Still true means the step ran on past the switch-off or the destruction but was not
        // resumed after its next wait, which would have set it back to false.
        EXPECT_TRUE(after);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, StoppingByHandleOrAllAtOnce) {
    bool firstDestroyed = false, secondDestroyed = false;
    int firstSteps = 0, secondSteps = 0;
    RoutineHandle first = owner->StartRoutine(Guarded(&firstDestroyed, &firstSteps));
    RoutineHandle second = owner->StartRoutine(Guarded(&secondDestroyed, &secondSteps));
    owner->StopRoutine(first);
    // Checked without running a frame, so stopping must destroy the routine's frame at once, not
    // at the next update.
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    owner->StopRoutine(first); // a stale handle is harmless
    owner->StopAllRoutines();
    EXPECT_TRUE(secondDestroyed);
    t.RunFrames(1);
    // Each routine had only the step taken when it started, 1 + 1, and the frame just run added
    // none.
    EXPECT_EQ(firstSteps + secondSteps, 2);
}

TEST_F(Routines, StartingOnAnInactiveObjectLogsAndRunsNothing) {
    object->SetActive(false);
    bool destroyed = false;
    int steps = 0;
    RoutineHandle handle = owner->StartRoutine(Guarded(&destroyed, &steps));
    EXPECT_FALSE(handle.IsRunning());
    // Not even the first step runs, although it would normally happen inside StartRoutine.
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Warning,
                          "Routine couldn't be started because the object 'Owner' is inactive."),
              1);
}

// Adds three to the counter and passes through both a frame wait and a timed wait, so the heap
// test covers the two.
Routine Blink(int* steps) {
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    co_await Engine::WaitSeconds(0.02f);
    ++*steps;
}

TEST_F(Routines, StartingARoutineAfterWarmUpTakesNothingFromTheHeap) {
    // A quiet owner; the fixture's probe writes its calls into strings.
    t.world.Destroy(object);
    // The fixture's object, and with it the owner pointer, is gone from here on; this test must
    // use only the quiet component.
    PlainComponent* quiet = t.Create("Quiet")->AddComponent<PlainComponent>();
    int steps = 0;
    // The warm-up keeps 32 routines going at once, as many as the measured round does, so that
    // whatever storage grows with their number has grown before counting starts.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 32; ++i) quiet->StartRoutine(Blink(&steps));
        t.RunFrames(4);
    }
    // Two rounds of 32 routines with three steps each make 192, so they have all finished and none
    // runs on into the measured part.
    ASSERT_EQ(steps, 2 * 32 * 3);
    const size_t oversized = Engine::FramePool::OversizedAllocations();

    // The counter is cleared before the flag goes up, and the flag comes down before the next
    // check, since the test macros may allocate themselves.
    allocationCount = 0;
    countingAllocations = true;
    for (int i = 0; i < 32; ++i) quiet->StartRoutine(Blink(&steps));
    t.RunFrames(4);
    countingAllocations = false;

    // A total of 288 shows that the measured routines ran to their end; otherwise a count of zero
    // allocations could simply mean that nothing happened.
    EXPECT_EQ(steps, 3 * 32 * 3);
    EXPECT_EQ(allocationCount.load(), 0);
    // Compared with the value taken after the warm-up, so what happened earlier does not matter,
    // only that the measured round added nothing.
    EXPECT_EQ(Engine::FramePool::OversizedAllocations(), oversized);
}

} // namespace

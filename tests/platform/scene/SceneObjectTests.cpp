/*
 * Pins down which lifecycle and frame calls a component gets and in what order, how destruction
 * and instancing look to game code, and how components are looked up in an object tree. Probes
 * write lines such as "a.Update" to a CallLog; a test creates, toggles or destroys objects, runs
 * frames through TestWorld and compares the log, or counts of its lines, with the calls it
 * expects. Many tests run one frame and clear the log first, so that Awake, OnEnable and Start do
 * not mix with the calls being checked. The lookup tests use a fixed tree of numbered targets
 * instead of a log, and the last test covers weak references.
 */
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Component;
using Engine::Ref;
using Engine::SceneObject;
using Testing::CallLog;
using Testing::Probe;
using Testing::TickingProbe;
using Lines = std::vector<std::string>;

// Googletest builds a new fixture for each test, so every case starts with an empty log and its
// own world. Members are destroyed in reverse order of declaration, so swapping the two would
// leave the probes writing to a dead log during teardown.
struct ComponentCalls : ::testing::Test {
    CallLog log; // outlives the world, which calls OnDestroy while it is torn down
    Testing::TestWorld t;
};

TEST_F(ComponentCalls, ActiveObjectGetsAwakeAndOnEnableAtOnceAndStartBeforeItsFirstFrame) {
    SceneObject* object = t.Create("Craft");
    object->AddComponent<TickingProbe>(log, "a");
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));

    log.Clear();
    // Shortens the physics step so that two fit in one frame, which is why FixedUpdate is expected
    // twice before the single Update. With the default step the other tests see one per frame.
    t.world.GetClock().fixedDeltaTime = 0.01f;
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    log.Clear();
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentCalls, InactiveObjectDefersAwakeUntilItIsActivated) {
    SceneObject* parent = t.Create("Holder");
    // Switched off before the child exists, so the child is inactive in the hierarchy from birth
    // although its own flag is on.
    parent->SetActive(false);
    SceneObject* child = t.Create("Gun", &parent->GetTransform());
    child->AddComponent<TickingProbe>(log, "gun");
    t.RunFrames(3);
    EXPECT_TRUE(log.lines.empty());

    // Activating the parent is enough: the child's Awake and OnEnable run inside this call, while
    // Start waits for the next frame.
    parent->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"gun.Awake", "gun.OnEnable"}));
    log.Clear();
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"gun.Start", "gun.FixedUpdate", "gun.Update", "gun.LateUpdate"}));
}

TEST_F(ComponentCalls, DisablingStopsTheFrameCallsAndEnablingAgainDoesNotRepeatAwakeOrStart) {
    SceneObject* object = t.Create("Craft");
    auto* probe = object->AddComponent<TickingProbe>(log, "a");
    t.RunFrames(1);
    log.Clear();

    probe->SetEnabled(false);
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    t.RunFrames(2);
    // The single line covers two rules: OnDisable came from SetEnabled itself, and the two frames
    // after it added nothing.
    EXPECT_EQ(log.lines, (Lines{"a.OnDisable"}));

    log.Clear();
    probe->SetEnabled(true);
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentCalls, DisabledComponentIsAwokenButStartsOnlyOnceEnabled) {
    SceneObject* object = t.Create("Craft");
    // The object is switched off first so that the component can be disabled before it wakes. On
    // an active object AddComponent would run Awake and OnEnable at once.
    object->SetActive(false);
    auto* probe = object->AddComponent<TickingProbe>(log, "a");
    probe->SetEnabled(false);
    // Awake depends on the object being active, OnEnable and Start also on the component's own
    // flag. Hence the two frames below leave just the Awake line.
    object->SetActive(true);
    t.RunFrames(2);
    EXPECT_EQ(log.lines, (Lines{"a.Awake"}));

    probe->SetEnabled(true);
    t.RunFrames(1);
    // The log was not cleared since activation, so a second Awake would show up here.
    EXPECT_EQ(log.lines,
              (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentCalls, DeactivatingAParentDisablesTheWholeTreeAndReactivatingEnablesIt) {
    SceneObject* parent = t.Create("Holder");
    SceneObject* child = t.Create("Gun", &parent->GetTransform());
    SceneObject* hidden = t.Create("Hidden", &child->GetTransform());
    child->AddComponent<TickingProbe>(log, "gun");
    hidden->AddComponent<TickingProbe>(log, "hidden");
    // This probe woke while its object was still active, and its OnDisable is logged here, before
    // the clear. Deactivating the parent later must therefore add no second OnDisable for it.
    hidden->SetActive(false);
    t.RunFrames(1);
    log.Clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // ActiveSelf reads the object's own flag, which the parent does not touch; ActiveInHierarchy
    // also takes the ancestors into account. Keeping them apart is what lets reactivation bring
    // back the gun but not the hidden object.
    EXPECT_TRUE(child->ActiveSelf());
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"gun.OnDisable"}));

    log.Clear();
    parent->SetActive(true);
    EXPECT_FALSE(hidden->ActiveInHierarchy()) << "its own flag still holds it back";
    EXPECT_EQ(log.lines, (Lines{"gun.OnEnable"}));
}

TEST_F(ComponentCalls, OnlyOverriddenFrameCallsAreMade) {
    // An override inherited from a base below Component counts as an override.
    struct UpdatesOnly : Probe {
        using Probe::Probe;
        void Update() override { log.Add(name, "Update"); }
    };
    // Declares no Update itself. A check that looked just at the class's own declarations would
    // give 0 here and the component would miss its calls.
    struct InheritsUpdate : UpdatesOnly {
        using UpdatesOnly::UpdatesOnly;
    };
    struct LateOnly : Probe {
        using Probe::Probe;
        void LateUpdate() override { log.Add(name, "LateUpdate"); }
    };
    // The mask is worked out from the type at compile time, so a wrong result stops the build.
    // Probe logs Awake and OnEnable, but those are not frame calls and set no bit.
    static_assert(Engine::OverriddenCalls<Probe>() == 0);
    static_assert(Engine::OverriddenCalls<InheritsUpdate>() == Engine::CALL_UPDATE);
    static_assert(Engine::OverriddenCalls<TickingProbe>() ==
                  (Engine::CALL_UPDATE | Engine::CALL_FIXED_UPDATE | Engine::CALL_LATE_UPDATE));

    SceneObject* object = t.Create("Craft");
    object->AddComponent<InheritsUpdate>(log, "u");
    object->AddComponent<LateOnly>(log, "l");
    t.RunFrames(1);
    log.Clear();
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"u.Update", "l.LateUpdate"}));
}

TEST_F(ComponentCalls, ComponentMadeDuringAFramePassStartsBeforeItsFirstCallOfThatKind) {
    // A spawner makes one new object from each of the three frame calls. Each
    // newcomer must receive Start before any frame call of its own.
    SceneObject* spawner = t.Create("Spawner");
    auto* probe = spawner->AddComponent<TickingProbe>(log, "spawner");
    // Names already spawned, so that each hook creates one object. Without it the fixed hook would
    // spawn six over three frames of two steps, and the check for a single Start would fail.
    std::vector<std::string> made;
    auto spawn = [&](const char* from) {
        // The parameter from is captured by value because it is gone by the time the hook runs;
        // the rest are locals or fixture members that outlive the frames.
        return [&, from](Probe&) {
            if (std::find(made.begin(), made.end(), from) != made.end()) return;
            made.emplace_back(from);
            t.Create(from)->AddComponent<TickingProbe>(log, from);
        };
    };
    t.world.GetClock().fixedDeltaTime = 0.01f; // two physics steps a frame
    probe->onFixedUpdate = spawn("fromFixed");
    probe->onUpdate = spawn("fromUpdate");
    probe->onLateUpdate = spawn("fromLate");
    t.RunFrames(3);

    for (const std::string name : {"fromFixed", "fromUpdate", "fromLate"}) {
        // The scan follows call order, so a frame line met while this is still false came before
        // Start. The check after the loop is needed as well: a newcomer that received no calls at
        // all would pass the scan.
        bool started = false;
        for (const std::string& line : log.lines) {
            if (line == name + ".Start") started = true;
            const bool frameCall =
                line == name + ".Update" || line == name + ".FixedUpdate" || line == name + ".LateUpdate";
            EXPECT_FALSE(frameCall && !started) << line << " before Start";
        }
        EXPECT_TRUE(started) << name;
        EXPECT_EQ(log.Count(name + ".Start"), 1) << name;
    }
}

// ---- one call of each kind per pass ---------------------------------------------

// The three passes of a frame, each named by its call and reached through its hook.
struct Pass {
    // Also the second half of the log line, so it has to match the name the probe logs.
    const char* call;
    // A pointer to member lets one test body set the hook of whichever pass it is on, as in
    // probe->*pass.hook.
    TickingProbe::Hook TickingProbe::*hook;
};
const Pass PASSES[] = {{"FixedUpdate", &TickingProbe::onFixedUpdate},
                       {"Update", &TickingProbe::onUpdate},
                       {"LateUpdate", &TickingProbe::onLateUpdate}};

// A world of its own per pass (one physics step a frame) and the calls heard in it.
struct PassWorld {
    // Declared before the world for the same reason as in ComponentCalls.
    CallLog log;
    Testing::TestWorld t;
    // For probe "a" and the Update pass this counts the lines "a.Update".
    int Calls(const std::string& probe, const Pass& pass) const { return log.Count(probe + "." + pass.call); }
};

TEST(ComponentPasses, AComponentSwitchedOffAndOnLaterInThePassIsNotCalledAgain) {
    for (const Pass& pass : PASSES) {
        PassWorld w;
        SceneObject* object = w.t.Create("Craft");
        auto* a = object->AddComponent<TickingProbe>(w.log, "a");
        auto* b = object->AddComponent<TickingProbe>(w.log, "b");
        // Run before the hook is set, so that both probes have started and the toggle happens in
        // an ordinary frame.
        w.t.RunFrames(1);
        // a has had its call of this pass when b toggles it. The done flag lives in the stored
        // lambda, which must be mutable to change it, and limits the toggle to the first of the
        // two frames.
        b->*pass.hook = [a, done = false](Probe&) mutable { // once, while a comes before b
            if (done) return;
            done = true;
            a->SetEnabled(false);
            a->SetEnabled(true);
        };
        w.log.Clear();
        w.t.RunFrames(2);
        // Two frames give two calls. A list that took the re-enabled component into the running
        // pass would give 3, and one that lost it would give 1.
        EXPECT_EQ(w.Calls("a", pass), 2) << pass.call;
        EXPECT_EQ(w.Calls("b", pass), 2) << pass.call;
    }
}

TEST(ComponentPasses, AComponentSwitchingItselfOffAndOnIsCalledOncePerPassAndTheFrameEnds) {
    for (const Pass& pass : PASSES) {
        PassWorld w;
        auto* a = w.t.Create("Craft")->AddComponent<TickingProbe>(w.log, "a");
        // Toggles on every call, so a pass that took a newly enabled component at its end would
        // call this one for ever. The references to w and pass hold because the hook runs inside
        // this loop body.
        a->*pass.hook = [&w, &pass](Probe& self) {
            if (w.Calls("a", pass) > 8) return; // so a list that calls it again still lets the frame end
            self.SetEnabled(false);
            self.SetEnabled(true);
        };
        // The hook is already set here, so this frame toggles too; clearing the log afterwards
        // makes three frames mean exactly three calls and three OnEnable lines.
        w.t.RunFrames(1);
        w.log.Clear();
        w.t.RunFrames(3);
        EXPECT_EQ(w.Calls("a", pass), 3) << pass.call;
        EXPECT_EQ(w.log.Count("a.OnEnable"), 3) << pass.call;
    }
}

TEST(ComponentPasses, AComponentEnabledDuringAPassIsFirstCalledByTheNextOne) {
    // c comes after a, so it has not had its call when a enables it: it waits all the same.
    for (const bool wasEnabled : {false, true}) {
        for (const Pass& pass : PASSES) {
            PassWorld w;
            SceneObject* object = w.t.Create("Craft");
            auto* a = object->AddComponent<TickingProbe>(w.log, "a");
            auto* c = object->AddComponent<TickingProbe>(w.log, "c");
            w.t.RunFrames(1);
            // With false, c enters the pass switched off and the hook's first SetEnabled changes
            // nothing; with true it is taken out and put back. Both ways end in one OnEnable and
            // must wait alike.
            c->SetEnabled(wasEnabled);
            a->*pass.hook = [c, done = false](Probe&) mutable {
                if (done) return;
                done = true;
                c->SetEnabled(false);
                c->SetEnabled(true);
            };
            w.log.Clear();
            w.t.RunFrames(1);
            EXPECT_EQ(w.log.Count("c.OnEnable"), 1) << pass.call << " " << wasEnabled;
            // Counts just the pass in which c was enabled. The next one means the next pass of the
            // same kind: after a toggle in FixedUpdate, the Update of that same frame is not
            // checked.
            EXPECT_EQ(w.Calls("c", pass), 0) << pass.call << " " << wasEnabled;
            w.t.RunFrames(1);
            EXPECT_EQ(w.Calls("c", pass), 1) << pass.call << " " << wasEnabled;
        }
    }
}

// A probe that can say it has nothing to do for now.
class IdlingProbe final : public TickingProbe {
public:
    using TickingProbe::TickingProbe;
    using Component::SetIdle;
};

TEST_F(ComponentCalls, AnIdleComponentMissesTheFrameCallsStaysEnabledAndRejoinsBehindTheOthers) {
    SceneObject* object = t.Create("Craft");
    auto* a = object->AddComponent<IdlingProbe>(log, "a");
    object->AddComponent<TickingProbe>(log, "b");
    t.RunFrames(1);
    log.Clear();

    // Idle differs from disabled: the frame calls stop, but no OnDisable is logged and the
    // component still reports itself as enabled.
    a->SetIdle(true);
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"b.FixedUpdate", "b.Update", "b.LateUpdate"}));
    EXPECT_TRUE(a->IsActiveAndEnabled());

    // Idle through a disable and enable: it is enabled again but still idle.
    log.Clear();
    a->SetEnabled(false);
    a->SetEnabled(true);
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"a.OnDisable", "a.OnEnable", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));

    log.Clear();
    // Leaving idle logs nothing by itself. a was added first and used to lead, but it now comes
    // behind b in each of the three passes, so code must not rely on the order of adding once a
    // component has been idle.
    a->SetIdle(false);
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"b.FixedUpdate", "a.FixedUpdate", "b.Update", "a.Update", "b.LateUpdate",
                                "a.LateUpdate"}));
}

// ---- destruction ---------------------------------------------------------------

TEST_F(ComponentCalls, DestroyedObjectIsGoneAtOnceForTheGame) {
    SceneObject* parent = t.Create("Parent");
    SceneObject* object = t.Create("Grunt", &parent->GetTransform());
    SceneObject* child = t.Create("Spike", &object->GetTransform());
    auto* probe = object->AddComponent<TickingProbe>(log, "grunt");
    auto* spike = child->AddComponent<TickingProbe>(log, "spike");
    t.RunFrames(1);
    log.Clear();

    // The references are taken while the targets are alive, so reading none below is the effect of
    // Destroy and not of a late assignment.
    Ref<SceneObject> objectRef = object;
    Ref<SceneObject> childRef = child;
    Ref<TickingProbe> probeRef = probe;
    Ref<TickingProbe> spikeRef = spike;
    t.world.Destroy(object);

    // No frame has run yet: the object, its child and the components of both must read none
    // straight after Destroy.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(spikeRef);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
    EXPECT_EQ(parent->GetComponentInChildren<TickingProbe>(), nullptr);
    // Each component gets OnDisable and then OnDestroy, and an object's own components come before
    // those of its children.
    EXPECT_EQ(log.lines, (Lines{"grunt.OnDisable", "grunt.OnDestroy", "spike.OnDisable", "spike.OnDestroy"}));

    log.Clear();
    t.world.Destroy(object); // twice is harmless
    t.RunFrames(2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ComponentCalls, DestroyedRootLeavesItsScene) {
    SceneObject* object = t.Create("Grunt");
    // A reference to the scene's own list, so the second count sees what Destroy did to it.
    auto& roots = t.world.ActiveScene().roots;
    // Makes the later 0 mean removal; an object that had not been listed would give 0 as well.
    ASSERT_EQ(std::count(roots.begin(), roots.end(), object), 1);
    t.world.Destroy(object);
    EXPECT_EQ(std::count(roots.begin(), roots.end(), object), 0);
}

TEST_F(ComponentCalls, ComponentCanDestroyItsOwnObjectInsideItsUpdate) {
    SceneObject* object = t.Create("Bullet");
    SceneObject* other = t.Create("Other");
    auto* probe = object->AddComponent<TickingProbe>(log, "bullet");
    object->AddComponent<TickingProbe>(log, "sibling");
    other->AddComponent<TickingProbe>(log, "other");
    t.RunFrames(1);
    log.Clear();

    // Destroys an object while the Update pass is walking over its components, which the pass has
    // to survive.
    probe->onUpdate = [&](Probe& self) {
        self.World().Destroy(&self.Object());
        // Still safe to touch itself and its object until the end of the frame.
        self.name += "!";
        EXPECT_EQ(self.Object().Name(), "Bullet");
        EXPECT_FALSE(self.IsAlive());
    };
    t.RunFrames(1);
    // The calls of destruction sit inside the bullet's Update. The sibling loses its Update of
    // this frame, while other still gets its own, so the pass goes on past the removed entries.
    // The names read "bullet" because the hook renames the probe after Destroy has logged; a later
    // call would show as "bullet!".
    EXPECT_EQ(log.lines, (Lines{"bullet.FixedUpdate", "sibling.FixedUpdate", "other.FixedUpdate",
                                "bullet.Update", "bullet.OnDisable", "bullet.OnDestroy", "sibling.OnDisable",
                                "sibling.OnDestroy", "other.Update", "other.LateUpdate"}));
}

TEST_F(ComponentCalls, DestroyingOneComponentLeavesItsObjectAndSiblings) {
    SceneObject* object = t.Create("Craft");
    auto* a = object->AddComponent<TickingProbe>(log, "a");
    object->AddComponent<TickingProbe>(log, "b");
    t.RunFrames(1);
    log.Clear();

    t.world.Destroy(a);
    // Lookup passes over a at once, before any frame has run, although both components have the
    // same type.
    EXPECT_EQ(object->GetComponent<TickingProbe>()->name, "b");
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"a.OnDisable", "a.OnDestroy", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
    EXPECT_EQ(object->Components().size(), 1u) << "freed at the end of the frame";
}

// OnDestroy is the counterpart of Awake. The object was inactive when the component was added, so
// there is nothing to undo and the log stays empty.
TEST_F(ComponentCalls, ComponentThatNeverWokeGetsNoOnDestroy) {
    SceneObject* object = t.Create("Dormant");
    object->SetActive(false);
    object->AddComponent<TickingProbe>(log, "a");
    t.world.Destroy(object);
    t.RunFrames(1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ComponentCalls, DuplicateSingletonDestroyingItsObjectInAwakeStopsTheWholeObject) {
    Engine::ObjectTemplate copy("Pool", [&](SceneObject& root) {
        root.AddComponent<TickingProbe>(log, "before");
        // Setting the hook after AddComponent works because Awake is held back while the builder
        // runs. On a live, active object Awake would already be over.
        root.AddComponent<TickingProbe>(log, "singleton")->onAwake = [](Probe& self) {
            self.World().Destroy(&self.Object());
        };
        root.AddComponent<TickingProbe>(log, "after");
        t.world.CreateObject("Child", &root.GetTransform())->AddComponent<TickingProbe>(log, "child");
    });
    Ref<SceneObject> made = t.world.Instantiate(copy);
    // The object was destroyed during its own creation calls, so Instantiate's result reads none
    // as soon as it is put in a Ref. Callers cannot assume that a new instance is alive.
    EXPECT_FALSE(made);
    t.RunFrames(2);
    // before had woken and been enabled, so it gets both OnDisable and OnDestroy. singleton was
    // destroyed inside its Awake, before OnEnable, and gets OnDestroy alone. after and child had
    // not woken and log nothing.
    EXPECT_EQ(log.lines, (Lines{"before.Awake", "before.OnEnable", "singleton.Awake", "before.OnDisable",
                                "before.OnDestroy", "singleton.OnDestroy"}));
}

// ---- construction scopes -------------------------------------------------------

TEST_F(ComponentCalls, InstancingRunsNoCreationCallUntilTheTreeIsBuiltThenInTreeOrder) {
    // Records the speed seen in Awake, which shows whether values set by the builder after
    // AddComponent are in place by then.
    struct Tuned : Probe {
        using Probe::Probe;
        float speed = 1.0f;
        float speedAtAwake = 0.0f;
        void Awake() override {
            speedAtAwake = speed;
            Probe::Awake();
        }
    };
    // Carries the probe out of the builder so that it can be read after Instantiate returns.
    Tuned* rootProbe = nullptr;
    Engine::ObjectTemplate grunt("Grunt", [&](SceneObject& root) {
        rootProbe = root.AddComponent<Tuned>(log, "root");
        SceneObject* body = t.world.CreateObject("Body", &root.GetTransform());
        SceneObject* eye = t.world.CreateObject("Eye", &body->GetTransform());
        SceneObject* spike = t.world.CreateObject("Spike", &root.GetTransform());
        // Components are added in an order unlike that of the tree (spike, eye, body, then a
        // second one on the root), so that the log can tell tree order from order of adding.
        spike->AddComponent<Probe>(log, "spike");
        eye->AddComponent<Probe>(log, "eye");
        body->AddComponent<Probe>(log, "body");
        root.AddComponent<Probe>(log, "root2");
        EXPECT_TRUE(log.lines.empty()) << "creation calls ran inside the builder";
        rootProbe->speed = 5.0f;
    });
    t.world.Instantiate(grunt);
    // 5 was set on the builder's last line; the default of 1 here would mean that Awake ran too
    // early.
    EXPECT_EQ(rootProbe->speedAtAwake, 5.0f);
    // Depth first: both root components in the order they were added, then Body, Body's child Eye,
    // and last Spike. OnEnable follows each component's own Awake; there is no round of Awake
    // calls for the whole tree first.
    EXPECT_EQ(log.lines,
              (Lines{"root.Awake", "root.OnEnable", "root2.Awake", "root2.OnEnable", "body.Awake",
                     "body.OnEnable", "eye.Awake", "eye.OnEnable", "spike.Awake", "spike.OnEnable"}));
}

TEST_F(ComponentCalls, InstancingAnInactiveTemplateWaitsForActivation) {
    Engine::ObjectTemplate hidden("Hidden", [&](SceneObject& root) {
        root.AddComponent<Probe>(log, "a");
        // Comes after AddComponent and still prevents Awake, since activity is judged once the
        // builder is done.
        root.SetActive(false);
    });
    SceneObject* made = t.world.Instantiate(hidden);
    EXPECT_TRUE(log.lines.empty());
    made->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"a.Awake", "a.OnEnable"}));
}

TEST_F(ComponentCalls, InstancingPlacesTheRootAndKeepsTheParent) {
    SceneObject* holder = t.Create("Holder");
    // Moved off the origin so that world and local positions differ: if {1, 2} were taken as
    // local, the world x below would be 11.
    holder->GetTransform().SetPosition({10, 0});
    Engine::ObjectTemplate empty("Shot", [](SceneObject&) {});
    SceneObject* made = t.world.Instantiate(empty, {1, 2}, 45.0f, &holder->GetTransform());
    EXPECT_EQ(made->Name(), "Shot");
    EXPECT_EQ(made->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_NEAR(made->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(made->GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(made->GetTransform().Angle(), 45.0f, 1e-4f);
}

TEST_F(ComponentCalls, BuilderTouchingALiveObjectOutsideTheTreeTakesEffect) {
    // A template builder that hides a live object and disables a component on
    // another: once the build is over, both must have stopped their frame calls.
    SceneObject* cursor = t.Create("Cursor");
    SceneObject* hud = t.Create("Hud");
    cursor->AddComponent<TickingProbe>(log, "cursor");
    auto* hudProbe = hud->AddComponent<TickingProbe>(log, "hud");
    t.RunFrames(1);
    log.Clear();

    Engine::ObjectTemplate menu("Menu", [&](SceneObject&) {
        // Both targets were awake before the build began. Holding back creation calls for the new
        // tree must not swallow changes made to them.
        cursor->SetActive(false);
        hudProbe->SetEnabled(false);
    });
    t.world.Instantiate(menu);
    t.RunFrames(1);
    EXPECT_EQ(log.lines, (Lines{"cursor.OnDisable", "hud.OnDisable"}));

    log.Clear();
    // Shows that the builder left both in a state they can return from: each OnEnable comes at
    // once, with no frame in between.
    cursor->SetActive(true);
    hudProbe->SetEnabled(true);
    EXPECT_EQ(log.lines, (Lines{"cursor.OnEnable", "hud.OnEnable"}));
}

// ---- finding components ---------------------------------------------------------

class IHittable {
public:
    virtual ~IHittable() = default;
    // The tests also use the value to tell which component was found.
    virtual int Strength() const = 0;
};

// Component and IHittable are unrelated bases, so a search for the interface has to cross-cast
// from the component to its other base.
class Target : public Engine::Component, public IHittable {
public:
    explicit Target(int strength) : _strength(strength) {}
    int Strength() const override { return _strength; }

private:
    int _strength;
};

// Not an IHittable, so the root can hold a component and still give null for that interface.
class Decoy : public Engine::Component {};

struct FindingComponents : ::testing::Test {
    // root (Decoy)
    //   a (inactive, Target 1)
    //     a1 (Target 2)
    //   b (Target 3, Target 4)
    //     b1 (Target 5)
    Testing::TestWorld t;
    // Member initialisers run in order of declaration: t comes first and each parent before its
    // children. Making a before b also fixes the child order that the searches depend on.
    SceneObject* root = t.Create("root");
    SceneObject* a = t.Create("a", &root->GetTransform());
    SceneObject* a1 = t.Create("a1", &a->GetTransform());
    SceneObject* b = t.Create("b", &root->GetTransform());
    SceneObject* b1 = t.Create("b1", &b->GetTransform());

    void SetUp() override {
        root->AddComponent<Decoy>();
        a->AddComponent<Target>(1);
        a1->AddComponent<Target>(2);
        b->AddComponent<Target>(3);
        b->AddComponent<Target>(4);
        b1->AddComponent<Target>(5);
        // a1 keeps its own flag and is inactive through a alone, so a search has to skip the whole
        // branch.
        a->SetActive(false);
    }

    // Turns a result list into its numbers, for Target and IHittable pointers alike, so that
    // content and order are compared in one go.
    template <typename T> static std::vector<int> Strengths(const std::vector<T*>& found) {
        std::vector<int> out;
        for (T* f : found) out.push_back(f->Strength());
        return out;
    }
};

TEST_F(FindingComponents, GetComponentFindsTheFirstOfTheTypeAndCrossCastsToInterfaces) {
    EXPECT_EQ(b->GetComponent<Target>()->Strength(), 3);
    EXPECT_EQ(b->GetComponent<IHittable>()->Strength(), 3);
    // Every component matches the base type, so this yields the first one on the object, the
    // Target with strength 3.
    EXPECT_EQ(b->GetComponent<Component>(), b->GetComponent<Target>());
    EXPECT_EQ(root->GetComponent<IHittable>(), nullptr);
    EXPECT_EQ(root->GetComponent<Target>(), nullptr);
}

TEST_F(FindingComponents, InChildrenIsDepthFirstInChildOrderAndSkipsInactiveUnlessAsked) {
    // The branch under a is skipped, so the first match is 3 on b. Asking for inactive objects
    // gives 1, because a is the first child.
    EXPECT_EQ(root->GetComponentInChildren<IHittable>()->Strength(), 3);
    EXPECT_EQ(root->GetComponentInChildren<IHittable>(true)->Strength(), 1);
    EXPECT_EQ(a->GetComponentInChildren<Target>(), nullptr)
        << "an inactive object finds nothing below itself";
    EXPECT_EQ(b->GetComponentInChildren<Target>()->Strength(), 3) << "the object itself comes first";
    EXPECT_EQ(root->GetComponentInChildren<Decoy>(), root->GetComponent<Decoy>());

    std::vector<IHittable*> found;
    root->GetComponentsInChildren(found);
    EXPECT_EQ(Strengths(found), (std::vector<int>{3, 4, 5}));
    root->GetComponentsInChildren(found, true);
    // The walk goes a, a1, b with its two components in order of adding, then b1.
    EXPECT_EQ(Strengths(found), (std::vector<int>{1, 2, 3, 4, 5}));
    b1->GetComponentsInChildren(found);
    EXPECT_EQ(Strengths(found), (std::vector<int>{5})) << "the output is cleared first";
}

TEST_F(FindingComponents, InParentWalksUpFromTheObjectItself) {
    EXPECT_EQ(b1->GetComponentInParent<IHittable>()->Strength(), 5);
    // With its own Target gone, b1 no longer answers for itself and the search moves up to b,
    // whose first is 3.
    t.world.Destroy(b1->GetComponent<Target>());
    EXPECT_EQ(b1->GetComponentInParent<IHittable>()->Strength(), 3);
    EXPECT_EQ(b1->GetComponentInParent<Decoy>(), root->GetComponent<Decoy>());
    // The search goes upwards only; the targets below the root do not count.
    EXPECT_EQ(root->GetComponentInParent<Target>(), nullptr);
}

TEST_F(FindingComponents, DestroyedComponentsAreNotFound) {
    Target* first = b->GetComponent<Target>();
    t.world.Destroy(first);
    EXPECT_EQ(b->GetComponent<Target>()->Strength(), 4);
    std::vector<Target*> found;
    root->GetComponentsInChildren(found);
    EXPECT_EQ(Strengths(found), (std::vector<int>{4, 5}));
    // b1 goes down with b, so what remains is the inactive branch, found just because the flag
    // asks for it.
    t.world.Destroy(b);
    EXPECT_EQ(root->GetComponentInChildren<Target>(true)->Strength(), 1);
}

TEST(WeakReference, ReadsNoneOnceTheTargetIsGoneEvenWhenItsSlotIsReused) {
    Testing::TestWorld t;
    SceneObject* first = t.Create("First");
    // Remembered as a number, because first must not be read once it has been freed.
    const uint32_t firstSlot = first->HandleIndex();
    Ref<SceneObject> ref = first;
    Ref<SceneObject> empty;
    EXPECT_EQ(ref.Get(), first);
    EXPECT_FALSE(empty);
    t.world.Destroy(first);
    // Lets the end of the frame free the object; until then its slot cannot be taken again.
    t.RunFrames(1);
    // The freed slot goes to the next object made; the old handle must not see it.
    SceneObject* second = t.Create("Second");
    ASSERT_EQ(second->HandleIndex(), firstSlot) << "this case needs the slot to be reused";
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    Ref<SceneObject> destroyedAtBirth;
    // The order is reversed here: the handle is taken after Destroy but before a frame frees the
    // object, so the pointer is still valid to read from.
    t.world.Destroy(second);
    destroyedAtBirth = second;
    EXPECT_FALSE(destroyedAtBirth) << "a handle taken to a destroyed object reads none";
}

} // namespace

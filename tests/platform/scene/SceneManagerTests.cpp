/*
 * Checks how scenes, registered as build functions, are loaded and replaced, and which objects
 * outlive a load. The first scene is built at once, while a later load waits for the end of a
 * frame, when the old scene's objects are destroyed and the new build runs. Probes write their
 * lifecycle calls to one shared log, so the tests can compare the exact order, and the fixture
 * also notes each scene name that SceneLoaded reports. Roots moved to the persistent scene stay,
 * together with their children.
 */
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Ref;
using Engine::Runtime;
using Engine::SceneObject;
using Testing::CallLog;
using Testing::Probe;
using Lines = std::vector<std::string>;

struct Scenes : ::testing::Test {
    // Declared before the world, so it is destroyed after it: the probes hold a reference to this
    // log for as long as they exist.
    CallLog log;
    Testing::TestWorld t;
    Engine::SceneManager& scenes = t.world.Scenes();
    std::vector<std::string> loaded;

    void SetUp() override {
        scenes.SceneLoaded.Subscribe([this](const Engine::Scene& scene) { loaded.push_back(scene.name); });
        // Registering only stores the builder; no object is made until the scene is loaded.
        scenes.Register("MainMenu", [this](Runtime& world) {
            world.CreateObject("Menu")->AddComponent<Probe>(log, "menu");
        });
        scenes.Register("Game", [this](Runtime& world) {
            world.CreateObject("Arena")->AddComponent<Probe>(log, "arena");
        });
    }

    // Looks at roots only, in the active scene first and then in the persistent one. A child is
    // not found, and an unknown name gives null.
    SceneObject* Find(const std::string& name) {
        for (Engine::Scene* scene : {&t.world.ActiveScene(), &t.world.PersistentScene()})
            for (SceneObject* root : scene->roots)
                if (root->Name() == name) return root;
        return nullptr;
    }
};

TEST_F(Scenes, FirstSceneIsBuiltAtOnce) {
    EXPECT_TRUE(scenes.Has("MainMenu"));
    EXPECT_FALSE(scenes.Has("Credits"));
    scenes.LoadFirstScene("MainMenu");
    EXPECT_EQ(t.world.ActiveScene().name, "MainMenu");
    EXPECT_NE(Find("Menu"), nullptr);
    // No Start yet: it waits for the first frame.
    EXPECT_EQ(log.lines, (Lines{"menu.Awake", "menu.OnEnable"}));
    EXPECT_EQ(loaded, (Lines{"MainMenu"}));
}

TEST_F(Scenes, LoadingReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    scenes.LoadFirstScene("MainMenu");
    SceneObject* pool = t.Create("ObjectPool");
    SceneObject* pooled = t.Create("PooledBullet", &pool->GetTransform());
    pool->AddComponent<Probe>(log, "pool");
    t.world.DontDestroyOnLoad(pool);
    // A Ref turns false once its object is destroyed, which a raw pointer couldn't tell after the
    // load.
    Ref<SceneObject> menu = Find("Menu");
    Ref<SceneObject> poolRef = pool, pooledRef = pooled;
    log.Clear();

    scenes.LoadScene("Game");
    EXPECT_TRUE(menu) << "nothing changes before the end of the frame";
    EXPECT_EQ(t.world.ActiveScene().name, "MainMenu");
    t.RunFrames(1);

    EXPECT_EQ(t.world.ActiveScene().name, "Game");
    EXPECT_FALSE(menu);
    EXPECT_TRUE(poolRef);
    EXPECT_TRUE(pooledRef);
    EXPECT_EQ(pooled->GetTransform().Parent(), &pool->GetTransform());
    EXPECT_NE(Find("Arena"), nullptr);
    // The old scene still gets its whole frame, so menu and pool start before the swap. The arena
    // wakes too late for this frame's Start and gets it in the next one.
    EXPECT_EQ(log.lines, (Lines{"menu.Start", "pool.Start", "menu.OnDisable", "menu.OnDestroy", "arena.Awake",
                                "arena.OnEnable"}));
    EXPECT_EQ(loaded, (Lines{"MainMenu", "Game"}));

    t.RunFrames(1);
    EXPECT_EQ(log.Count("arena.Start"), 1);
    EXPECT_EQ(loaded.size(), 2u) << "SceneLoaded is raised once per load";
}

TEST_F(Scenes, OnlyRootsCanBeKeptAcrossLoads) {
    scenes.LoadFirstScene("MainMenu");
    SceneObject* menu = Find("Menu");
    SceneObject* child = t.Create("Child", &menu->GetTransform());
    // Refused with a warning, so the child stays under the menu and is destroyed with it by the
    // load.
    t.world.DontDestroyOnLoad(child);
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Warning, "DontDestroyOnLoad only works for root objects."), 1);
    Ref<SceneObject> childRef = child;
    scenes.LoadScene("Game");
    t.RunFrames(1);
    EXPECT_FALSE(childRef);
}

TEST_F(Scenes, BackgroundLoadWaitsAtNineTenthsUntilActivationIsAllowed) {
    scenes.LoadFirstScene("MainMenu");
    auto operation = scenes.LoadSceneAsync("Game", false);
    EXPECT_FALSE(operation->isDone);
    t.RunFrames(5);
    // With activation held back, progress stops at 0.9 however many frames pass.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(t.world.ActiveScene().name, "MainMenu");
    EXPECT_EQ(loaded, (Lines{"MainMenu"}));

    operation->allowSceneActivation = true;
    // Setting the flag swaps nothing by itself; the next frame does.
    EXPECT_FALSE(operation->isDone);
    t.RunFrames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FLOAT_EQ(operation->progress, 1.0f);
    EXPECT_EQ(t.world.ActiveScene().name, "Game");
    t.RunFrames(3);
    EXPECT_EQ(loaded, (Lines{"MainMenu", "Game"}));
}

TEST_F(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
    scenes.LoadFirstScene("MainMenu");
    auto pending = scenes.LoadSceneAsync("Game", false);
    Ref<SceneObject> menu = Find("Menu");
    scenes.LoadScene("Credits");
    t.RunFrames(2);
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Error,
                          "Scene 'Credits' couldn't be loaded because it has not been added to the build."),
              1);
    EXPECT_EQ(t.world.ActiveScene().name, "MainMenu");
    EXPECT_TRUE(menu);
    EXPECT_EQ(loaded, (Lines{"MainMenu"}));
    pending->allowSceneActivation = true;
    t.RunFrames(1);
    EXPECT_EQ(t.world.ActiveScene().name, "Game") << "the earlier load is still pending";
}

// One rule for creation calls: they run when the construction that made the
// object is over. What the scene build makes itself wakes when the build ends,
// in tree order; a template instanced during the build is a construction of its
// own and wakes before Instantiate returns, so the builder can use it at once.
TEST_F(Scenes, SceneBuildWakesItsObjectsAtItsEndAndAnInstanceBeforeInstantiateReturns) {
    // Runs once for each Instantiate, with a new root each time, so every instance has its own
    // spawner and point.
    Engine::ObjectTemplate spawner("Spawner", [this](SceneObject& root) {
        root.AddComponent<Probe>(log, "spawner");
        root.World().CreateObject("Point", &root.GetTransform())->AddComponent<Probe>(log, "point");
    });
    // Captures spawner by reference, so the load that runs this builder has to happen while
    // spawner is in scope.
    scenes.Register("Arena", [&](Runtime& world) {
        SceneObject* manager = world.CreateObject("GameManager");
        manager->AddComponent<Probe>(log, "manager");
        world.Instantiate(spawner);
        EXPECT_EQ(log.lines, (Lines{"spawner.Awake", "spawner.OnEnable", "point.Awake", "point.OnEnable"}));
        // An instance placed under an object the build is still making wakes all the same.
        world.Instantiate(spawner, &manager->GetTransform());
        EXPECT_EQ(log.Count("spawner.Awake"), 2);
        SceneObject* camera = world.CreateObject("Camera");
        camera->AddComponent<Probe>(log, "camera");
        world.CreateObject("Shake", &manager->GetTransform())->AddComponent<Probe>(log, "shake");
        EXPECT_EQ(log.Count("manager.Awake"), 0) << "the build's own objects wake when it ends";
        // Cleared as the build's last act, so the log checked after the load holds only the calls
        // made once the build is over.
        log.Clear();
    });
    scenes.LoadFirstScene("Arena");
    // Shake is made after Camera but wakes before it, because it is a child of GameManager and the
    // order follows the tree.
    EXPECT_EQ(log.lines, (Lines{"manager.Awake", "manager.OnEnable", "shake.Awake", "shake.OnEnable",
                                "camera.Awake", "camera.OnEnable"}));
}

TEST_F(Scenes, SingletonKeptFromTheFirstSceneDestroysItsLaterCopy) {
    // The usual kept-across-loads singleton: the first copy keeps itself, a copy
    // met in a later scene destroys its own object in Awake.
    static Probe* instance = nullptr;
    // A static is initialised only once per process, so a repeated run of this test would
    // otherwise begin with the last run's value.
    instance = nullptr;
    auto build = [this](Runtime& world) {
        auto* p = world.CreateObject("AudioManager")->AddComponent<Probe>(log, "audio");
        // The hook can be set after AddComponent because Awake waits for the end of the build.
        p->onAwake = [](Probe& self) {
            // The copy must return here, or it would replace the first one as the instance and be
            // kept as well.
            if (instance && instance->IsAlive()) {
                self.World().Destroy(&self.Object());
                return;
            }
            instance = &self;
            self.World().DontDestroyOnLoad(&self.Object());
        };
        world.CreateObject("Arena")->AddComponent<Probe>(log, "arena");
    };
    scenes.Register("Game", build);
    scenes.LoadFirstScene("Game");
    Probe* first = instance;
    scenes.LoadScene("Game");
    // The first frame starts the original and swaps the scene; the second would start the copy if
    // it had survived, which the count of audio.Start below rules out.
    t.RunFrames(2);
    EXPECT_EQ(instance, first);
    EXPECT_TRUE(first->IsAlive());
    int kept = 0;
    // Counts in both scenes, since the original lives in the persistent one and a surviving copy
    // would be in the active one.
    for (Engine::Scene* scene : {&t.world.ActiveScene(), &t.world.PersistentScene()})
        kept += static_cast<int>(std::count_if(scene->roots.begin(), scene->roots.end(),
                                               [](SceneObject* o) { return o->Name() == "AudioManager"; }));
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(log.Count("audio.Start"), 1);
    // Cleared because the probe goes away with this test's world, while the static pointer lives
    // on.
    instance = nullptr;
}

TEST_F(Scenes, ObjectMadeWhileTheOldSceneIsTornDownGoesWithIt) {
    // A grunt that leaves an effect behind when destroyed, torn down by a load.
    static Ref<SceneObject> effect;
    effect = nullptr;
    scenes.Register("Arena", [this](Runtime& world) {
        // The hook runs in the middle of the load, while the old scene is being torn down. The
        // effect made there must neither survive nor turn up among the new scene's roots.
        world.CreateObject("Grunt")->AddComponent<Probe>(log, "grunt")->onDestroy = [](Probe& self) {
            effect = self.World().CreateObject("DeathEffect");
        };
    });
    scenes.LoadFirstScene("Arena");
    scenes.LoadScene("Game");
    t.RunFrames(1);
    EXPECT_EQ(t.world.ActiveScene().name, "Game");
    EXPECT_EQ(log.Count("grunt.OnDestroy"), 1);
    EXPECT_FALSE(effect);
    EXPECT_EQ(Find("DeathEffect"), nullptr);
    // The list of roots and each root's own idea of its scene must agree after the swap.
    for (SceneObject* root : t.world.ActiveScene().roots)
        EXPECT_EQ(root->OwningScene(), &t.world.ActiveScene());
}

} // namespace

/*
 * These tests cover the scene loader and the holder for abandoned objects, which both have to
 * survive scene changes. The fixture registers a menu and a game scene that each create their own
 * copy of the two, loads the menu and counts builds and the loader's start and end events. Tests
 * then ask for loads, run some frames and compare the counts.
 */
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "screens/AbandonedObjectsHolder.h"
#include "screens/SceneLoader.h"
#include "screens/SceneNames.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using General::SceneManagement::SceneLoader;
using General::SceneManagement::SceneNames;

// Two scenes that each carry their own copy of the run-long loader and holder,
// the way the real scenes do, and count how often they are built.
struct SceneLoading : ::testing::Test {
    Testing::TestWorld test;
    int menuBuilds = 0;
    int gameBuilds = 0;
    int loadStarts = 0;
    int loadEnds = 0;
    SceneLoader* loader = nullptr;

    void SetUp() override {
        // Captures nothing and is copied into both builders, since these are called long after
        // SetUp has returned.
        auto carryServices = [](Engine::Runtime& world) {
            world.CreateObject("SceneLoader")->AddComponent<SceneLoader>();
            world.CreateObject("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
        };
        test.world.Scenes().Register(SceneNames::MAIN_MENU, [this, carryServices](Engine::Runtime& world) {
            ++menuBuilds;
            carryServices(world);
        });
        test.world.Scenes().Register(SceneNames::GAME, [this, carryServices](Engine::Runtime& world) {
            ++gameBuilds;
            carryServices(world);
        });
        test.world.Scenes().LoadFirstScene(SceneNames::MAIN_MENU);
        // Read without running a frame first, so the loader has to register itself while the first
        // scene is being built.
        loader = SceneLoader::Instance();
        ASSERT_NE(loader, nullptr);
        loader->OnSceneLoadStart.Subscribe([this] { ++loadStarts; });
        loader->OnSceneLoadEnd.Subscribe([this] { ++loadEnds; });
        test.RunFrames(1); // the loader's first frame: it now hears every scene load
    }
};

TEST_F(SceneLoading, RequestsDuringASwitchAreIgnoredAndTheSceneLoadsOnce) {
    // All three requests come before a frame has run. The first one wins, and the later ones are
    // dropped rather than queued, even the one for another scene.
    loader->LoadSceneAsync(SceneNames::GAME);
    loader->LoadSceneAsync(SceneNames::GAME);
    loader->LoadSceneAsync(SceneNames::MAIN_MENU);
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_EQ(loadStarts, 1);

    test.RunFrames(10);
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(menuBuilds, 1) << "only the first scene of the run";
    EXPECT_EQ(test.world.ActiveScene().name, SceneNames::GAME);
    EXPECT_EQ(loadEnds, 1);
    EXPECT_FALSE(loader->IsLoading());
}

TEST_F(SceneLoading, TheLoaderOutlivesTheSwitchItCausesAndItsCopyInTheNewSceneStandsDown) {
    loader->LoadSceneAsync(SceneNames::GAME);
    test.RunFrames(5);
    ASSERT_EQ(gameBuilds, 1);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    // The game scene's own copy is gone; only the first loader remains.
    int loaders = 0;
    // Looks through the roots of both the active and the persistent scene, so a surviving copy is
    // counted wherever it lives.
    for (Engine::Scene* scene : {&test.world.ActiveScene(), &test.world.PersistentScene()})
        for (Engine::SceneObject* root : scene->roots)
            if (root->GetComponent<SceneLoader>()) ++loaders;
    EXPECT_EQ(loaders, 1);

    loader->LoadSceneAsync(SceneNames::MAIN_MENU);
    test.RunFrames(5);
    EXPECT_EQ(menuBuilds, 2);
    EXPECT_EQ(loadStarts, 2);
    EXPECT_EQ(loadEnds, 2);
}

TEST_F(SceneLoading, ALoadStartedElsewhereStillEndsTheSwitchOnce) {
    test.world.Scenes().LoadScene(SceneNames::GAME);
    test.RunFrames(2);
    EXPECT_EQ(loadEnds, 1);
    // The loader was not asked for this load, so it reports an end without a start.
    EXPECT_EQ(loadStarts, 0);
    EXPECT_FALSE(loader->IsLoading());

    // A direct load that overtakes the loader's own pending one ends the switch as well.
    loader->LoadSceneAsync(SceneNames::MAIN_MENU);
    // One frame leaves the menu request pending, so the direct load below overtakes it. The menu
    // must not appear afterwards, and the end count rises by one, not two.
    test.RunFrames(1);
    test.world.Scenes().LoadScene(SceneNames::GAME);
    test.RunFrames(5);
    EXPECT_EQ(loadEnds, 2);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(test.world.ActiveScene().name, SceneNames::GAME);
    loader->LoadSceneAsync(SceneNames::MAIN_MENU);
    test.RunFrames(5);
    EXPECT_EQ(test.world.ActiveScene().name, SceneNames::MAIN_MENU);
}

// A failed request must release the loader without reporting an end, or each later request would
// be ignored as arriving during a switch.
TEST_F(SceneLoading, AnUnknownSceneIsLoggedAndDoesNotLockTheLoader) {
    loader->LoadSceneAsync("Credits");
    test.RunFrames(3);
    EXPECT_EQ(test.log.CountContaining("Scene 'Credits' couldn't be loaded"), 1);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(loadEnds, 0);

    loader->LoadSceneAsync(SceneNames::GAME);
    test.RunFrames(5);
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(SceneLoading, WhatIsParentedUnderTheHolderSurvivesTheNextSceneChange) {
    AbandonedObjectsHolder* holder = AbandonedObjectsHolder::Instance();
    ASSERT_NE(holder, nullptr);
    // A Ref turns false once its object is destroyed, so both objects can be asked about after the
    // change. Only the spike hangs under the holder; the wreck goes with the menu scene.
    Engine::Ref<Engine::SceneObject> spike = test.Create("Spike", &holder->Transform());
    Engine::Ref<Engine::SceneObject> leftBehind = test.Create("Wreck");

    loader->LoadSceneAsync(SceneNames::GAME);
    test.RunFrames(5);
    ASSERT_EQ(gameBuilds, 1);
    EXPECT_EQ(AbandonedObjectsHolder::Instance(), holder) << "the game scene's copy stands down";
    ASSERT_TRUE(spike);
    EXPECT_EQ(spike->GetTransform().Parent(), &holder->Transform());
    EXPECT_FALSE(leftBehind);
}

} // namespace

// The real main menu scene in a headless boot: it opens with its music and
// accent colour, starts the game scene, and opens again after a game with its
// run-long services standing down in favour of the first ones.

#include "audio/AudioManager.h"
#include "audio/EventAudioSource.h"
#include "content/GameBoot.h"
#include "effects/VibeManager.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "screens/MainMenuUIManager.h"
#include "screens/SceneLoader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EventClipType = General::Audio::Enums::EventClipType;
using General::SceneManagement::SceneLoader;
using Quillfen::MainMenuUIManager;

constexpr float FRAME = 1.0f / 60.0f;

struct MenuBoot {
    Engine::HeadlessHost host;
    Quillfen::Content::GameBoot game{host, {.seed = 5, .mute = true, .firstScene = "MainMenu"}};

    Engine::Runtime& World() { return game.World(); }
    // Runs until the summed time reaches the request, so a part of a frame is rounded up: 0.01
    // seconds still gives one tick.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += FRAME) game.Tick(FRAME);
    }
    // Looks only in the active scene and gives null when that has no menu. Ask again after a scene
    // change, since a reopened scene has a new menu.
    MainMenuUIManager* Menu() {
        std::vector<MainMenuUIManager*> found;
        for (Engine::SceneObject* root : World().ActiveScene().roots) {
            root->GetComponentsInChildren(found);
            if (!found.empty()) return found.front();
        }
        return nullptr;
    }
    // Searches the persistent scene as well as the active one, so a second copy is counted
    // wherever it lives. The sum relies on each search replacing what the vector held; otherwise
    // earlier roots would be counted twice.
    template <typename T> int Count() {
        int count = 0;
        std::vector<T*> found;
        for (Engine::Scene* scene : {&World().ActiveScene(), &World().PersistentScene()})
            for (Engine::SceneObject* root : scene->roots) {
                root->GetComponentsInChildren(found);
                count += static_cast<int>(found.size());
            }
        return count;
    }
    General::Audio::EventAudioSource* Music() {
        return General::Audio::AudioManager::Instance()->GetPlayingSource(EventClipType::AmbientMusic);
    }
};

} // namespace

TEST(MainMenuScene, StartsTheGameAndOpensAgainAfterItWithTheSameServicesAndMusic) {
    MenuBoot boot;
    boot.Run(0.5f);
    ASSERT_NE(boot.Menu(), nullptr);
    ASSERT_NE(Quillfen::VibeManager::Instance(), nullptr);
    EXPECT_TRUE(Quillfen::VibeManager::Instance()->IsAnimating());
    // Kept until the end of the test, where the same source must still be playing.
    General::Audio::EventAudioSource* music = boot.Music();
    ASSERT_NE(music, nullptr);

    boot.Menu()->OnStartGameClicked();
    // A second click while the first is being carried out must do no harm: the game scene still
    // has to be the one that opens.
    boot.Menu()->OnStartGameClicked();
    boot.Run(3.5f);
    EXPECT_EQ(boot.World().ActiveScene().name, "Game");

    // Both services are noted while the game scene is active, then compared by address once the
    // menu is back, so a replacement would show even if the count stayed at one.
    Quillfen::VibeManager* vibe = Quillfen::VibeManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    loader->LoadSceneAsync("MainMenu");
    boot.Run(0.5f);
    EXPECT_EQ(boot.World().ActiveScene().name, "MainMenu");
    ASSERT_NE(boot.Menu(), nullptr);
    EXPECT_EQ(Quillfen::VibeManager::Instance(), vibe);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    EXPECT_EQ(boot.Count<Quillfen::VibeManager>(), 1) << "the menu's own copy stood down";
    EXPECT_EQ(boot.Count<SceneLoader>(), 1);
    EXPECT_EQ(boot.Music(), music) << "music still playing is not started again";
}

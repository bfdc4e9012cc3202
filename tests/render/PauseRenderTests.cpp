// Draws the pause panel over a game in play, the settings screen over it, and
// the main menu with its settings button and screen, through the GL renderer
// at the four window shapes, and checks that every part sits inside the
// window and shows. The pictures are kept in render-shots/.

#include "content/canvases/PauseCanvas.h"
#include "core/Constants.h"
#include "game/GameManager.h"
#include "highscores/HighScoreManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "render/CanvasRenderTest.h"
#include "screens/GameSettings.h"
#include "screens/PauseUIManager.h"
#include "screens/RegionalDate.h"
#include "screens/ScratchSettings.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Quillfen::GameSettings;
using Testing::BrightPixels;

class PauseRender : public Testing::CanvasRenderTest {
protected:
    PauseRender() : CanvasRenderTest("PauseRender") {}

    // Inside the window and showing some bright ink.
    void ExpectShownInside(Engine::SceneObject& object) {
        auto* layout = object.GetComponent<Engine::RectLayout>();
        ASSERT_NE(layout, nullptr);
        ExpectInsideTheWindow(*layout);
        const PixelRect r = InPixels(*layout);
        EXPECT_GT(BrightPixels(_shot, r.x0, r.y0, r.x1, r.y1, 200), 30) << object.Name() << " shows";
    }
    // The object of that name below the first object named `below`.
    Engine::SceneObject& Part(const char* below, const char* name) {
        Engine::SceneObject* found = nullptr;
        for (Engine::SceneObject* root : World().ActiveScene().roots)
            if (Engine::SceneObject* from = FindIn(*root, below); from && !found) found = FindIn(*from, name);
        EXPECT_NE(found, nullptr) << below << "/" << name;
        return found ? *found : *World().ActiveScene().roots.front();
    }
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    void ExpectEverySettingShown() {
        for (int i = 0; i < GameSettings::COUNT; ++i) {
            const char* key = GameSettings::Describe(static_cast<GameSettings::Setting>(i)).key;
            SCOPED_TRACE(key);
            ExpectShownInside(Part(key, "Label"));
            ExpectShownInside(Part(key, "Control"));
        }
        ExpectShownInside(Part("SettingsScreen", "Heading"));
        ExpectShownInside(Part("SettingsScreen", "Back"));
    }

    Testing::ScratchSettings _settings; // and saved data of the test's own
};

Quillfen::PauseUIManager* ScenePause(Engine::Runtime& world) {
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (auto* pause = root->IsAlive() ? root->GetComponent<Quillfen::PauseUIManager>() : nullptr)
            return pause;
    return nullptr;
}

TEST_P(PauseRender, ThePanelAndTheSettingsOverAGameSitInsideTheWindow) {
    World().Scenes().LoadFirstScene("Game");
    Run(4.0f); // the scene has faded in
    Quillfen::PauseUIManager* pause = ScenePause(World());
    ASSERT_NE(pause, nullptr) << "the game scene carries its pause panel";
    Run(0.2f);
    Shoot("Playing");
    ExpectShownInside(Part("PauseCorner", "PauseButton"));

    pause->Pause();
    Run(0.3f);
    Shoot("Paused");
    for (const char* name : {"Heading", "Resume", "Settings", "Restart", "MainMenu"})
        ExpectShownInside(Part("Pause", name));

    pause->OnSettingsClicked();
    Run(0.3f);
    Shoot("Settings");
    ExpectEverySettingShown();
}

// Mean brightness (the brightest channel) of a part of a shot, in fractions of its size.
double MeanLevel(const Engine::Image& shot, float x0, float y0, float x1, float y1) {
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(y0 * shot.height); y < static_cast<int>(y1 * shot.height); ++y)
        for (int x = static_cast<int>(x0 * shot.width); x < static_cast<int>(x1 * shot.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            sum += std::max({p[0], p[1], p[2]});
            ++count;
        }
    return count ? sum / count : 0.0;
}

// A glare over the whole arena stands for the busiest play: through the
// panel nothing of it shows, and around the panel it is dimmed well down.
TEST_P(PauseRender, ThePanelHidesTheArenaAndTheArenaAroundItIsDimmed) {
    World().Scenes().LoadFirstScene("Game");
    Run(4.0f);
    Quillfen::PauseUIManager* pause = ScenePause(World());
    ASSERT_NE(pause, nullptr);
    Engine::SceneObject* glareRoot = World().CreateObject("Glare");
    auto* glareCanvas = glareRoot->AddComponent<Engine::Canvas>();
    glareCanvas->SetReferenceResolution({1920.0f, 1080.0f});
    glareCanvas->SetTarget(Engine::CanvasTarget::InScene);
    glareCanvas->SetSortOrder(15); // over the game's own canvas, under the pause panel
    Engine::SceneObject* fill = World().CreateObject("Fill", &glareRoot->GetTransform());
    fill->AddComponent<Engine::RectLayout>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    auto* glare = fill->AddComponent<Engine::UiImage>();
    glare->SetRaycastTarget(false);
    const Engine::Color GLARE{0.8f, 0.8f, 0.8f, 1.0f};
    glare->SetColor(GLARE);
    Run(0.1f);
    // Left of the panel at every shape, level with its middle.
    const double playing = MeanLevel(Shoot("Glare"), 0.01f, 0.4f, 0.1f, 0.6f);

    pause->Pause();
    Run(0.3f);
    const Engine::Image overGlare = Shoot("PausedOverGlare");
    glare->SetColor({GLARE.r, GLARE.g, GLARE.b, 0.0f});
    Run(FRAME);
    const Engine::Image overDark = Shoot("Paused");

    const PixelRect panel = InPixels(*Part("Pause", "Panel").GetComponent<Engine::RectLayout>());
    const float w = static_cast<float>(overDark.width), h = static_cast<float>(overDark.height);
    const float inset = 0.1f * static_cast<float>(panel.x1 - panel.x0);
    const float x0 = (static_cast<float>(panel.x0) + inset) / w,
                x1 = (static_cast<float>(panel.x1) - inset) / w;
    const float y0 = (static_cast<float>(panel.y0) + inset) / h,
                y1 = (static_cast<float>(panel.y1) - inset) / h;
    EXPECT_NEAR(MeanLevel(overGlare, x0, y0, x1, y1), MeanLevel(overDark, x0, y0, x1, y1), 1.0)
        << "the panel looks the same over a glare as over a dark arena";
    const double paused = MeanLevel(overGlare, 0.01f, 0.4f, 0.1f, 0.6f);
    EXPECT_LT(paused, 0.5 * playing) << "the arena around the panel is dimmed to under half: " << paused
                                     << " of " << playing;
}

// With a result on the board, so all four of the menu's buttons show.
TEST_P(PauseRender, TheMainMenusSettingsButtonAndItsScreenSitInsideTheWindow) {
    using Quillfen::Constants;
    General::Score::HighScoreManager scores(Constants::DATA_PATH(), Constants::HIGHSCORES_FILE_NAME);
    scores.AddScore(General::RegionalDate().Now(), 4200);
    scores.SaveHighest(Constants::MAX_HIGHSCORES);
    World().Scenes().LoadFirstScene("MainMenu");
    Run(3.5f);
    Shoot("Menu");
    for (const char* name : {"Tagline", "Start", "HighScores", "Settings", "Exit"})
        ExpectShownInside(Part("Menu", name));
    const PixelRect tagline = InPixels(*Part("Menu", "Tagline").GetComponent<Engine::RectLayout>());
    const PixelRect start = InPixels(*Part("Menu", "Start").GetComponent<Engine::RectLayout>());
    EXPECT_LE(tagline.y1, start.y0) << "the buttons stay clear of the tagline";

    Part("Menu", "Settings").GetComponent<Engine::Button>()->OnClick.Raise();
    Run(0.6f);
    Shoot("MenuSettings");
    ExpectEverySettingShown();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PauseRender, Testing::WindowShapes(), Testing::WindowShapeName);

} // namespace

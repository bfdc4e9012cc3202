// The settings screen opened from the main menu on phones, upright and on
// their side, drawn through the GL renderer at the phones' device pixels: every
// row, step button, toggle and the back button is at least 44 CSS pixels each
// way, inside the safe area, clear of the others, and every label shows.

#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "render/CanvasRenderTest.h"
#include "screens/GameSettings.h"
#include "screens/ScratchSettings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Quillfen::GameSettings;

// In CSS pixels, while the picture is measured in device pixels: at a pixel ratio of 3 a target
// needs 132 device pixels each way, at 2 it needs 88.
constexpr float LEAST_TOUCH = 44.0f;

// Each phone shape gets its own run: open the settings through the menu, take a picture, then
// measure layouts against that picture. The size checks read _shot, so Shoot has to come before
// them.
class SettingsTouchRender : public Testing::CanvasRenderTest {
protected:
    SettingsTouchRender() : CanvasRenderTest("SettingsTouchRender") {}

    // Depth first, the object itself included; the first match wins, and null means no such name
    // in the subtree.
    static Engine::SceneObject* FindIn(Engine::SceneObject& object, const char* name) {
        if (object.Name() == name) return &object;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (Engine::SceneObject* found = FindIn(child->Object(), name)) return found;
        return nullptr;
    }
    // The layout named `name` below the object named `below`, if there is one.
    Engine::RectLayout* Find(const char* below, const char* name) {
        // A root lacking either name is passed over for the next one. Within a root only the first
        // object named `below` is searched, and the result is also null when the object found has
        // no layout.
        for (Engine::SceneObject* root : World().ActiveScene().roots)
            if (Engine::SceneObject* from = FindIn(*root, below))
                if (Engine::SceneObject* found = FindIn(*from, name))
                    return found->GetComponent<Engine::RectLayout>();
        return nullptr;
    }
    void OpenSettings() {
        World().Scenes().LoadFirstScene("MainMenu");
        Run(3.0f);
        Engine::RectLayout* settings = Find("Menu", "Settings");
        ASSERT_NE(settings, nullptr);
        // Raises the click directly, so the menu button's own size and reach play no part here.
        settings->Object().GetComponent<Engine::Button>()->OnClick.Raise();
        Run(0.6f);
    }
    void ExpectAFingertipInsideTheSafeArea(Engine::RectLayout& target) {
        const Testing::WindowShape shape = GetParam();
        const float ratio = shape.pixelRatio;
        const PixelRect r = InPixels(target);
        const char* name = target.Object().Name().c_str();
        EXPECT_GE(static_cast<float>(r.x1 - r.x0) / ratio, LEAST_TOUCH) << name << " wide";
        EXPECT_GE(static_cast<float>(r.y1 - r.y0) / ratio, LEAST_TOUCH) << name << " tall";
        // The safe area is in CSS pixels and is scaled up to match the rectangle. On the 1170 by
        // 2532 phone at ratio 3, a top inset of 47 means y0 is at least 141, and a bottom inset of
        // 34 means y1 is at most 2532 - 102 = 2430.
        EXPECT_GE(static_cast<float>(r.x0), shape.safeArea.left * ratio) << name;
        EXPECT_LE(static_cast<float>(r.x1), static_cast<float>(_shot.width) - shape.safeArea.right * ratio)
            << name;
        EXPECT_GE(static_cast<float>(r.y0), shape.safeArea.top * ratio) << name;
        EXPECT_LE(static_cast<float>(r.y1), static_cast<float>(_shot.height) - shape.safeArea.bottom * ratio)
            << name;
    }
    // Strict comparisons let neighbours share an edge: spans 0 to 100 and 100 to 200 do not
    // overlap.
    static bool Overlap(const PixelRect& a, const PixelRect& b) {
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    }

    Testing::ScratchSettings _settings;
};

TEST_P(SettingsTouchRender, EveryButtonTakesAFingertipInsideTheSafeAreaAndClearOfTheOthers) {
    OpenSettings();
    Shoot("Settings");
    // A row's own buttons stay out of this list, since one lying inside its row would count as an
    // overlap.
    std::vector<PixelRect> apart; // the rows, the heading and the back button
    for (int i = 0; i < GameSettings::COUNT; ++i) {
        const char* key = GameSettings::Describe(static_cast<GameSettings::Setting>(i)).key;
        SCOPED_TRACE(key);
        Engine::RectLayout* row = Find("SettingsScreen", key);
        ASSERT_NE(row, nullptr);
        ExpectAFingertipInsideTheSafeArea(*row);
        apart.push_back(InPixels(*row));
        int buttons = 0;
        // A row need not have all three parts; those it lacks are skipped, and the count below
        // demands at least one.
        for (const char* part : {"Less", "More", "Toggle"})
            if (Engine::RectLayout* button = Find(key, part)) {
                ExpectAFingertipInsideTheSafeArea(*button);
                ++buttons;
            }
        EXPECT_GE(buttons, 1);
        const PixelRect label = InPixels(*Find(key, "Label"));
        EXPECT_GT(Testing::BrightPixels(_shot, label.x0, label.y0, label.x1, label.y1, 200), 30)
            << "label shows";
    }
    Engine::RectLayout* back = Find("SettingsScreen", "Back");
    ASSERT_NE(back, nullptr);
    ExpectAFingertipInsideTheSafeArea(*back);
    apart.push_back(InPixels(*back));
    apart.push_back(InPixels(*Find("SettingsScreen", "Heading")));
    // The panel is held to the window only, so it may reach into the safe area's margins.
    ExpectInsideTheWindow(*Find("SettingsScreen", "Panel"));
    // Each pair is compared once. In a failure message, indexes below COUNT are rows in setting
    // order, COUNT is the back button and COUNT + 1 the heading.
    for (size_t a = 0; a < apart.size(); ++a)
        for (size_t b = a + 1; b < apart.size(); ++b)
            EXPECT_FALSE(Overlap(apart[a], apart[b])) << a << " and " << b;
}

// Device pixels, pixel ratio, safe area (CSS pixels: top, right, bottom, left).
INSTANTIATE_TEST_SUITE_P(Phones, SettingsTouchRender,
                         ::testing::Values(Testing::WindowShape{1170, 2532, 3.0f, {47, 0, 34, 0}},
                                           Testing::WindowShape{2532, 1170, 3.0f, {0, 47, 21, 47}},
                                           Testing::WindowShape{720, 1280, 2.0f, {24, 0, 0, 0}},
                                           Testing::WindowShape{1280, 720, 2.0f, {}}),
                         Testing::WindowShapeName);

} // namespace

// The settings screen's phone plan at the shapes phones come in, upright and
// on their side, with their notches and home bars: every button is at least
// 44 CSS pixels each way and the panel fits the safe area.

#include "content/canvases/SettingsGeometry.h"
#include "screens/GameSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Quillfen::Content::SettingsGeometry;

constexpr float LEAST_TOUCH = 44.0f;

struct Phone {
    const char* name;
    float width, height; // CSS pixels
    Engine::SafeInsets insets;
};

const Phone PHONES[] = {
    {"SE upright", 320, 568, {20, 0, 0, 0}},      {"SE on its side", 568, 320, {0, 0, 0, 0}},
    {"Android upright", 360, 640, {24, 0, 0, 0}}, {"Android on its side", 640, 360, {0, 0, 0, 0}},
    {"8 upright", 375, 667, {20, 0, 0, 0}},       {"8 on its side", 667, 375, {0, 0, 0, 0}},
    {"14 upright", 390, 844, {47, 0, 34, 0}},     {"14 on its side", 844, 390, {0, 47, 21, 47}},
    {"Max upright", 430, 932, {59, 0, 34, 0}},    {"Max on its side", 932, 430, {0, 59, 21, 59}},
    {"Pixel upright", 412, 915, {48, 0, 24, 0}},  {"Pixel on its side", 915, 412, {0, 48, 24, 0}},
};

// Canvas units a CSS pixel spans on the settings canvas (1920x1080, matched halfway).
float UnitsPerPixel(const Phone& phone) {
    return 1.0f / std::sqrt(phone.width / 1920.0f * phone.height / 1080.0f);
}

TEST(SettingsGeometry, EveryButtonOfThePhonePlanTakesAFingertipAndThePanelFitsTheSafeArea) {
    for (const Phone& phone : PHONES) {
        SCOPED_TRACE(phone.name);
        const float units = UnitsPerPixel(phone);
        const Engine::Vector2 safe{(phone.width - phone.insets.left - phone.insets.right) * units,
                                   (phone.height - phone.insets.top - phone.insets.bottom) * units};
        const SettingsGeometry g = SettingsGeometry::Phone(safe, units, Quillfen::GameSettings::COUNT);
        EXPECT_GE(g.stepButton.x / units, LEAST_TOUCH);
        EXPECT_GE(g.stepButton.y / units, LEAST_TOUCH) << "the toggles are as tall";
        EXPECT_GE(g.rowHeight, g.stepButton.y);
        EXPECT_GE(g.back.x / units, LEAST_TOUCH);
        EXPECT_GE(g.back.y / units, LEAST_TOUCH);
        EXPECT_LE(g.panel.x, safe.x);
        EXPECT_LE(g.panel.y, safe.y);
        const int last = Quillfen::GameSettings::COUNT - 1;
        EXPECT_LE(g.RowDrop(last, last + 1) + g.rowHeight * 0.5f, g.panel.y)
            << "the last row is on the panel";
    }
}

TEST(SettingsGeometry, OnlyAWindowWithAPhonesShortSideIsAPhone) {
    struct Case {
        int width, height;
        bool phone;
    };
    for (const Case& c : {Case{390, 844, true}, Case{844, 390, true}, Case{1280, 720, false},
                          Case{720, 1280, false}, Case{768, 1024, false}}) {
        Engine::Screen screen;
        screen.width = c.width;
        screen.height = c.height;
        EXPECT_EQ(SettingsGeometry::IsPhone(screen), c.phone) << c.width << "x" << c.height;
    }
}

} // namespace

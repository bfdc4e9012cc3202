/*
 * Passes single pixels through ColourVision and checks what each simulated view keeps and what it
 * loses. Greys and alpha must survive each view, greyscale must level the channels, and colour
 * pairs confused by a kind of colour blindness must move closer together.
 */
#include "procedural/sprites/ColourVision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Quillfen::Content::ColourVision;
using Quillfen::Content::Vision;

// Alpha is 200 and not 255, so a view that resets it to opaque is caught.
Engine::Image Pixel(uint8_t r, uint8_t g, uint8_t b) {
    Engine::Image image(1, 1);
    uint8_t* p = image.At(0, 0);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 200;
    return image;
}

// Sums the channel differences and leaves alpha out. The red and green below differ by 130 + 100 +
// 0 = 230.
int Distance(const Engine::Image& a, const Engine::Image& b) {
    int sum = 0;
    for (int k = 0; k < 3; ++k) sum += std::abs(a.At(0, 0)[k] - b.At(0, 0)[k]);
    return sum;
}

TEST(ColourVision, GreysStayGreyAndAlphaIsKept) {
    for (const Vision vision : ColourVision::ALL) {
        for (const uint8_t level : {uint8_t{0}, uint8_t{128}, uint8_t{255}}) {
            const Engine::Image seen = ColourVision::Seen(Pixel(level, level, level), vision);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(seen.At(0, 0)[k], level, 2) << ColourVision::Name(vision) << " " << int{level};
            EXPECT_EQ(seen.At(0, 0)[3], 200);
        }
    }
}

TEST(ColourVision, EachViewLosesWhatItsEyesCannotTellApart) {
    const Engine::Image seen = ColourVision::Seen(Pixel(255, 120, 10), Vision::Greyscale);
    EXPECT_EQ(seen.At(0, 0)[0], seen.At(0, 0)[1]);
    EXPECT_EQ(seen.At(0, 0)[1], seen.At(0, 0)[2]);

    // The pairs each kind of colour blindness confuses come far closer together;
    // in full colour they are as they were.
    struct Case {
        Vision vision;
        Engine::Image first, second;
    };
    const Engine::Image red = Pixel(220, 60, 40), green = Pixel(90, 160, 40);
    const Engine::Image deepRed = Pixel(200, 40, 40), olive = Pixel(90, 90, 35);
    const Engine::Image blue = Pixel(40, 90, 230), teal = Pixel(40, 170, 140);
    for (const Case& c : {Case{Vision::Deuteranopia, red, green}, Case{Vision::Protanopia, deepRed, olive},
                          Case{Vision::Tritanopia, blue, teal}}) {
        const int before = Distance(c.first, c.second);
        const int after =
            Distance(ColourVision::Seen(c.first, c.vision), ColourVision::Seen(c.second, c.vision));
        // The distance must fall below half: for red and green, from 230 to 114 or less.
        EXPECT_LT(after * 2, before) << ColourVision::Name(c.vision);
        // Full colour must change nothing, so the distance is exactly zero with no allowance for
        // rounding.
        EXPECT_EQ(Distance(ColourVision::Seen(c.first, Vision::Colour), c.first), 0);
    }
}

} // namespace

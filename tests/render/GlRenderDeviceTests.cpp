// Draws hand-built frames through the GL renderer in a real context and reads
// the pixels back. The window is 160x120 and the camera shows 10 units of
// height, so one world unit is 12 pixels and world (0, 0) is pixel (80, 60).

#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"
#include "render/RenderShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;

// The pixel numbers written out in the tests below (rows, squares, window edges) are worked out by
// hand from these three values, so a change here means redoing them. The window spans 160 / 12 =
// 13.3 units across, so x runs from about -6.67 to 6.67 and y from -5 to 5.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
constexpr float PIXELS_PER_UNIT = 12.0f;

// Channels are widened to int so that a failing check prints them as numbers; a uint8_t would be
// streamed as a character. Max() lets one comparison show that a pixel is dark in all three
// channels.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int Max() const { return std::max(r, std::max(g, b)); }
};

Image Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.At(x, y);
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    return image;
}

// GoogleTest builds a new fixture for each test, so atlas, device and frame start afresh between
// tests but not between the cases looped over inside one. Those loops call _frame.Clear()
// themselves and count on the camera's orthographicSize still being the one set in SetUp.
class GlRenderDeviceTest : public ::testing::Test {
protected:
    // The skip and the failed assertion both return from SetUp before the sprites are added, and
    // GoogleTest then leaves the test body out, so the bodies can use _device without checking it.
    void SetUp() override {
        _context = std::make_unique<Engine::SdlHiddenGlContext>(WIDTH, HEIGHT);
        if (!_context->Ok()) GTEST_SKIP() << _context->Error();
        // Needs the GL context made above, so it cannot move ahead of it or into the constructor.
        _device = std::make_unique<GlRenderDevice>();
        ASSERT_TRUE(_device->IsReady()) << _device->Error();

        _block = _atlas.Add("block", Solid(8, 8, 255, 255, 255), 8.0f);
        // Left half red, right half blue: shows which way a sprite faces.
        Image halves = Solid(8, 8, 255, 0, 0);
        // Columns 4 to 7 swap their red for blue; green stays 0 throughout, so a probe only has to
        // compare red with blue.
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 8; ++x) {
                halves.At(x, y)[0] = 0;
                halves.At(x, y)[2] = 255;
            }
        _halves = _atlas.Add("halves", halves, 8.0f);
        // An opaque disc of radius 8 texels in a 32x32 picture: a transparent margin to outline into.
        Image disc(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Distance is measured between texel centres and the picture's centre. Alpha is 1
                // up to 7.5 texels out, 0 from 8.5, and a ramp between: texel (23, 15) has dx 7.5
                // and dy -0.5, a distance of 7.52, alpha 0.98 and a stored 251, while its
                // neighbour at x = 24 is already clear.
                const float dx = static_cast<float>(x) + 0.5f - 16.0f,
                            dy = static_cast<float>(y) + 0.5f - 16.0f;
                const float alpha = std::clamp(8.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                uint8_t* p = disc.At(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
            }
        _disc = _atlas.Add("disc", disc, 32.0f);

        // The camera takes half the visible height: 120 / 12 / 2 = 5 units above and below its
        // centre.
        _frame.camera.orthographicSize = HEIGHT / PIXELS_PER_UNIT / 2.0f;
        _frame.camera.background = Color{0, 0, 0, 1};
    }

    // The block picture is plain white, so the tint alone decides what colour is drawn. Pivot,
    // angle and sort order keep their defaults, which callers override where it matters.
    SpriteItem Block(Vector2 position, float size, Color color, BlendMode blend = BlendMode::Alpha) const {
        SpriteItem item;
        item.position = position;
        item.size = {size, size};
        item.sprite = _block.id;
        item.color = color;
        item.blend = blend;
        return item;
    }

    // Draws the frame, reads it back and keeps the picture under the test's name (plus `suffix`).
    const Image& Render(const std::string& suffix = "", const Screen* screen = nullptr) {
        // The returned reference is to _shot, which the next Render overwrites: a test comparing
        // two pictures has to copy the first. Without a screen the hidden window's own is used;
        // passing one lets a test claim another drawable size.
        const Screen window = screen != nullptr ? *screen : _context->GetScreen();
        _device->Draw(_frame, _atlas, window);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions work only in functions
        // returning void.
        EXPECT_TRUE(_device->ReadPixels(_shot));
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name() + suffix;
        // A slash in a test's name would otherwise be read as a directory in the picture's path.
        std::replace(name.begin(), name.end(), '/', '_');
        Testing::SaveRenderShot(name, _shot);
        return _shot;
    }

    Rgb At(int x, int y) const {
        const uint8_t* p = _shot.At(x, y);
        return {p[0], p[1], p[2]};
    }
    // The pixel showing world point (x, y) with the camera at the origin.
    Rgb AtWorld(float x, float y) const {
        // World y runs up and pixel rows run down, hence the minus: world (3, 2) is pixel (80 +
        // 36, 60 - 24) = (116, 36). The result is cut to whole pixels and not checked against the
        // window, and it holds only for shots of 160x120.
        return At(static_cast<int>(WIDTH / 2 + x * PIXELS_PER_UNIT),
                  static_cast<int>(HEIGHT / 2 - y * PIXELS_PER_UNIT));
    }

    // Members are destroyed in reverse order, so the context declared first outlives the device
    // and is still there when the device goes.
    std::unique_ptr<Engine::SdlHiddenGlContext> _context;
    std::unique_ptr<GlRenderDevice> _device;
    SpriteAtlas _atlas;
    Sprite _block, _halves, _disc;
    RenderFrame _frame;
    Image _shot;
};

TEST_F(GlRenderDeviceTest, SpritesLandWhereTheCameraSeesThem) {
    // Both probes are given as seen on screen, not in the moving camera's world. In "up_right" the
    // sprite covers x 2 to 4 and y 1 to 3, so (2.5, 2.5), pixel (110, 30), falls in its red left
    // half; (3, -2) is the same place mirrored in y and must be empty, which catches an
    // upside-down picture.
    struct Case {
        const char* name;
        Vector2 camera;
        float cameraAngle;
        Vector2 position;
        float angle;
        Vector2 pivot;
        bool flipX;
        Vector2 probe;      // world point expected to show red
        Vector2 emptyProbe; // world point expected to show the background
    };
    // The sprite is the red|blue picture, 2 units wide: its red half is its left half.
    const Case cases[] = {
        {"centre", {0, 0}, 0, {0, 0}, 0, {0.5f, 0.5f}, false, {-0.5f, 0}, {-2.5f, 0}},
        {"up_right", {0, 0}, 0, {3, 2}, 0, {0.5f, 0.5f}, false, {2.5f, 2.5f}, {3, -2}},
        {"camera_moved", {3, 2}, 0, {3, 2}, 0, {0.5f, 0.5f}, false, {-0.5f, 0}, {-2.5f, 0}},
        {"pivot_bottom_left", {0, 0}, 0, {0, 0}, 0, {0, 0}, false, {0.5f, 1.0f}, {-0.5f, -0.5f}},
        {"flipped", {0, 0}, 0, {0, 0}, 0, {0.5f, 0.5f}, true, {0.5f, 0}, {-2.5f, 0}},
        // Turned a quarter counter-clockwise, the red half points down.
        {"turned", {0, 0}, 0, {0, 0}, 90, {0.5f, 0.5f}, false, {0, -0.5f}, {-2.5f, 0}},
        // The camera turned a quarter counter-clockwise: the world's left (the red half) is the screen's up.
        {"camera_turned", {0, 0}, 90, {0, 0}, 0, {0.5f, 0.5f}, false, {0, 0.5f}, {-2.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _frame.Clear();
        _frame.camera.position = c.camera;
        _frame.camera.angle = c.cameraAngle;
        SpriteItem item;
        item.position = c.position;
        item.angle = c.angle;
        item.size = {2, 2};
        item.pivot = c.pivot;
        item.flipX = c.flipX;
        item.sprite = _halves.id;
        _frame.sprites.push_back(item);
        Render(std::string("_") + c.name);
        // Probes are in screen-relative world units (camera at the origin, unturned).
        const Rgb red = AtWorld(c.probe.x, c.probe.y);
        // The limits are loose because the drawn colour passes through tone mapping; what matters
        // is that red clearly wins over blue.
        EXPECT_TRUE(red.r > 180 && red.b < 40) << red.r << " " << red.g << " " << red.b;
        EXPECT_LT(AtWorld(c.emptyProbe.x, c.emptyProbe.y).Max(), 8);
    }
}

TEST_F(GlRenderDeviceTest, LaterItemsInTheFrameCoverEarlierOnesWhateverTheirKind) {
    // Frames arrive sorted; sprites and strips are merged by sort order.
    struct Case {
        const char* name;
        int redOrder;
        int blueOrder;
        bool blueIsStrip;
        bool expectBlueOnTop;
    };
    const Case cases[] = {
        {"sprite_over_sprite", 0, 1, false, true},
        {"sprite_under_sprite", 1, 0, false, false},
        {"strip_over_sprite", 0, 5, true, true},
        {"strip_under_sprite", 0, -1, true, false},
        {"equal_orders_put_the_sprite_first", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _frame.Clear();
        // Red covers x -1.5 to 0.5; the blue block covers -0.5 to 1.5 and the blue strip -0.5 to
        // 2. World (0, 0) therefore lies in both items whichever kind blue is, and shows the one
        // drawn last.
        SpriteItem red = Block({-0.5f, 0}, 2, {1, 0, 0, 1});
        red.sortOrder = c.redOrder;
        if (c.blueIsStrip) {
            _frame.stripPoints.push_back({{-0.5f, 0}, 0.6f, {0, 0, 1, 1}});
            _frame.stripPoints.push_back({{2.0f, 0}, 0.6f, {0, 0, 1, 1}});
            // A strip names its points by first index and count within the frame's shared
            // stripPoints list, here points 0 and 1.
            _frame.strips.push_back({0, 2, BlendMode::Alpha, c.blueOrder});
            _frame.sprites.push_back(red);
        } else {
            SpriteItem blue = Block({0.5f, 0}, 2, {0, 0, 1, 1});
            blue.sortOrder = c.blueOrder;
            // The test does the sorting itself, since the device is handed lists already in order.
            // In "sprite_under_sprite" blue has order 0 and red 1, so blue is pushed first and red
            // must cover it.
            if (c.blueOrder > c.redOrder) {
                _frame.sprites.push_back(red);
                _frame.sprites.push_back(blue);
            } else {
                _frame.sprites.push_back(blue);
                _frame.sprites.push_back(red);
            }
        }
        Render(std::string("_") + c.name);
        const Rgb overlap = AtWorld(0.0f, 0.0f);
        if (c.expectBlueOnTop)
            EXPECT_TRUE(overlap.b > 180 && overlap.r < 40) << overlap.r << " " << overlap.b;
        else
            EXPECT_TRUE(overlap.r > 180 && overlap.b < 40) << overlap.r << " " << overlap.b;
    }
}

TEST_F(GlRenderDeviceTest, AdditiveItemsAddWhereAlphaItemsCover) {
    // Each green block is two units wide with a small red one over its right half. On the left the
    // overlap around x = -1.5 keeps its green and gains red; on the right x = 2.5 turns red only,
    // and x = 1.5 shows the green left uncovered.
    _frame.sprites.push_back(Block({-2, 0}, 2, {0, 1, 0, 1}));
    _frame.sprites.push_back(Block({-1.5f, 0}, 1, {1, 0, 0, 1}, BlendMode::Additive));
    _frame.sprites.push_back(Block({2, 0}, 2, {0, 1, 0, 1}));
    _frame.sprites.push_back(Block({2.5f, 0}, 1, {1, 0, 0, 1}, BlendMode::Alpha));
    // Half-transparent additive light over full light: brighter still, though tone mapping compresses it.
    _frame.sprites.push_back(Block({0, 3}, 1, {1, 0, 0, 1}, BlendMode::Additive));
    // With the block before it this sums to 1 + 0.5 = 1.5 of red, compared with the single 1.0 at
    // (0, -3). A target that clipped at 1 would show both alike; the margin checked is just 5
    // because the tone curve flattens bright values.
    _frame.sprites.push_back(Block({0, 3}, 1, {1, 0, 0, 0.5f}, BlendMode::Additive));
    _frame.sprites.push_back(Block({0, -3}, 1, {1, 0, 0, 1}, BlendMode::Additive));
    Render();
    const Rgb added = AtWorld(-1.5f, 0), covered = AtWorld(2.5f, 0), green = AtWorld(1.5f, 0);
    EXPECT_GT(added.r, 150);
    EXPECT_GT(added.g, 150);
    EXPECT_GT(covered.r, 150);
    EXPECT_LT(covered.g, 20);
    EXPECT_GT(green.g, 150);
    EXPECT_GT(AtWorld(0, 3).r, AtWorld(0, -3).r + 5);
}

TEST_F(GlRenderDeviceTest, StripDrawsFadesAlongItsPointsAndIsGoneWhenEmptied) {
    // A trail along y = 0 from x = -5 (opaque) to x = 3 (clear), bending up to (3, 3).
    const float xs[] = {-5, -3, -1, 1, 3};
    // Alpha falls 1.0, 0.8, 0.6, 0.4, 0.2 along the level part, so the probes read about 0.95 at x
    // = -4.5, then 0.75, 0.55 and 0.35.
    for (int i = 0; i < 5; ++i)
        _frame.stripPoints.push_back({{xs[i], 0}, 0.5f, {1, 1, 1, 1.0f - 0.2f * static_cast<float>(i)}});
    // The turn is a right angle. Its outer corner, probed at (3.3, -0.3), lies past the end of the
    // level piece and below the start of the upright one, so only a join can cover it. The ink
    // there is faint, which is why the check asks for no more than 10.
    _frame.stripPoints.push_back({{3, 3}, 0.5f, {1, 1, 1, 0.0f}});
    _frame.strips.push_back({0, 6, BlendMode::Alpha, 0});
    Render("_drawn");
    // One above the largest byte, so the first probe passes whatever it reads and later ones must
    // each be darker than the one before.
    int previous = 256;
    for (float x : {-4.5f, -2.5f, -0.5f, 1.5f}) {
        const int here = AtWorld(x, 0).g;
        EXPECT_LT(here, previous) << "at x " << x;
        previous = here;
    }
    EXPECT_GT(AtWorld(-4.5f, 0).g, 200);
    EXPECT_LT(AtWorld(-2.5f, 1.0f).Max(), 8) << "above the ribbon";
    EXPECT_LT(AtWorld(-2.5f, -1.0f).Max(), 8) << "below the ribbon";
    // The bend's outer corner is covered by the joined ribbon, not left as a notch.
    EXPECT_GT(AtWorld(3.3f, -0.3f).Max(), 10);

    // An empty frame has to show none of the previous frame's strip, even if its points are still
    // lying in the vertex buffers.
    _frame.Clear();
    Render("_emptied");
    for (float x : {-4.5f, -2.5f, -0.5f, 1.5f}) EXPECT_LT(AtWorld(x, 0).Max(), 8) << "at x " << x;
}

TEST_F(GlRenderDeviceTest, BloomSpreadsBrightLightToNeighbours) {
    // A dot of 0.25 units is 3 pixels wide, and its brightness of 8 is far over the threshold of
    // 0.9. The pixel probed for glow is 8 to the right of the centre, more than 6 beyond the dot's
    // edge, so only bloom can light it.
    _frame.sprites.push_back(Block({0, 0}, 0.25f, {8, 8, 8, 1}));
    _frame.post.bloom = true;
    _frame.post.bloomIntensity = 1.0f;
    _frame.post.bloomThreshold = 0.9f;
    _frame.post.bloomScatter = 0.7f;
    Render("_on");
    const Rgb lit = At(WIDTH / 2 + 8, HEIGHT / 2);
    EXPECT_GT(lit.Max(), 20);
    EXPECT_GT(At(WIDTH / 2 - 1, HEIGHT / 2 - 1).Max(), 240) << "the dot itself";

    // The same frame is drawn again with nothing else changed, so the light found at that pixel
    // before came from bloom.
    _frame.post.bloom = false;
    Render("_off");
    EXPECT_LT(At(WIDTH / 2 + 8, HEIGHT / 2).Max(), 4);
}

TEST_F(GlRenderDeviceTest, ColourAdjustmentsDoWhatTheySay) {
    // Each case is drawn twice, first with colorAdjustments off and then on with the one setting
    // changed, and `check` gets the centre pixel of both pictures.
    struct Case {
        const char* name;
        std::function<void(PostProcessSettings&)> set;
        Color sprite;
        std::function<void(const Rgb& before, const Rgb& after)> check;
    };
    const Case cases[] = {
        {"exposure_minus_10_is_black",
         [](PostProcessSettings& p) { p.postExposure = -10; },
         {1, 1, 1, 1},
         [](const Rgb&, const Rgb& c) { EXPECT_LE(c.Max(), 2); }},
        {"exposure_plus_1_is_brighter",
         [](PostProcessSettings& p) { p.postExposure = 1; },
         {0.3f, 0.3f, 0.3f, 1},
         [](const Rgb& before, const Rgb& c) { EXPECT_GT(c.g, before.g + 20); }},
        {"saturation_minus_100_is_grey",
         [](PostProcessSettings& p) { p.saturation = -100; },
         {1, 0.5f, 0, 1},
         [](const Rgb&, const Rgb& c) {
             // Rules out black, which would pass as grey in the two checks that follow.
             EXPECT_GT(c.g, 40);
             EXPECT_LE(std::abs(c.r - c.g), 3);
             EXPECT_LE(std::abs(c.g - c.b), 3);
         }},
        {"hue_shift_180_turns_red_cyan",
         [](PostProcessSettings& p) { p.hueShift = 180; },
         {1, 0, 0, 1},
         [](const Rgb&, const Rgb& c) {
             EXPECT_GT(c.g, 150);
             EXPECT_GT(c.b, 150);
             EXPECT_LT(c.r, 30);
         }},
        {"colour_filter_multiplies",
         [](PostProcessSettings& p) {
             p.colorFilter = {0, 1, 0, 1};
         },
         {1, 1, 1, 1},
         [](const Rgb&, const Rgb& c) {
             EXPECT_GT(c.g, 150);
             EXPECT_LT(c.r + c.b, 6);
         }},
        {"contrast_minus_100_flattens",
         [](PostProcessSettings& p) { p.contrast = -100; },
         {1, 1, 1, 1},
         [](const Rgb& before, const Rgb& c) { EXPECT_LT(c.g, before.g - 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _frame.Clear();
        // Without a fresh set of settings each case would inherit those of the cases before it,
        // and the "before" picture would already be adjusted.
        _frame.post = PostProcessSettings{};
        _frame.sprites.push_back(Block({0, 0}, 3, c.sprite));
        Render(std::string("_") + c.name + "_off");
        const Rgb before = AtWorld(0, 0);
        _frame.post.colorAdjustments = true;
        c.set(_frame.post);
        Render(std::string("_") + c.name);
        const Rgb after = AtWorld(0, 0);
        c.check(before, after);
        // Asked of every case on top of its own check, so a setting that leaves the picture
        // untouched cannot pass.
        EXPECT_TRUE(before.r != after.r || before.g != after.g || before.b != after.b) << "no change";
    }
}

TEST_F(GlRenderDeviceTest, ChromaticAberrationSeparatesChannelsTowardTheEdges) {
    // Covers pixels 140 to 152, near the right edge; the second block covers 74 to 86 and serves
    // as the control, since the fringe should grow with distance from the centre.
    _frame.sprites.push_back(Block({5.5f, 0}, 1, {1, 1, 1, 1}));
    _frame.sprites.push_back(Block({0, 0}, 1, {1, 1, 1, 1}));
    // Scans the middle row for the largest gap between red and blue. The blocks are white on
    // black, so the two channels agree wherever they have not been pulled apart.
    const auto widestSplit = [this](int fromX, int toX) {
        int split = 0;
        for (int x = fromX; x < toX; ++x)
            split = std::max(split, std::abs(At(x, HEIGHT / 2).r - At(x, HEIGHT / 2).b));
        return split;
    };
    Render("_off");
    EXPECT_LT(widestSplit(120, WIDTH), 6);
    _frame.post.chromaticAberration = true;
    _frame.post.chromaticIntensity = 1.0f;
    Render("_on");
    EXPECT_GT(widestSplit(120, WIDTH), 100) << "near the edge";
    // Not zero, because the centre block's own edges are 6 pixels out and may split a little.
    EXPECT_LT(widestSplit(70, 90), 40) << "at the centre";
}

TEST_F(GlRenderDeviceTest, SmallRenderSizesStillFillTheWindow) {
    _frame.camera.background = Color{0.8f, 0.4f, 0.1f, 1};
    _frame.sprites.push_back(Block({3, 2}, 2, {0, 0, 1, 1}));
    struct Case {
        const char* name;
        int renderWidth, renderHeight;
        int pixelScale;
    };
    // A render size of 0 leaves that dimension to the device. 64x16 is 4:1 against the window's
    // 4:3, so it has to be stretched unevenly, and "hidpi" asks for 320x240 drawable pixels with
    // the screen's own size unchanged.
    const Case cases[] = {{"height_30", 0, 30, 1}, {"width_and_height", 64, 16, 1}, {"hidpi", 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _frame.renderWidth = c.renderWidth;
        _frame.renderHeight = c.renderHeight;
        Screen screen = _context->GetScreen();
        screen.drawableWidth = screen.width * c.pixelScale;
        screen.drawableHeight = screen.height * c.pixelScale;
        const Image& shot = Render(std::string("_") + c.name, &screen);
        // The shot must have the drawable's size, not the render size, or the pixel positions
        // below would mean something else.
        ASSERT_EQ(shot.width, screen.drawableWidth);
        ASSERT_EQ(shot.height, screen.drawableHeight);
        const int w = shot.width, h = shot.height;
        // The orange background must reach all four corners and the middle of the bottom edge; a
        // small picture left unstretched in one corner would miss some of them.
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h - 1}}) {
            const Rgb corner = At(x, y);
            EXPECT_GT(corner.r, 150) << x << "," << y;
            EXPECT_GT(corner.r, corner.b + 60) << x << "," << y;
        }
        // The 64x16 case is left out of this check. For the others the block's centre (3, 2) is
        // pixel (116, 36), or (232, 72) in the doubled drawable.
        if (c.renderWidth == 0) {
            // The sprite keeps its place in the window whatever the render size.
            const Rgb blue = At((WIDTH / 2 + 3 * 12) * c.pixelScale, (HEIGHT / 2 - 2 * 12) * c.pixelScale);
            EXPECT_GT(blue.b, 150);
        }
    }
}

TEST_F(GlRenderDeviceTest, OverlayUiIgnoresPostProcessingWhileInSceneUiDoesNot) {
    // Two triangles make the square, in pixels with y running down. All six corners share one
    // texture coordinate inside the atlas's white region, so the colour is even across it.
    const auto quad = [](UiDrawList& list, float x, float y, float size, Color color, Vector2 uv) {
        const Vector2 corners[6] = {{x, y},        {x + size, y}, {x, y + size},
                                    {x, y + size}, {x + size, y}, {x + size, y + size}};
        for (const Vector2& corner : corners) list.vertices.push_back({corner, uv, color, UiShade::Textured});
    };
    const AtlasRegion& white = _atlas.Region(SpriteAtlas::WHITE);
    quad(_frame.uiOverlay, 10, 10, 30, {1, 1, 1, 1}, {white.u0, white.v0});
    quad(_frame.uiInScene, 100, 10, 30, {1, 1, 1, 1}, {white.u0, white.v0});
    // Half-transparent overlay over the dark scene: blended in screen colours.
    quad(_frame.uiOverlay, 10, 70, 30, {1, 1, 1, 0.5f}, {white.u0, white.v0});
    _frame.post.colorAdjustments = true;
    _frame.post.postExposure = -10;
    Render();
    // Also fixes which way up the overlay is: were y to run upwards, the half-transparent square
    // would cover rows 20 to 50 and this pixel would read about 128.
    EXPECT_GT(At(25, 25).Max(), 250) << "overlay";
    EXPECT_LT(At(115, 25).Max(), 3) << "in-scene UI";
    EXPECT_LT(At(25, 55).Max(), 3) << "overlay stays in its rectangle (y runs down)";
    // Half of white over black is 128 when blended in screen values; blended in linear light it
    // would come out near 188, well outside the tolerance of 8.
    EXPECT_NEAR(At(25, 85).g, 128, 8) << "half-transparent overlay";
}

TEST_F(GlRenderDeviceTest, InSceneUiStaysSharpAndSteadyWhateverTheWorldsLookAndShake) {
    // A white square in the top right corner, where the colour fringe is widest,
    // over a world of blocks the camera looks at.
    const AtlasRegion& white = _atlas.Region(SpriteAtlas::WHITE);
    const float x0 = 118, y0 = 6, size = 30;
    const Vector2 corners[6] = {{x0, y0},        {x0 + size, y0}, {x0, y0 + size},
                                {x0, y0 + size}, {x0 + size, y0}, {x0 + size, y0 + size}};
    for (const Vector2& corner : corners)
        _frame.uiInScene.vertices.push_back({corner, {white.u0, white.v0}, {1, 1, 1, 1}, UiShade::Textured});
    // The blocks end at about pixel column 110 and start at row 42, clear of the region around the
    // square in which no change is allowed. Moving them closer would let the world's own movement
    // count against the interface.
    for (int i = 0; i < 5; ++i)
        _frame.sprites.push_back(
            Block({static_cast<float>(i) * 1.5f - 4.0f, 1.0f}, 1.0f, {1, 0.6f, 0.2f, 1}));
    // Held as a copy, because the second Render writes over _shot.
    const Image still = Render("_still");

    // Bullet time's fringe and grading, a flash, and the camera thrown by a shake.
    _frame.post.chromaticAberration = true;
    _frame.post.chromaticIntensity = 1.0f;
    _frame.post.colorAdjustments = true;
    _frame.post.colorFilter = {0.5f, 0.7f, 1.3f, 1};
    _frame.post.saturation = -60;
    _frame.post.hueShift = 30;
    _frame.post.postExposure = 1.0f;
    _frame.camera.position = {0.4f, -0.3f};
    _frame.camera.angle = 2.0f;
    const Image shaken = Render("_shaken");

    int worldChanged = 0, uiChanged = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            // The box reaches 3 pixels past the square, so a colour fringe or blur leaking from
            // its edges is counted as a change of the interface, not of the world.
            const bool nearUi = x >= x0 - 3 && x < x0 + size + 3 && y >= y0 - 3 && y < y0 + size + 3;
            int difference = 0;
            for (int k = 0; k < 3; ++k)
                difference = std::max(difference, std::abs(still.At(x, y)[k] - shaken.At(x, y)[k]));
            // The interface may differ by 2 levels for rounding; a world pixel counts as changed
            // only beyond 24, so that small noise does not pass for the shake.
            if (nearUi)
                uiChanged += difference > 2;
            else
                worldChanged += difference > 24;
        }
    EXPECT_EQ(uiChanged, 0) << "the square and its edges are as they were";
    EXPECT_GT(worldChanged, 100) << "the world did take the look and the shake";
}

TEST_F(GlRenderDeviceTest, AntialiasedLinesKeepTheirWeightAlongTheirLengthWithoutStairSteps) {
    // Nearly level lines, rising one pixel across the window: a hard edge would
    // jump a whole pixel somewhere along them, and a line thinner than a pixel
    // would break into dashes. Each column must carry the same light.
    struct Case {
        const char* name;
        float width; // units; a pixel is 1/12
        float y;
        // How far a column may stray from the brightest: the tone curve bends
        // the soft edge's partial pixels, which a line of one pixel is all made of.
        float spread;
    };
    // The first line is 0.22 * 12 = 2.64 pixels wide and centred on a pixel row at y 35.5; the
    // second is 0.48 pixels wide and lies on the boundary between two rows, at y 84.
    for (const Case& c : {Case{"wide_on_pixel_centres", 0.22f, 2.0f + 0.5f / PIXELS_PER_UNIT, 0.15f},
                          Case{"thinner_than_a_pixel", 0.04f, -2.0f, 0.35f}}) {
        SCOPED_TRACE(c.name);
        _frame.Clear();
        const float rise = 1.0f / PIXELS_PER_UNIT;
        // A strip point takes half the width. The ends at x = -7 and 7 lie outside the visible
        // 6.67 units, so neither cap shows.
        _frame.stripPoints.push_back({{-7.0f, c.y - 0.5f * rise}, 0.5f * c.width, {1, 1, 1, 1}});
        _frame.stripPoints.push_back({{7.0f, c.y + 0.5f * rise}, 0.5f * c.width, {1, 1, 1, 1}});
        StripItem strip{0, 2, BlendMode::Alpha, 0};
        strip.antialiased = true;
        _frame.strips.push_back(strip);
        Render(std::string("_") + c.name);
        const int centre = static_cast<int>(HEIGHT / 2 - c.y * PIXELS_PER_UNIT);
        // Light adds up in linear values, not in the picture's sRGB ones.
        const auto linear = [](uint8_t v) { return std::pow(static_cast<float>(v) / 255.0f, 2.2f); };
        float lightest = 0.0f, darkest = 1e9f;
        for (int x = 8; x < WIDTH - 8; ++x) {
            float column = 0.0f;
            // Eleven rows take in the whole line along with its soft edges and one-pixel rise, so
            // the sum is the light of that column however it is shared between rows.
            for (int y = centre - 5; y <= centre + 5; ++y) column += linear(_shot.At(x, y)[1]);
            lightest = std::max(lightest, column);
            darkest = std::min(darkest, column);
        }
        // Asked separately because the spread check alone would pass for a picture with no line in
        // it only by a hair, and this names a gap plainly.
        EXPECT_GT(darkest, 0.1f) << "never gone";
        EXPECT_LT(lightest - darkest, lightest * c.spread) << "steady along the line";
    }
}

TEST_F(GlRenderDeviceTest, TextEdgesAreCrispAtAnyScale) {
    // A distance field of a vertical edge at x = 16: inside to the left, spread
    // over 16 texels each way, so drawn as plain alpha it would be a long ramp.
    Image field(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Stores 0.5 at the edge, more inside and less outside: column 0 gets 251, column 15
            // gets 131 and column 31 gets 4.
            const float distance = (16.0f - (static_cast<float>(x) + 0.5f)) / 32.0f;
            uint8_t* p = field.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(0.5f + distance, 0.0f, 1.0f) * 255.0f));
        }
    const Sprite glyph = _atlas.Add("edge", field, 32.0f);
    const AtlasRegion& region = _atlas.Region(glyph.id);
    for (const float size : {32.0f, 128.0f}) {
        SCOPED_TRACE(size);
        // The same field drawn as an ordinary texture is the control: it proves the input is a
        // long ramp, so the crisp edge is the work of the Text shade.
        for (const UiShade shade : {UiShade::Text, UiShade::Textured}) {
            _frame.Clear();
            // At size 128 the height is held to 60 so that the quad, starting at row 10, stays
            // inside the 120 rows; the width still grows fourfold, and only the horizontal edge
            // profile is measured.
            const float x0 = 10, y0 = 10, x1 = x0 + size, y1 = y0 + std::min(size, 60.0f);
            const UiVertex corners[6] = {{{x0, y0}, {region.u0, region.v0}, {1, 1, 1, 1}, shade},
                                         {{x1, y0}, {region.u1, region.v0}, {1, 1, 1, 1}, shade},
                                         {{x0, y1}, {region.u0, region.v1}, {1, 1, 1, 1}, shade},
                                         {{x0, y1}, {region.u0, region.v1}, {1, 1, 1, 1}, shade},
                                         {{x1, y0}, {region.u1, region.v0}, {1, 1, 1, 1}, shade},
                                         {{x1, y1}, {region.u1, region.v1}, {1, 1, 1, 1}, shade}};
            for (const UiVertex& v : corners) _frame.uiOverlay.vertices.push_back(v);
            Render(std::string("_") + std::to_string(static_cast<int>(size)) +
                   (shade == UiShade::Text ? "_text" : "_plain"));
            int blurred = 0;
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                const int g = At(x, 20).g;
                if (g > 20 && g < 235) ++blurred;
            }
            if (shade == UiShade::Text) {
                EXPECT_LE(blurred, 2);
                // At 0.4 of the width the field holds about 0.6 and must be full ink; at 0.6 it
                // holds about 0.4 and must be empty. The edge thus stays at the half value at both
                // sizes.
                EXPECT_GT(At(static_cast<int>(x0 + size * 0.4f), 20).g, 235);
                EXPECT_LT(At(static_cast<int>(x0 + size * 0.6f), 20).g, 20);
            } else {
                EXPECT_GT(blurred, 8) << "the field itself is a ramp";
            }
        }
    }
}

TEST_F(GlRenderDeviceTest, OutlineGlowsJustOutsideTheSpriteEdge) {
    // The disc is 4 units (48 px) across its picture, its edge 12 px from the centre.
    SpriteItem item;
    item.sprite = _disc.id;
    item.size = {4, 4};
    item.color = {1, 0, 0, 1};
    item.shader = SpriteShader::Outline;
    item.outlineColor = {0, 1, 0, 1};
    for (const float thickness : {0.0f, 1.0f}) {
        SCOPED_TRACE(thickness);
        item.outlineThickness = thickness;
        _frame.Clear();
        _frame.sprites.push_back(item);
        Render(thickness > 0 ? "_outlined" : "_plain");
        // The disc's edge is 12 pixels out, so these lie 6 inside it, 2 beyond it and 10 beyond
        // it. The last is still within the 24-pixel half-width of the picture, so an outline that
        // filled the whole quad would be caught.
        const Rgb inside = At(WIDTH / 2 + 6, HEIGHT / 2), ring = At(WIDTH / 2 + 14, HEIGHT / 2),
                  far = At(WIDTH / 2 + 22, HEIGHT / 2);
        EXPECT_GT(inside.r, 180);
        EXPECT_LT(inside.g, 30);
        EXPECT_LT(far.Max(), 8) << "beyond the outline's reach";
        if (thickness > 0)
            EXPECT_GT(ring.g, 100);
        else
            EXPECT_LT(ring.Max(), 8);
    }
}

// Whether the atlas keeps its pixels or leaves the texture their only copy,
// a picture added after the first frame goes up on its own and looks the same.
TEST_F(GlRenderDeviceTest, PicturesAddedAfterTheFirstFrameAreDrawn) {
    Image after[2];
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "atlas keeps its pixels" : "texture holds them");
        // Clearing the atlas drops the sprites added in SetUp, so the block is added again and its
        // new id taken; _halves and _disc are not, and must not be drawn in this test.
        _atlas.Clear();
        _block = _atlas.Add("block", Solid(8, 8, 255, 255, 255), 8.0f);
        _device = std::make_unique<GlRenderDevice>();
        // Set before the first Render, as that draw is what decides whether the atlas still holds
        // its pixels afterwards.
        _device->KeepAtlasPixels(keep);
        _frame.Clear();
        _frame.sprites.push_back(Block({-2, 0}, 1, {1, 1, 1, 1}));
        Render("_before");
        EXPECT_EQ(_atlas.HoldsPixels(), keep);
        const Sprite late = _atlas.Add("late", Solid(8, 8, 0, 255, 0), 8.0f);
        // With an alpha of 128 the red must land between nothing and full, which shows that the
        // late upload carries alpha as well as colour.
        const Sprite faint = _atlas.Add("faint", Solid(8, 8, 255, 0, 0, 128), 8.0f);
        for (const auto& [sprite, x] : {std::pair{late, 2.0f}, std::pair{faint, 4.0f}}) {
            SpriteItem item = Block({x, 0}, 1, {1, 1, 1, 1});
            item.sprite = sprite.id;
            _frame.sprites.push_back(item);
        }
        // Shown at a quarter of its size, it is drawn from the smaller levels.
        SpriteItem small = Block({-4, 2}, 0.25f, {1, 1, 1, 1});
        // At 0.25 units the 8-texel picture covers only 3 pixels, where a full-size one covers 12.
        small.sprite = late.id;
        _frame.sprites.push_back(small);
        after[keep ? 0 : 1] = Render(keep ? "_after_kept" : "_after_released");
        const Rgb green = AtWorld(2, 0), faintRed = AtWorld(4, 0);
        EXPECT_GT(green.g, 180);
        EXPECT_LT(green.r, 30);
        EXPECT_GT(faintRed.r, 60);
        EXPECT_LT(faintRed.r, 230);
        EXPECT_GT(AtWorld(-2, 0).Max(), 180) << "what went up first is still there";
        EXPECT_GT(AtWorld(-4, 2).g, 60) << "the smaller levels have it too";
        // Drawing must have taken up the late pictures and left no pending changes in the atlas.
        EXPECT_TRUE(_atlas.Changes().empty());
    }
    EXPECT_TRUE(after[0].pixels == after[1].pixels);
}

TEST_F(GlRenderDeviceTest, ABusyFrameStaysWithinSixteenDrawCalls) {
    // The blend mode alternates from sprite to sprite, so starting a new draw call at every change
    // of blend would take thousands of them.
    for (int i = 0; i < 3000; ++i)
        _frame.sprites.push_back(Block({static_cast<float>(i % 13) - 6, static_cast<float>(i % 9) - 4}, 0.3f,
                                       {1, 0.5f, 0.2f, 1}, i % 2 ? BlendMode::Additive : BlendMode::Alpha));
    _frame.sprites[5].shader = SpriteShader::Outline;
    _frame.sprites[5].outlineThickness = 0.5f;
    // Particles are counted as part of the sprite list: 3000 items with 1000 particles are
    // reported as 2000 sprites, and the doubled list of 6000 as 5000.
    _frame.particleCount = 1000;
    for (int s = 0; s < 300; ++s) {
        for (int p = 0; p < 8; ++p)
            _frame.stripPoints.push_back(
                {{static_cast<float>(p) * 0.5f - 2, static_cast<float>(s % 10) * 0.5f - 2},
                 0.05f,
                 {0, 1, 1, 1}});
        // Each strip owns the 8 points just pushed, starting at s * 8, and has a sort order of its
        // own, so the strips cannot be lumped together by equal order.
        _frame.strips.push_back({static_cast<uint32_t>(s * 8), 8, BlendMode::Additive, s});
    }
    const AtlasRegion& white = _atlas.Region(SpriteAtlas::WHITE);
    for (UiDrawList* list : {&_frame.uiInScene, &_frame.uiOverlay})
        for (int i = 0; i < 300; ++i)
            list->vertices.push_back({{static_cast<float>(i % 100), static_cast<float>(i % 7)},
                                      {white.u0, white.v0},
                                      {1, 1, 1, 0.2f},
                                      UiShade::Textured});
    _frame.post.colorAdjustments = _frame.post.chromaticAberration = _frame.post.bloom = true;
    _frame.post.bloomIntensity = 1.0f;
    _frame.post.chromaticIntensity = 0.5f;
    // Twice as many items on the second frame: the buffers grow, the call count does not.
    Render("_first");
    const RenderStats first = _device->LastStats();
    // The bound is a fixed 3000 because the list grows while it is being copied; testing against
    // its size would never end.
    for (int i = 0; i < 3000; ++i) _frame.sprites.push_back(_frame.sprites[static_cast<size_t>(i)]);
    Render("_doubled");
    const RenderStats second = _device->LastStats();
    EXPECT_LE(first.drawCalls, 16u);
    EXPECT_EQ(second.drawCalls, first.drawCalls);
    EXPECT_EQ(first.sprites, 2000u);
    EXPECT_EQ(first.particles, 1000u);
    EXPECT_EQ(second.sprites, 5000u);
}

// A world drawn at a quarter of the window's height (a phone holding its frame
// rate) leaves the interface at the window's own resolution: its edges stay
// one pixel sharp instead of the world's four.
TEST_F(GlRenderDeviceTest, TheInterfaceKeepsTheWindowsResolutionWhenTheWorldIsDrawnSmaller) {
    _frame.renderHeight = HEIGHT / 4;
    // Interface positions are in render pixels here, so the square from 10 to 22 covers window
    // pixels 40 to 88 and its left edge is looked for at 40, along row 64.
    const int scale = 4;
    const AtlasRegion& white = _atlas.Region(SpriteAtlas::WHITE);
    const float x0 = 10, y0 = 10, size = 12; // in the world's render pixels
    const Vector2 corners[6] = {{x0, y0},        {x0 + size, y0}, {x0, y0 + size},
                                {x0, y0 + size}, {x0 + size, y0}, {x0 + size, y0 + size}};
    for (const Vector2& corner : corners)
        _frame.uiInScene.vertices.push_back({corner, {white.u0, white.v0}, {1, 1, 1, 1}, UiShade::Textured});
    Render("_quarter_world");
    const int row = static_cast<int>(y0 + size / 2) * scale;
    const int edge = static_cast<int>(x0) * scale;
    int between = 0;
    // Counts in-between levels within 6 pixels of the edge. An edge smoothed up from the world's
    // resolution would spread over about four pixels, while a sharp one has at most one.
    for (int x = edge - 6; x <= edge + 6; ++x) {
        const int level = At(x, row).Max();
        if (level > 40 && level < 200) ++between;
    }
    EXPECT_LE(between, 1) << "the interface's edge is blurred over " << between << " pixels";
    // An empty picture would have no in-between pixels either, so the square itself must be seen.
    EXPECT_GT(At(edge + 8, row).Max(), 200) << "the square shows";
}

TEST_F(GlRenderDeviceTest, AfterAContextLossTheRebuiltRendererDrawsTheSamePicture) {
    _frame.sprites.push_back(Block({-2, 0}, 1, {1, 1, 1, 1}));
    // The HUD's layer is a target of its own that must come back too.
    const AtlasRegion& white = _atlas.Region(SpriteAtlas::WHITE);
    const Vector2 corners[6] = {{10, 10}, {40, 10}, {10, 40}, {10, 40}, {40, 10}, {40, 40}};
    for (const Vector2& corner : corners)
        _frame.uiInScene.vertices.push_back({corner, {white.u0, white.v0}, {1, 1, 1, 1}, UiShade::Textured});
    _frame.sprites.push_back(Block({2, 1}, 2, {1, 0.5f, 0.2f, 1}, BlendMode::Additive));
    _frame.post.bloom = true;
    _frame.post.bloomIntensity = 1.0f;
    _frame.post.colorAdjustments = true;
    _frame.post.hueShift = 30.0f;
    // A copy again, since the picture after the rebuild is written into the same _shot.
    const Image before = Render("_before");
    // The order matters: the GL objects go first, then the device rebuilds in the same context,
    // and it must report ready before anything is drawn.
    _context->DeleteEveryObject();
    _device->RebuildAfterContextLoss();
    ASSERT_TRUE(_device->IsReady()) << _device->Error();
    const Image& after = Render("_after");
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    EXPECT_TRUE(after.pixels == before.pixels);
    // Two black pictures would be equal too, so the block must really be there.
    EXPECT_GT(AtWorld(-2, 0).Max(), 180);
}

} // namespace

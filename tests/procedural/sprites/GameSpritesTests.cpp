/*
 * Draws the game's sprite pictures, packs them into an atlas and checks size, pivot, margin, edge
 * smoothness, nine-slice borders, tiling and saw teeth. The fixture's tests share one packed atlas
 * and a second, separately drawn set of images, so a packed region can be compared with its
 * picture byte by byte. The plain tests near the end build their own atlases, because they need
 * one with drawing still owed, one that is nearly full, or one made under a timer. The last test
 * also writes PNG files to disk.
 */
#include "platform/render/SpriteAtlas.h"
#include "procedural/sprites/GameSprites.h"
#include "procedural/sprites/SpriteContactSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using Quillfen::Content::GameSprites;
using Quillfen::Content::SpriteContactSheet;
using Quillfen::Content::SpriteId;

namespace {

// A float, so that pixel counts divided by it, such as (maxX - minX + 1) / PPU, keep their
// fraction.
constexpr float PPU = GameSprites::PIXELS_PER_UNIT;
constexpr int MARGIN = GameSprites::MARGIN;

// Relies on the ids being numbered without gaps from 0 to COUNT - 1, since each one is made by a
// cast from its index.
std::vector<SpriteId> AllIds() {
    std::vector<SpriteId> ids;
    for (int i = 0; i < GameSprites::COUNT; ++i) ids.push_back(static_cast<SpriteId>(i));
    return ids;
}

// Reads the fourth byte of a pixel, 0 for clear to 255 for solid. There is no range check here, so
// callers keep x and y inside the image.
int Alpha(const Engine::Image& image, int x, int y) { return image.At(x, y)[3]; }

// Drawing every picture is the slow part; draw them once for the whole file.
class GameSpritesTest : public ::testing::Test {
protected:
    // Make fills the atlas and Draw is then called again for each id. The images therefore do not
    // come out of the atlas, which is what makes comparing the two worthwhile. The result of Make
    // is only stored here; the first test asserts it.
    static void SetUpTestSuite() {
        atlas = std::make_unique<Engine::SpriteAtlas>();
        sprites = std::make_unique<GameSprites>();
        made = sprites->Make(*atlas);
        for (SpriteId id : AllIds()) images[id] = GameSprites::Draw(id);
    }
    // Frees the shared pictures when the suite ends instead of leaving them to static destruction
    // at program exit.
    static void TearDownTestSuite() {
        atlas.reset();
        sprites.reset();
        images.clear();
    }

    // Static because gtest builds a new fixture object for each test, while these must outlive
    // them all.
    static inline std::unique_ptr<Engine::SpriteAtlas> atlas;
    static inline std::unique_ptr<GameSprites> sprites;
    static inline bool made = false;
    // The tests read this with operator[], which would quietly insert an empty image for a missing
    // id, so setup has to fill in each id.
    static inline std::map<SpriteId, Engine::Image> images;
};

// The size the game places each shape at, in units.
struct SizeCase {
    SpriteId id;
    // The bare shape, without the transparent glow margin that the picture adds around it.
    float width, height;
};
const SizeCase SIZES[] = {
    {SpriteId::Craft, 1.0f, 1.0f},          {SpriteId::SawGreen, 1.0f, 1.0f},
    {SpriteId::SawRed, 1.0f, 1.0f},         {SpriteId::SawHighlight, 1.0f, 1.0f},
    {SpriteId::AreaRing, 2.0f, 2.0f},       {SpriteId::Spike, 0.14f, 0.26f},
    {SpriteId::PlayerBullet, 0.14f, 0.44f}, {SpriteId::GruntBullet, 0.3f, 0.3f},
    {SpriteId::Ring, 1.0f, 1.0f},           {SpriteId::GunBarrel, 0.14f, 0.6f},
    {SpriteId::Glow, 1.0f, 1.0f},           {SpriteId::GridCell, 1.0f, 1.0f},
};

} // namespace

TEST_F(GameSpritesTest, EverySpriteIsInTheAtlasUnderItsName) {
    ASSERT_TRUE(made);
    for (SpriteId id : AllIds()) {
        // IsNone is asserted before the sprite's id is used to look up its region.
        const Engine::Sprite sprite = sprites->Get(id);
        const std::string name(GameSprites::Name(id));
        ASSERT_FALSE(sprite.IsNone()) << name;
        EXPECT_EQ(atlas->Find(name), sprite) << name;
        EXPECT_EQ(sprites->Find(name), sprite) << name;
        // The region holds exactly the drawn picture.
        const Engine::AtlasRegion& region = atlas->Region(sprite.id);
        const Engine::Image& image = images[id];
        // u0 and v0 are fractions of the atlas side. Rounding matters because a product that
        // should be 12 may come out as 11.9999, which a plain cast would turn into 11.
        const int x0 = static_cast<int>(std::lround(region.u0 * Engine::SpriteAtlas::SIZE));
        const int y0 = static_cast<int>(std::lround(region.v0 * Engine::SpriteAtlas::SIZE));
        // Both sizes are asserted first, because the row comparison below walks the image's width
        // and height inside the atlas.
        ASSERT_EQ(std::lround((region.u1 - region.u0) * Engine::SpriteAtlas::SIZE), image.width) << name;
        ASSERT_EQ(std::lround((region.v1 - region.v0) * Engine::SpriteAtlas::SIZE), image.height) << name;
        // Compares row by row, four bytes to a pixel, and stops at the first row that differs.
        bool same = true;
        for (int y = 0; y < image.height && same; ++y)
            same =
                std::equal(image.At(0, y), image.At(0, y) + image.width * 4, atlas->Pixels().At(x0, y0 + y));
        EXPECT_TRUE(same) << name;
    }
    EXPECT_TRUE(sprites->Find("no such sprite").IsNone());
    EXPECT_EQ(GameSprites::Saw(0), SpriteId::SawGreen);
    EXPECT_EQ(GameSprites::Saw(5), SpriteId::SawRed);
    // An index past the last saw is expected to give the last one: 9 yields the same red as 5.
    EXPECT_EQ(GameSprites::Saw(9), SpriteId::SawRed);
}

TEST_F(GameSpritesTest, WorldSizeIsTheShapePlusTheGlowMargin) {
    for (const SizeCase& test : SIZES) {
        const std::string name(GameSprites::Name(test.id));
        const bool tiles = test.id == SpriteId::GridCell;
        // The margin lies on both sides, hence the factor of two. The grid cell has none, since a
        // clear border would show as gaps between repeated cells.
        const float margin = tiles ? 0.0f : 2.0f * MARGIN / PPU;
        const Engine::Sprite sprite = sprites->Get(test.id);
        // Pictures are whole pixels in size, so a shape's size may be off by up to half a pixel.
        EXPECT_NEAR(sprite.size.x, test.width + margin, 0.5f / PPU) << name;
        EXPECT_NEAR(sprite.size.y, test.height + margin, 0.5f / PPU) << name;
        // What is drawn really spans the shape's size: no more, and not much less.
        const Engine::Image& image = images[test.id];
        // The box starts inside out, so the first painted pixel sets all four limits. A blank
        // picture leaves maxX at -1 and gives a negative width, which fails the lower bound below.
        int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (Alpha(image, x, y) > 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        const float drawnW = (maxX - minX + 1) / PPU, drawnH = (maxY - minY + 1) / PPU;
        // Two pixels of slack allow one partly covered pixel on each side.
        EXPECT_LE(drawnW, test.width + 2.0f / PPU) << name;
        EXPECT_LE(drawnH, test.height + 2.0f / PPU) << name;
        // Only the better-filled axis has to reach 85 percent, so a shape may be narrower than its
        // box in the other direction.
        EXPECT_GE(std::max(drawnW / test.width, drawnH / test.height), 0.85f) << name;
    }
}

TEST_F(GameSpritesTest, PiecesThatMountOnSomethingPivotAtTheirBase) {
    for (SpriteId id : {SpriteId::Spike, SpriteId::GunBarrel}) {
        const Engine::Sprite sprite = sprites->Get(id);
        const Engine::Image& image = images[id];
        // pivot.y is measured up from the bottom while image rows count down from the top. With a
        // height of 100 and a pivot of 0.1, the result is 100 - 1 - 10 = 89, the row just above
        // the pivot line.
        const int baseRow = image.height - 1 - static_cast<int>(std::lround(sprite.pivot.y * image.height));
        EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f);
        // The pivot row is the shape's bottom edge: drawn on, nothing two rows below.
        int onPivot = 0, below = 0;
        // The maximum over the row means one solid pixel is enough above the base, while a single
        // tinted pixel is too much below it. The rows in between are left unchecked, as the
        // antialiased edge falls there.
        for (int x = 0; x < image.width; ++x) {
            onPivot = std::max(onPivot, Alpha(image, x, baseRow - 1));
            below = std::max(below, Alpha(image, x, baseRow + 2));
        }
        EXPECT_GT(onPivot, 128) << GameSprites::Name(id);
        EXPECT_EQ(below, 0) << GameSprites::Name(id);
    }
}

TEST_F(GameSpritesTest, MarginIsTransparentAndEverythingIsTintableGrey) {
    for (SpriteId id : AllIds()) {
        const std::string name(GameSprites::Name(id));
        const Engine::Image& image = images[id];
        const bool tiles = id == SpriteId::GridCell;
        int marginAlpha = 0, nonGrey = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = image.At(x, y);
                // Distance in pixels to the nearest image border, 0 for the outermost pixels.
                const int edge = std::min({x, y, image.width - 1 - x, image.height - 1 - y});
                // The innermost margin pixel is left out, because a smooth edge may spill into it.
                if (!tiles && edge < MARGIN - 1) marginAlpha = std::max(marginAlpha, int{p[3]});
                // Equal channels let a tint multiplied onto the picture keep its hue. Fully clear
                // pixels are not checked.
                if (p[3] > 0 && (p[0] != p[1] || p[1] != p[2])) ++nonGrey;
            }
        }
        EXPECT_EQ(marginAlpha, 0) << name;
        EXPECT_EQ(nonGrey, 0) << name;
    }
}

TEST_F(GameSpritesTest, HardEdgesAreAntialiased) {
    // Along the middle row each clear-to-solid edge passes through partial
    // pixels, and the ramp is short: one smooth pixel, not a blur. (The panels'
    // straight sides sit on pixel boundaries, where a hard step is exact.)
    for (SpriteId id : {SpriteId::Craft, SpriteId::SawGreen, SpriteId::SawPurple, SpriteId::Ring,
                        SpriteId::Spike, SpriteId::Reticle, SpriteId::StickKnob, SpriteId::StickBase}) {
        const std::string name(GameSprites::Name(id));
        const Engine::Image& image = images[id];
        const int length = image.width;
        const auto alphaAt = [&](int i) { return Alpha(image, i, image.height / 2); };
        int edges = 0;
        for (int i = 1; i < length; ++i) {
            const int a = alphaAt(i - 1), b = alphaAt(i);
            // Catches jumps in both directions, solid to clear as well as clear to solid. The ramp
            // length below is measured on rising edges only.
            if ((a == 0 && b >= 250) || (b == 0 && a >= 250)) ADD_FAILURE() << name << ": hard step at " << i;
            if (a == 0 && b > 0) {
                // Follows the ramp while it keeps rising and is still under 230. For alphas 0, 90,
                // 180, 255, i stands on 90 and j stops on 255, so j - i is 2, the longest ramp
                // allowed.
                int j = i;
                while (j < length && alphaAt(j) < 230 && alphaAt(j) >= alphaAt(j - 1)) ++j;
                // A faint rise that falls back before 230, or runs off the row, is not counted as
                // an edge.
                if (j < length && alphaAt(j) >= 230) {
                    ++edges;
                    EXPECT_LE(j - i, 2) << name << ": edge at " << i << " ramps over " << j - i + 1 << " px";
                }
            }
        }
        // Without at least one edge the ramp check above would pass without having tested
        // anything.
        EXPECT_GE(edges, 1) << name;
    }
}

TEST_F(GameSpritesTest, PanelAndButtonAreNineSliced) {
    for (SpriteId id : {SpriteId::Panel, SpriteId::Button}) {
        const std::string name(GameSprites::Name(id));
        const Engine::AtlasRegion& region = atlas->Region(sprites->Get(id).id);
        const Engine::Image& image = images[id];
        const float borders[] = {region.borderLeft, region.borderBottom, region.borderRight,
                                 region.borderTop};
        for (float border : borders) {
            // A border wider than the margin takes in part of the shape itself, and one under half
            // the shorter side leaves a middle to stretch.
            EXPECT_GT(border, MARGIN) << name;
            EXPECT_LT(border, 0.5f * std::min(image.width, image.height)) << name;
        }
        // Stretching repeats the middle: every column between the side borders
        // matches the first one, every row between top and bottom the first one,
        // so the rounded corners lie wholly in the corner slices.
        const int left = static_cast<int>(region.borderLeft),
                  right = image.width - static_cast<int>(region.borderRight);
        const int top = static_cast<int>(region.borderTop),
                  bottom = image.height - static_cast<int>(region.borderBottom);
        int columnMismatch = 0, rowMismatch = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = left; x < right; ++x)
                columnMismatch += !std::equal(image.At(x, y), image.At(x, y) + 4, image.At(left, y));
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; ++x)
                rowMismatch += !std::equal(image.At(x, y), image.At(x, y) + 4, image.At(x, top));
        EXPECT_EQ(columnMismatch, 0) << name;
        EXPECT_EQ(rowMismatch, 0) << name;
        // A bright border round a dimmer fill.
        EXPECT_GT(image.At(MARGIN + 1, image.height / 2)[3], 200) << name;
        // The red channel serves as brightness, because the pictures are grey.
        EXPECT_LT(image.At(image.width / 2, image.height / 2)[0], 128) << name;
    }
}

TEST_F(GameSpritesTest, GridCellTilesSeamlessly) {
    const Engine::Image& cell = images[SpriteId::GridCell];
    int worst = 0;
    // One index serves both rows and columns, which relies on the cell being square.
    for (int i = 0; i < cell.height; ++i) {
        // The first and last columns, and likewise rows, become neighbours when cells repeat, so a
        // difference between them would show as a seam.
        worst = std::max(worst, std::abs(Alpha(cell, 0, i) - Alpha(cell, cell.width - 1, i)));
        worst = std::max(worst, std::abs(Alpha(cell, i, 0) - Alpha(cell, i, cell.height - 1)));
    }
    EXPECT_LE(worst, 2);
    // Faint: most of the cell is nearly empty floor.
    int faint = 0;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) faint += Alpha(cell, x, y) < 20;
    EXPECT_GT(faint, cell.width * cell.height * 3 / 4);
}

namespace {

// Teeth of a saw picture: bright runs along a circle between its roots and tips.
int CountTeeth(const Engine::Image& image, float radiusUnits) {
    // Quarter-degree steps, fine enough to put several samples on each tooth and gap.
    constexpr int STEPS = 1440;
    int runs = 0;
    bool previous = false, first = false;
    // The end is included, so the last sample returns to the starting angle and closes the circle.
    for (int i = 0; i <= STEPS; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / STEPS;
        const int x = static_cast<int>(image.width * 0.5f + std::cos(angle) * radiusUnits * PPU);
        const int y = static_cast<int>(image.height * 0.5f - std::sin(angle) * radiusUnits * PPU);
        const bool on = Alpha(image, x, y) > 40;
        if (i == 0)
            first = on;
        else if (on && !previous)
            ++runs;
        previous = on;
    }
    // Runs are counted where they begin. A tooth lying across angle 0 is counted when the sweep
    // enters it near the end, and the last sample is then still on. Only a tooth that begins right
    // at the first sample needs the extra one.
    return runs + (first && !previous ? 1 : 0);
}

} // namespace

TEST_F(GameSpritesTest, TheSixSawsAreToldApartByShape) {
    std::vector<SpriteId> saws;
    for (int i = 0; i < GameSprites::SAW_COUNT; ++i) saws.push_back(GameSprites::Saw(i));
    // Pairwise: a clear share of the picture differs in coverage, not a stray pixel.
    for (size_t a = 0; a < saws.size(); ++a) {
        for (size_t b = a + 1; b < saws.size(); ++b) {
            const Engine::Image& first = images[saws[a]];
            const Engine::Image& second = images[saws[b]];
            // The loops below index both images with the first one's size.
            ASSERT_EQ(first.width, second.width);
            int differing = 0;
            for (int y = 0; y < first.height; ++y)
                for (int x = 0; x < first.width; ++x)
                    differing += std::abs(Alpha(first, x, y) - Alpha(second, x, y)) > 64;
            // A fiftieth is 2 percent of the picture's pixels, each differing by more than 64 of
            // 255 levels.
            EXPECT_GT(differing, first.width * first.height / 50)
                << GameSprites::Name(saws[a]) << " vs " << GameSprites::Name(saws[b]);
        }
    }
    // Green has the finest teeth of all, purple the coarsest; read off the rim.
    std::map<SpriteId, int> teeth;
    // The circle has to pass between the roots and tips of the teeth; nearer the centre it would
    // run through solid blade and find no gaps.
    for (SpriteId saw : saws) teeth[saw] = CountTeeth(images[saw], 0.455f);
    EXPECT_GE(teeth[SpriteId::SawGreen], 24);
    EXPECT_LE(teeth[SpriteId::SawPurple], 10);
    for (SpriteId saw : saws) {
        if (saw != SpriteId::SawGreen) {
            EXPECT_GT(teeth[SpriteId::SawGreen], teeth[saw]) << GameSprites::Name(saw);
        }
        if (saw != SpriteId::SawPurple) {
            EXPECT_LT(teeth[SpriteId::SawPurple], teeth[saw]) << GameSprites::Name(saw);
        }
    }
}

// Owed, the pictures take the same places and are drawn, once, when the pixels
// (or the version a renderer checks) are first read.
TEST(GameSprites, OwedPicturesComeOutAsTheDrawnOnesOnceTheAtlasIsRead) {
    Engine::SpriteAtlas drawn;
    Engine::SpriteAtlas owing;
    GameSprites now;
    GameSprites later;
    ASSERT_TRUE(now.Make(drawn));
    ASSERT_TRUE(later.MakeOwed(owing));
    const Engine::Sprite saw = later.Get(SpriteId::SawGreen);
    // The place is already known and equal before any pixel of the owing atlas has been read.
    EXPECT_EQ(saw, now.Get(SpriteId::SawGreen));
    const Engine::AtlasRegion& region = owing.Region(saw.id);
    const auto x = static_cast<int>(region.u0 * Engine::SpriteAtlas::SIZE);
    // Halfway down the region, where a row starting at its left edge runs into the blade after the
    // clear margin.
    const auto y = static_cast<int>(0.5f * (region.v0 + region.v1) * Engine::SpriteAtlas::SIZE);
    // Taken before the pixels are read, so an unchanged number afterwards shows that Pixels() did
    // not draw again.
    const uint32_t version = owing.Version();
    int painted = 0;
    for (int i = 0; i < 40; ++i) painted += owing.Pixels().At(x + i, y)[3] > 0;
    EXPECT_GT(painted, 0);
    EXPECT_EQ(owing.Version(), version) << "drawn once";
    EXPECT_TRUE(drawn.Pixels().pixels == owing.Pixels().pixels);
}

TEST(GameSprites, AFullAtlasIsReportedNotOverrun) {
    Engine::SpriteAtlas atlas;
    // Leaves at most a strip 8 px wide beside the filler and 100 px high below it, too little for
    // the larger pictures.
    atlas.Add("filler", Engine::Image(Engine::SpriteAtlas::SIZE - 8, Engine::SpriteAtlas::SIZE - 100), 1.0f);
    GameSprites sprites;
    EXPECT_FALSE(sprites.Make(atlas));
    EXPECT_TRUE(sprites.Get(SpriteId::AreaRing).IsNone()); // 268 px tall: cannot fit
    EXPECT_TRUE(sprites.Find("area ring").IsNone());
}

// Writes the atlas and a contact sheet for people to look at, into
// $QUILLFEN_ARTIFACT_DIR (default: artifacts/ in the working folder).
TEST(GameSprites, WritesTheAtlasAndAContactSheet) {
    const auto start = std::chrono::steady_clock::now();
    Engine::SpriteAtlas atlas;
    GameSprites sprites;
    ASSERT_TRUE(sprites.Make(atlas));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("Drew and packed %d sprites in %.1f ms\n", GameSprites::COUNT, ms);

    const char* env = std::getenv("QUILLFEN_ARTIFACT_DIR");
    // An empty variable counts as unset. The null test has to come first, since getenv returns
    // null for a missing name.
    const std::filesystem::path folder =
        env && *env ? std::filesystem::path(env) : std::filesystem::path("artifacts");
    // Does nothing if the folder already exists.
    std::filesystem::create_directories(folder);
    const Engine::Image sheet = SpriteContactSheet::Compose(atlas, sprites);
    ASSERT_TRUE(SpriteContactSheet::WritePng((folder / "sprite-atlas.png").string(), atlas.Pixels()));
    ASSERT_TRUE(SpriteContactSheet::WritePng((folder / "sprite-atlas-preview.png").string(),
                                             SpriteContactSheet::AtlasPreview(atlas)));
    ASSERT_TRUE(SpriteContactSheet::WritePng((folder / "sprite-sheet.png").string(), sheet));
    EXPECT_GT(std::filesystem::file_size(folder / "sprite-sheet.png"), 1000u);
    // Each grunt of the top row lights up above the dark floor.
    for (int colour = 0; colour < GameSprites::SAW_COUNT; ++colour) {
        // The sheet is split into six equal columns and sampled at the middle of each: the first
        // grunt is at a twelfth of the width.
        const int x = static_cast<int>((colour + 0.5f) * sheet.width / 6.0f);
        int brightest = 0;
        for (int y = 100; y < 200; ++y)
            for (int k = 0; k < 3; ++k) brightest = std::max(brightest, int{sheet.At(x, y)[k]});
        EXPECT_GT(brightest, 120) << "grunt " << colour;
    }
    // A path that cannot be opened has to come back as false, not as an exception or a crash.
    EXPECT_FALSE(SpriteContactSheet::WritePng("/nonexistent-folder/sheet.png", sheet));
}

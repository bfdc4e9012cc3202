/*
 * Runs the game in a hidden GL window so that tests can step it, draw it and measure the pixels.
 * SetUp builds the context, then the device, then the game; Run advances time without drawing, and
 * Shoot draws the current state into _shot. The pixel helpers measure against _shot, so a Shoot
 * has to come before them.
 */
#include "render/CanvasRenderTest.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "render/RenderShot.h"

#include <algorithm>

namespace Testing {

std::string WindowShapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    const WindowShape& shape = info.param;
    std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    // Test names may not contain a dot, so the ratio is cut to a whole number: 3.0 gives "at3".
    if (shape.pixelRatio != 1.0f) name += "at" + std::to_string(static_cast<int>(shape.pixelRatio));
    return name;
}

// gtest finds this by argument lookup when it prints a parameter. The index 0 is a filler, as only
// the shape is read.
void PrintTo(const WindowShape& shape, std::ostream* out) { *out << WindowShapeName({shape, 0}); }

// x1 and y1 are exclusive, and parts outside the picture are clipped away.
int BrightPixels(const Engine::Image& shot, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, shot.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, shot.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            if (std::max({p[0], p[1], p[2]}) > level) ++count;
        }
    return count;
}

void CanvasRenderTest::SetUp() {
    const WindowShape shape = GetParam();
    _context = std::make_unique<Engine::SdlHiddenGlContext>(shape.width, shape.height);
    // The skip returns from this function only, so a derived SetUp has to check IsSkipped() before
    // using the game.
    if (!_context->Ok()) GTEST_SKIP() << _context->Error();
    _device = std::make_unique<Engine::GlRenderDevice>();
    ASSERT_TRUE(_device->IsReady()) << _device->Error();
    _game = std::make_unique<Quillfen::Content::GameBoot>(
        _host, Quillfen::Content::BootOptions{.seed = 1, .mute = true, .firstScene = ""});
}

void CanvasRenderTest::Run(float seconds) {
    Engine::Runtime& world = World();
    // Whole frames only, so a time between two frames is rounded up.
    for (float t = 0.0f; t < seconds; t += FRAME) {
        world.GetScreen() = WindowScreen();
        world.Frame(FRAME);
    }
}

// The returned reference is to _shot, which the next call overwrites; copy it to compare two
// pictures.
const Engine::Image& CanvasRenderTest::Shoot(const std::string& what) {
    _preparer.Prepare(World(), _frame);
    _device->Draw(_frame, Engine::SpriteAtlas::Instance(), _context->GetScreen());
    EXPECT_TRUE(_device->ReadPixels(_shot));
    SaveRenderShot(_suite + "." + what + "_" + WindowShapeName({GetParam(), 0}), _shot);
    return _shot;
}

Engine::Screen CanvasRenderTest::WindowScreen() const {
    const WindowShape shape = GetParam();
    Engine::Screen screen = _context->GetScreen();
    // Drawable pixels become window units: 2520 at a ratio of 3 gives 840.
    screen.width = static_cast<int>(static_cast<float>(screen.drawableWidth) / shape.pixelRatio);
    screen.height = static_cast<int>(static_cast<float>(screen.drawableHeight) / shape.pixelRatio);
    screen.safeArea = shape.safeArea;
    return screen;
}

// Layout y runs upwards and picture rows downwards, so the top row comes from y + height. At scale
// 2 in a 720 px shot, y 10 and height 20 give rows 660 to 700. The layout needs a Canvas above it.
CanvasRenderTest::PixelRect CanvasRenderTest::InPixels(Engine::RectLayout& layout) const {
    Engine::Canvas* canvas = layout.Object().GetComponentInParent<Engine::Canvas>();
    const float scale = static_cast<float>(_shot.height) / canvas->Rect().height;
    const Engine::UiRect r = layout.Rect();
    return {static_cast<int>(r.x * scale), static_cast<int>(_shot.height - (r.y + r.height) * scale),
            static_cast<int>((r.x + r.width) * scale), static_cast<int>(_shot.height - r.y * scale)};
}

void CanvasRenderTest::ExpectInsideTheWindow(Engine::RectLayout& layout) const {
    const PixelRect r = InPixels(layout);
    EXPECT_GE(r.x0, 0) << layout.Object().Name();
    EXPECT_GE(r.y0, 0) << layout.Object().Name();
    EXPECT_LE(r.x1, _shot.width) << layout.Object().Name();
    EXPECT_LE(r.y1, _shot.height) << layout.Object().Name();
}

// Returns the first match. A missing name fails the test but still returns null, so callers must
// check.
Engine::RectLayout* CanvasRenderTest::Named(const char* name) {
    for (Engine::RectLayout* layout : AllInScene<Engine::RectLayout>(World()))
        if (layout->Object().Name() == name) return layout;
    ADD_FAILURE() << "no " << name;
    return nullptr;
}

} // namespace Testing

#pragma once

#include "content/GameBoot.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/host/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"

#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

// In drawable pixels; a phone's screen coordinates (CSS pixels) are those over
// its pixel ratio, and its safe area is given in them.
struct WindowShape {
    int width;
    int height;
    float pixelRatio = 1.0f;
    Engine::SafeInsets safeArea = {};
};

// The shapes every screen is drawn at: 16:9, 4:3, 21:9 and a portrait phone.
inline auto WindowShapes() {
    return ::testing::Values(WindowShape{1280, 720}, WindowShape{1024, 768}, WindowShape{1680, 720},
                             WindowShape{720, 1280});
}
// Test names show the shape as the window's size in pixels.
void PrintTo(const WindowShape& shape, std::ostream* out);
std::string WindowShapeName(const ::testing::TestParamInfo<WindowShape>& info);

// Pixels brighter than `level` inside a rectangle of the shot (pixels, y down).
int BrightPixels(const Engine::Image& shot, int x0, int y0, int x1, int y1, int level);

// Every component of type T in the active scene, inactive objects included.
template <typename T> std::vector<T*> AllInScene(Engine::Runtime& world) {
    std::vector<T*> all, found;
    for (Engine::SceneObject* root : world.ActiveScene().roots) {
        root->GetComponentsInChildren(found, true);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

// A muted game booted without a scene, drawn through the GL renderer into a
// hidden window of the test's shape. A suite registers and loads its scene
// after SetUp; the shots are kept in render-shots/ under the suite's name.
class CanvasRenderTest : public ::testing::TestWithParam<WindowShape> {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit CanvasRenderTest(std::string suite) : _suite(std::move(suite)) {}
    // Skips the case when no GL context can be had.
    void SetUp() override;

    Engine::Runtime& World() { return _game->World(); }
    void Run(float seconds);
    // The screen the game is shown: the window's, in the shape's coordinates and safe area.
    Engine::Screen WindowScreen() const;
    const Engine::Image& Shoot(const std::string& what);

    // A layout's rectangle in the shot's pixels (y down).
    struct PixelRect {
        int x0, y0, x1, y1;
    };
    PixelRect InPixels(Engine::RectLayout& layout) const;
    void ExpectInsideTheWindow(Engine::RectLayout& layout) const;
    // The layout of the object of that name in the active scene.
    Engine::RectLayout* Named(const char* name);

    Engine::Image _shot;

private:
    std::string _suite;
    Engine::HeadlessHost _host;
    std::unique_ptr<Engine::SdlHiddenGlContext> _context;
    std::unique_ptr<Engine::GlRenderDevice> _device;
    std::unique_ptr<Quillfen::Content::GameBoot> _game;
    Engine::RenderFramePreparer _preparer;
    Engine::RenderFrame _frame;
};

} // namespace Testing

/*
 * Draws a line of grunts through the game's renderer and writes them as one PNG, as each kind of
 * colour vision sees them, at play size and magnified. Run opens a hidden GL context just big
 * enough for the line, Lineup renders one frame and reads it back, and Sheet stacks the converted
 * copies. The context must exist before the device and outlive it, so Run declares them in that
 * order. Each failure prints a message and gives exit code 1.
 */
#include "app/ContactSheet.h"

#include "content/GameBoot.h"
#include "content/enemies/GruntKinds.h"
#include "content/enemies/GruntLineup.h"
#include "procedural/sprites/ColourVision.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderFramePreparer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Quillfen::App {

namespace {

using Content::ColourVision;
using Content::GruntLineup;
using Content::Vision;

constexpr int GAP = 6;
constexpr int ZOOM = 3;
const uint8_t GAP_GREY = 90;
const Engine::Color ARENA_BACKGROUND{0.010f, 0.012f, 0.035f, 1.0f};

// Each grunt's middle, blown up pixel for pixel, so a person sees what the
// few pixels of play size hold; the strip is `cells` cells of its height.
Engine::Image Magnified(const Engine::Image& strip, int cells) {
    // Whole-number division decides the sizes. A cell of 101 pixels gives a crop of 33, blown up
    // to 99, and a margin of 1 on the left that keeps the result centred.
    const int cell = strip.width / cells;
    const int crop = cell / ZOOM;
    Engine::Image out(strip.width, crop * ZOOM);
    const int margin = (cell - crop * ZOOM) / 2;
    for (int c = 0; c < cells; ++c) {
        const int x0 = c * cell + (cell - crop) / 2, y0 = (strip.height - crop) / 2;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < crop * ZOOM; ++x)
                std::memcpy(out.At(c * cell + margin + x, y), strip.At(x0 + x / ZOOM, y0 + y / ZOOM), 4);
    }
    return out;
}

// Copies whole rows of four-byte pixels to the left edge, without a bounds check: the picture must
// be no wider than the sheet and must fit below `top`.
void Paste(Engine::Image& sheet, const Engine::Image& picture, int top) {
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4u;
    for (int y = 0; y < picture.height; ++y) std::memcpy(sheet.At(0, top + y), picture.At(0, y), rowBytes);
}

} // namespace

Engine::Image ContactSheet::Sheet(const Engine::Image& strip) {
    const Engine::Image zoomed = Magnified(strip, Content::GruntKinds::COUNT);
    const int rows = static_cast<int>(ColourVision::ALL.size());
    // Two blocks of `rows` pictures have one gap fewer than pictures. Five rows make ten pictures
    // and nine gaps, so the sheet ends flush with the last one.
    Engine::Image sheet(strip.width, rows * (strip.height + zoomed.height) + (2 * rows - 1) * GAP);
    std::fill(sheet.pixels.begin(), sheet.pixels.end(), GAP_GREY);
    int top = 0;
    for (const Engine::Image* picture : {&strip, &zoomed}) {
        for (const Vision vision : ColourVision::ALL) {
            Paste(sheet, ColourVision::Seen(*picture, vision), top);
            top += picture->height + GAP;
        }
    }
    // The fill above wrote the grey into the alpha bytes too, and the pasted pixels bring their
    // own. Setting each fourth byte makes the whole sheet opaque.
    for (size_t i = 3; i < sheet.pixels.size(); i += 4) sheet.pixels[i] = 255;
    return sheet;
}

Engine::Image ContactSheet::Lineup(Engine::GlRenderDevice& device, const Engine::Screen& screen,
                                   Content::GameBoot& game) {
    Engine::Runtime& world = game.World();
    world.GetScreen() = screen;
    world.Frame(1.0f / 60.0f);

    // The run's own post-processing over a frame of nothing but grunts.
    Engine::RenderFramePreparer preparer;
    Engine::RenderFrame frame;
    preparer.Prepare(world, frame);
    // Prepare puts the world's own sprites and interface into the frame, so the emptying has to
    // come after it. The post-processing settings stay, apart from the two changed below.
    frame.sprites.clear();
    frame.strips.clear();
    frame.stripPoints.clear();
    frame.uiInScene.Clear();
    frame.uiOverlay.Clear();
    frame.post.chromaticAberration = false;
    frame.post.bloomTint = {1.0f, 1.0f, 1.0f, 1.0f}; // the arena's glow, not the menu's accent
    frame.camera = Engine::CameraView{};
    // The size is half the view's height in units. A drawable 720 pixels high gives 360 / 36 = 10
    // units, the arena's 20 in full.
    frame.camera.orthographicSize = static_cast<float>(screen.drawableHeight) * 0.5f / PIXELS_PER_UNIT;
    frame.camera.background = ARENA_BACKGROUND;
    GruntLineup::Add(frame, game.Sprites(), 12.0f);

    device.Draw(frame, Engine::SpriteAtlas::Instance(), screen);
    Engine::Image strip;
    device.ReadPixels(strip);
    return strip;
}

int ContactSheet::Run(const std::string& path, std::ostream& out, std::ostream& err) {
    const int height = static_cast<int>(std::lround(GruntLineup::CELL * PIXELS_PER_UNIT));
    const int width = height * Content::GruntKinds::COUNT;
    Engine::SdlHiddenGlContext context(width, height);
    if (!context.Ok()) {
        err << "quillfen: the contact sheet needs OpenGL: " << context.Error() << "\n";
        return 1;
    }
    Engine::GlRenderDevice device;
    if (!device.IsReady()) {
        err << "quillfen: " << device.Error() << "\n";
        return 1;
    }
    Engine::HeadlessHost host;
    Content::GameBoot game(host, Content::BootOptions{.seed = 1, .mute = true, .firstScene = ""});
    const Engine::Image strip = Lineup(device, context.GetScreen(), game);
    // Checked before Sheet, which takes its cell size from the strip's width.
    if (strip.width == 0) {
        err << "quillfen: the renderer drew nothing to read back\n";
        return 1;
    }
    if (!Engine::WritePng(path, Sheet(strip))) {
        err << "quillfen: cannot write " << path << "\n";
        return 1;
    }
    out << "contact sheet: " << path
        << " (rows: colour, greyscale, deuteranopia, protanopia, tritanopia; then the same magnified)\n";
    return 0;
}

} // namespace Quillfen::App

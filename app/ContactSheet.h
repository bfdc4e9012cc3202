#pragma once

#include "platform/render/Image.h"

#include <ostream>
#include <string>

namespace Engine {
class GlRenderDevice;
struct Screen;
} // namespace Engine

namespace Quillfen::Content {
class GameBoot;
}

namespace Quillfen::App {

class ContactSheet {
public:
    // A 1280x720 window shows the arena's 20 units of height.
    static constexpr float PIXELS_PER_UNIT = 720.0f / 20.0f;

    // `quillfen --contact-sheet PATH`: writes Sheet(Lineup(...)) as a PNG. Needs a
    // GL context (a display or SDL's offscreen driver). The exit code of the run.
    static int Run(const std::string& path, std::ostream& out, std::ostream& err);

    // The six grunts drawn through the game's renderer, with the run's bloom and
    // grading, one cell of GruntLineup::CELL units each, at PIXELS_PER_UNIT:
    // the size they have in play. `screen` is the context's, six cells wide.
    static Engine::Image Lineup(Engine::GlRenderDevice& device, const Engine::Screen& screen,
                                Content::GameBoot& game);
    // A row for each way of seeing the lineup (colour, greyscale, deuteranopia,
    // protanopia, tritanopia), then the same rows with each grunt magnified, so
    // a person checks that shape alone tells them apart.
    static Engine::Image Sheet(const Engine::Image& lineup);
};

} // namespace Quillfen::App

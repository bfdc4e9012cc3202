// The six grunts drawn at play size through the real renderer, as the contact
// sheet shows them: each must read by its shape alone, as a bright outline
// round a dark middle rather than a glowing blob.

#include "app/ContactSheet.h"
#include "content/GameBoot.h"
#include "content/enemies/GruntKinds.h"
#include "content/enemies/GruntLineup.h"
#include "content/spawning/GruntProfiles.h"
#include "procedural/sprites/ColourVision.h"
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "render/RenderShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using Quillfen::App::ContactSheet;
using Quillfen::Content::ColourVision;
using Quillfen::Content::GruntKinds;
using Quillfen::Content::GruntLineup;
using Quillfen::Content::Vision;

constexpr int CELL = static_cast<int>(GruntLineup::CELL * ContactSheet::PIXELS_PER_UNIT + 0.5f);

// One grunt's body at play size, in the greyscale picture: the disc inside
// its teeth sampled on rings and spokes scaled to its size, each sample lit
// (above half the cell's brightest) or not, and how much of the disc is dark.
struct Body {
    static constexpr int RINGS = 8;
    static constexpr int SPOKES = 64;
    std::vector<bool> lit;
    int pixels = 0;
    int unlit = 0;
};

Body BodyOf(const Engine::Image& grey, int cell, float radius) {
    Body body;
    const float cx = static_cast<float>(cell * CELL + CELL / 2) + 0.5f,
                cy = static_cast<float>(CELL / 2) + 0.5f;
    const int reach = static_cast<int>(std::ceil(radius));
    const auto value = [&](float x, float y) {
        return int{grey.At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)))[0]};
    };
    int brightest = 0;
    for (int y = -reach; y <= reach; ++y)
        for (int x = -reach; x <= reach; ++x)
            brightest = std::max(brightest, value(cx + static_cast<float>(x), cy + static_cast<float>(y)));
    for (int y = -reach; y <= reach; ++y)
        for (int x = -reach; x <= reach; ++x) {
            if (static_cast<float>(x * x + y * y) > radius * radius) continue;
            ++body.pixels;
            body.unlit += value(cx + static_cast<float>(x), cy + static_cast<float>(y)) * 2 <= brightest;
        }
    for (int ring = 0; ring < Body::RINGS; ++ring)
        for (int spoke = 0; spoke < Body::SPOKES; ++spoke) {
            const float r = radius * (static_cast<float>(ring) + 0.5f) / Body::RINGS;
            const float angle = 6.2831853f * static_cast<float>(spoke) / Body::SPOKES;
            body.lit.push_back(value(cx + r * std::cos(angle), cy - r * std::sin(angle)) * 2 > brightest);
        }
    return body;
}

class GruntLineupRender : public ::testing::Test {
protected:
    void SetUp() override {
        _context = std::make_unique<Engine::SdlHiddenGlContext>(CELL * GruntKinds::COUNT, CELL);
        if (!_context->Ok()) GTEST_SKIP() << _context->Error();
        _device = std::make_unique<Engine::GlRenderDevice>();
        ASSERT_TRUE(_device->IsReady()) << _device->Error();
        _game = std::make_unique<Quillfen::Content::GameBoot>(
            _host, Quillfen::Content::BootOptions{.seed = 1, .mute = true, .firstScene = ""});
    }

    Engine::HeadlessHost _host;
    std::unique_ptr<Engine::SdlHiddenGlContext> _context;
    std::unique_ptr<Engine::GlRenderDevice> _device;
    std::unique_ptr<Quillfen::Content::GameBoot> _game;
};

TEST_F(GruntLineupRender, EachGruntIsAnOutlineWithItsOwnMarkInGreyscale) {
    const Engine::Image lineup = ContactSheet::Lineup(*_device, _context->GetScreen(), *_game);
    ASSERT_EQ(lineup.width, CELL * GruntKinds::COUNT);
    Testing::SaveRenderShot("GruntLineup.sheet", ContactSheet::Sheet(lineup));
    const Engine::Image grey = ColourVision::Seen(lineup, Vision::Greyscale);

    std::vector<Body> bodies;
    for (const auto& kind : GruntKinds::All()) {
        const auto* profile = Quillfen::Content::GruntProfiles::Of(kind.colour);
        ASSERT_NE(profile, nullptr);
        // Inside the teeth, where the dark core and the colour's mark are.
        const float radius = 0.4f * profile->ScaleRange().min * ContactSheet::PIXELS_PER_UNIT;
        bodies.push_back(BodyOf(grey, static_cast<int>(bodies.size()), radius));
        // Not a blob: at least an eighth of the disc stays dark round the mark.
        EXPECT_GT(bodies.back().unlit * 8, bodies.back().pixels) << "grunt " << static_cast<int>(kind.colour);
    }
    // Shape alone: any two differ in a clear share of their samples.
    for (size_t a = 0; a < bodies.size(); ++a)
        for (size_t b = a + 1; b < bodies.size(); ++b) {
            int differing = 0;
            for (size_t i = 0; i < bodies[a].lit.size(); ++i)
                differing += bodies[a].lit[i] != bodies[b].lit[i];
            EXPECT_GT(differing * 10, static_cast<int>(bodies[a].lit.size()))
                << "grunts " << a << " and " << b;
        }
}

} // namespace

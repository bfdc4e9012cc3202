// What a busy arena costs to batch and submit: 300 outlined saws, 600 bullets
// with 8-point trails and 20 particle effects of 200 additive particles, under
// bloom, colour adjustments and chromatic aberration, at 1280x720. Each frame
// refills the items (moving them), draws, and waits for the GPU with glFinish.
// `cpu_ms` is this thread's processor time for filling, batching and submission
// (`fill_ms` of it the filling); `submit_wall_ms` the same stretch in wall time,
// which includes any wait the driver makes inside GL calls; `gpu_wait_ms` glFinish.
// Needs a GL context: a display (or xvfb-run -a), or SDL's offscreen driver on Mesa.
// RENDER_BENCH_SHOT=path.png keeps the last frame as a picture.
#include "platform/backend/gl/GlRenderDevice.h"
#include "platform/backend/gl/WorldBatch.h"
#include "platform/backend/sdl/SdlHiddenGlContext.h"
#include "platform/host/Screen.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

// This thread's processor time: a software GL driver works in threads of its
// own and may block the submitting thread, which wall time would count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Whole seconds and nanoseconds join into one number: 2 s and 500,000,000 ns give 2.5. Callers
    // use only the difference between two readings taken on the same thread.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One frame holds 300 + 600 + 20 * 200 = 4900 sprite items, plus 600 strips of 8 points, 4800
// points in all.
constexpr int SAWS = 300;
constexpr int BULLETS = 600;
constexpr int TRAIL_POINTS = 8;
constexpr int EFFECTS = 20;
constexpr int PARTICLES = 200;

// Paints a white disc whose edge fades over one pixel: alpha is the radius minus the distance from
// the pixel's middle to the image's centre, clamped to 0..1. In Disc(32, 10), pixel (25, 16) is
// 9.51 from the centre, so its alpha is 0.49 and its byte 124. The colour is 255 even where alpha
// is 0, which leaves the tint to each item's colour.
Image Disc(int size, float radius) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(size) * 0.5f;
            const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(size) * 0.5f;
            const float alpha = std::fmin(std::fmax(radius - std::sqrt(dx * dx + dy * dy), 0.0f), 1.0f);
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    return image;
}

// Positions, angles and fades depend only on the index and `t`, with no random numbers, so the
// same `t` gives the same frame. Clear has to come first, as everything below is appended and the
// frame is reused from one iteration to the next.
void FillArena(RenderFrame& frame, const Sprite& saw, const Sprite& bullet, const Sprite& glow, float t) {
    frame.Clear();
    frame.camera.orthographicSize = 12.0f;
    PostProcessSettings& post = frame.post;
    post.colorAdjustments = post.chromaticAberration = post.bloom = true;
    post.postExposure = 0.3f;
    post.contrast = 10.0f;
    post.saturation = 10.0f;
    post.hueShift = 5.0f;
    post.chromaticIntensity = 0.3f;
    post.bloomIntensity = 1.2f;
    post.bloomThreshold = 0.8f;

    for (int i = 0; i < SAWS; ++i) {
        SpriteItem item;
        const float a = static_cast<float>(i) * 0.37f + t * 0.2f;
        // The horizontal reach runs from 4 to 20 by index, and the 1.3 factor puts the two axes
        // out of step, so the saws weave across the arena instead of circling in rings.
        item.position = {std::cos(a) * (4.0f + static_cast<float>(i % 17)), std::sin(a * 1.3f) * 10.0f};
        item.angle = t * 360.0f + static_cast<float>(i);
        item.size = saw.size;
        item.sprite = saw.id;
        item.color = {1.0f, 0.3f, 0.5f, 1.0f};
        item.shader = SpriteShader::Outline;
        item.outlineColor = {1.5f, 0.2f, 0.6f, 1.0f};
        item.outlineThickness = 0.6f;
        item.sortOrder = 1;
        frame.sprites.push_back(item);
    }
    for (int i = 0; i < BULLETS; ++i) {
        const float a = static_cast<float>(i) * 0.11f;
        const Vector2 direction{std::cos(a), std::sin(a)};
        // Bullets fly outward at 8 units a second and wrap at 20, so their number on show stays
        // constant. Bullet 15 at t = 1 is at 23 wrapped to 3.
        const float distance = std::fmod(t * 8.0f + static_cast<float>(i % 40), 20.0f);
        // Taken before this trail's points are pushed, because all trails share one point list and
        // a strip names its part by start and length. Bullet 2 starts at 16.
        const auto first = static_cast<uint32_t>(frame.stripPoints.size());
        for (int p = 0; p < TRAIL_POINTS; ++p) {
            const float back = static_cast<float>(p) * 0.12f;
            // Falls from 1 at the head to exactly 0 at the last point, p = 7, and scales both
            // width and alpha, so the trail tapers while it fades. Point 3 gets 1 - 3/7 = 0.57.
            const float fade = 1.0f - static_cast<float>(p) / (TRAIL_POINTS - 1);
            frame.stripPoints.push_back(
                {direction * (distance - back) + Vector2{0.1f * std::sin(back * 9.0f), 0}, 0.06f * fade,
                 Color{0.3f, 1.0f, 1.5f, fade}});
        }
        frame.strips.push_back({first, TRAIL_POINTS, BlendMode::Additive, 2});
        SpriteItem item;
        item.position = direction * distance;
        item.size = bullet.size;
        item.sprite = bullet.id;
        item.color = {0.6f, 1.5f, 2.0f, 1.0f};
        item.blend = BlendMode::Additive;
        item.sortOrder = 3;
        frame.sprites.push_back(item);
    }
    for (int e = 0; e < EFFECTS; ++e) {
        // Lays the effects out in 5 columns and 4 rows; `e / 5` is meant to be an integer
        // division. Effect 7 is in column 2, row 1, so its centre is (0, -3).
        const Vector2 centre{static_cast<float>(e % 5) * 8.0f - 16.0f,
                             static_cast<float>(e / 5) * 6.0f - 9.0f};
        for (int p = 0; p < PARTICLES; ++p) {
            const float a = static_cast<float>(p) * 2.399f;
            // The offsets spread the 200 particles evenly over a one-second life, so every frame
            // holds all ages and the load stays level. At t = 0.5, particle 150 has life 1.25
            // wrapped to 0.25: it is 0.75 from the centre, 0.2 wide, with alpha 0.75.
            const float life = std::fmod(t + static_cast<float>(p) * 0.005f, 1.0f);
            SpriteItem item;
            item.position = centre + Vector2{std::cos(a), std::sin(a)} * (life * 3.0f);
            item.size = {0.2f * (1.0f - life) + 0.05f, 0.2f * (1.0f - life) + 0.05f};
            item.sprite = glow.id;
            item.color = {1.5f, 0.8f, 0.2f, 1.0f - life};
            item.blend = BlendMode::Additive;
            item.sortOrder = 4;
            frame.sprites.push_back(item);
        }
    }
    // Particles go in as ordinary sprite items, so their number, 4000, has to be given separately.
    frame.particleCount = EFFECTS * PARTICLES;
}

void BusyArena(benchmark::State& state) {
    // The GL context must exist before the device is made and outlive it. Without one the
    // benchmark reports the error and ends before touching GL.
    SdlHiddenGlContext context(1280, 720);
    if (!context.Ok()) {
        state.SkipWithError(context.Error().c_str());
        return;
    }
    {
        SpriteAtlas atlas;
        const Sprite saw = atlas.Add("saw", Disc(128, 44.0f), 100.0f);
        const Sprite bullet = atlas.Add("bullet", Disc(32, 10.0f), 200.0f);
        const Sprite glow = atlas.Add("glow", Disc(32, 14.0f), 100.0f);
        auto device = std::make_unique<GlRenderDevice>();
        Screen screen;
        screen.width = screen.drawableWidth = 1280;
        screen.height = screen.drawableHeight = 720;
        RenderFrame frame;
        double cpuSeconds = 0.0, fillSeconds = 0.0, submitSeconds = 0.0, waitSeconds = 0.0;
        uint32_t drawCalls = 0;
        float t = 0.0f;
        for (auto _ : state) {
            // The readings nest: filling counts towards `cpu_ms` and `submit_wall_ms` as well as
            // `fill_ms`. Moving a reading past Draw or Finish would shift cost from one counter to
            // another.
            const double cpuStart = ThreadSeconds();
            const Clock::time_point start = Clock::now();
            FillArena(frame, saw, bullet, glow, t);
            const double filled = ThreadSeconds();
            device->Draw(frame, atlas, screen);
            const double cpuEnd = ThreadSeconds();
            const Clock::time_point submitted = Clock::now();
            // Waits for this frame's GPU work inside the loop; otherwise it could pile up and be
            // charged to a later frame's submission.
            device->Finish();
            const Clock::time_point done = Clock::now();
            cpuSeconds += cpuEnd - cpuStart;
            fillSeconds += filled - cpuStart;
            submitSeconds += std::chrono::duration<double>(submitted - start).count();
            waitSeconds += std::chrono::duration<double>(done - submitted).count();
            // Keeps the highest count of any frame, while the sprite and particle counters below
            // come from the last frame alone.
            drawCalls = std::max(drawCalls, device->LastStats().drawCalls);
            // Scene time moves by a fixed step, not by the clock, so frame n shows the same
            // picture on a fast or a slow machine.
            t += 1.0f / 60.0f;
        }
        const double frames = static_cast<double>(state.iterations());
        // The sums become a mean per frame in milliseconds: 1.5 s over 300 frames gives 5.
        state.counters["cpu_ms"] = cpuSeconds * 1000.0 / frames;
        state.counters["fill_ms"] = fillSeconds * 1000.0 / frames;
        state.counters["submit_wall_ms"] = submitSeconds * 1000.0 / frames;
        state.counters["gpu_wait_ms"] = waitSeconds * 1000.0 / frames;
        state.counters["draw_calls"] = drawCalls;
        state.counters["sprites"] = device->LastStats().sprites;
        state.counters["particles"] = device->LastStats().particles;
        // Read back after the loop, so the picture costs the timings nothing, and ReadPixels runs
        // only if a path was given.
        Image shot;
        if (const char* path = std::getenv("RENDER_BENCH_SHOT"); path != nullptr && device->ReadPixels(shot))
            Engine::WritePng(path, shot);
    }
}
// Wall time decides how long this runs, since waiting for the GPU hardly shows in the thread's
// processor time.
BENCHMARK(BusyArena)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The renderer's own share without GL: filling the frame and building the vertex stream.
void BatchBusyArena(benchmark::State& state) {
    // Uses the same discs and the same FillArena as BusyArena, so the two `cpu_ms` figures can be
    // set side by side.
    SpriteAtlas atlas;
    const Sprite saw = atlas.Add("saw", Disc(128, 44.0f), 100.0f);
    const Sprite bullet = atlas.Add("bullet", Disc(32, 10.0f), 200.0f);
    const Sprite glow = atlas.Add("glow", Disc(32, 14.0f), 100.0f);
    RenderFrame frame;
    WorldBatch batch;
    float t = 0.0f;
    // One reading on either side of the loop is enough here, as there is no GPU wait to separate.
    // The atlas is built before it and stays out of the figure.
    const double cpuStart = ThreadSeconds();
    for (auto _ : state) {
        FillArena(frame, saw, bullet, glow, t);
        batch.Build(frame, atlas);
        // Makes the compiler treat the vertices as used, so it can't drop the work of building
        // them.
        benchmark::DoNotOptimize(batch.Vertices());
        t += 1.0f / 60.0f;
    }
    state.counters["cpu_ms"] = (ThreadSeconds() - cpuStart) * 1000.0 / static_cast<double>(state.iterations());
    // The count is that of the last frame built, not a sum over the run.
    state.counters["vertices"] = batch.VertexCount();
}
BENCHMARK(BatchBusyArena)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

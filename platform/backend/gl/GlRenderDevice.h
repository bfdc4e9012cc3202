#pragma once

// Draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0 into the current
// context. The world (one batched stream of sprites, trails, lines and
// particles) renders into an HDR target of the frame's render size, the
// in-scene UI into a transparent one of its own beside it; bloom is a
// downsample/upsample chain over the two together, starting at half size, so
// the UI glows too; one final pass splits the world's colours (chromatic
// aberration) and grades it, lays the UI over it sharp and ungraded (only a
// fade's darkening reaches it, never a flash), tone maps and dithers straight
// into the window at its drawable size, and the overlay UI goes on top. The
// camera's shake moves only the world, so the UI stays steady and sharp.
//
// On a software rasteriser every full-window pass and every switch of target
// costs milliseconds, so a frame has as few as it can: no copy of the finished
// image is kept. ReadPixels composes the last frame again from the scene and
// bloom targets (untouched until the next Draw) into a target of its own.

#include "platform/backend/gl/AtlasTexture.h"
#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/WorldBatch.h"
#include "platform/host/RenderDevice.h"
#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class GlRenderDevice : public RenderDevice {
public:
    // Needs a current GL 3.3 core or GLES 3.0 context; builds the shaders at once.
    GlRenderDevice();
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // False when a shader failed; Error() says which and why, and Draw draws nothing.
    bool IsReady() const { return _ready; }
    const std::string& Error() const { return _error; }
    // True when the scene target holds values above 1 (RGBA16F); false on RGBA8.
    bool HdrTarget() const { return _hdrFormat; }
    // After the context lost everything and was given back (a browser's
    // webglcontextrestored): every GL object made again, none of the old ones
    // deleted. The atlas uploads again from its pixels on the next Draw.
    void RebuildAfterContextLoss();
    // Whether the atlas keeps its pixels once they are in the texture (on at
    // first). A context that is never lost can let them go: the texture is
    // then their only copy, and later paints go up as patches.
    void KeepAtlasPixels(bool keep) { _keepAtlasPixels = keep; }

    void Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) override;
    void SetWindowDrawable(int width, int height) override;
    bool ReadPixels(Image& out) override;
    // Waits until the GPU has finished what was drawn (for timing it).
    void Finish() const;
    RenderStats LastStats() const override { return _stats; }

private:
    struct Target {
        unsigned texture = 0;
        unsigned framebuffer = 0;
        int width = 0;
        int height = 0;
    };
    static constexpr int BLOOM_LEVELS = 6;
    // Final pass variants, by these bits.
    static constexpr int FINAL_BLOOM = 1;
    static constexpr int FINAL_CHROMATIC = 2;
    static constexpr int FINAL_HUE = 4;
    static constexpr int FINAL_SCALED = 8;
    static constexpr int FINAL_VARIANTS = 16;

    // What composing the finished image needs, kept for ReadPixels.
    struct Composition {
        PostProcessSettings post;
        bool ui = false; // the in-scene UI target holds this frame's UI
        int renderWidth = 0, renderHeight = 0;
        int width = 0, height = 0; // the window's drawable size
        bool drawn = false;
    };

    void Build();
    void ForgetObjects();
    bool BuildPrograms();
    void UploadAtlas(const SpriteAtlas& atlas);
    void UploadVertices();
    void EnsureTarget(Target& target, int width, int height, bool hdr);
    void DestroyTarget(Target& target);
    void DrawBloom(const RenderFrame& frame);
    void Compose(unsigned framebuffer);
    void DrawFinal(const PostProcessSettings& post);
    // The in-scene UI of the frame, or the transparent stand-in.
    unsigned UiTexture() const;
    void DrawUi(const GlProgram& program, uint32_t first, uint32_t count, int width, int height);

    bool _ready = false;
    bool _es = false;
    bool _hdrFormat = false;
    std::string _error;

    GlProgram _sprite;        // the world: plain and outlined
    GlProgram _spriteUi;      // in-scene UI: plain and text, in linear light
    GlProgram _spriteOverlay; // overlay UI: plain and text, in the final image's sRGB
    GlProgram _bloomBright;   // first downsample, with the threshold
    GlProgram _bloomDown;
    GlProgram _bloomUp;
    GlProgram _final[FINAL_VARIANTS];

    unsigned _atlasTexture = 0;
    uint32_t _atlasVersion = 0;
    bool _keepAtlasPixels = true;
    AtlasTexture _atlasUpload;

    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _emptyArray = 0; // full-screen passes make their triangle from gl_VertexID
    uint32_t _bufferVertices = 0;
    uint32_t _indexQuads = 0;
    WorldBatch _batch;

    Target _scene;
    Target _ui;
    unsigned _clearTexture = 0; // 1x1, transparent: stands in for the UI when a frame has none
    Target _bloomDownTargets[BLOOM_LEVELS];
    Target _bloomUpTargets[BLOOM_LEVELS];
    int _bloomLevels = 0;
    Target _output; // only for ReadPixels
    Composition _composition;
    // The window's drawable, where it differs from the world's: 0 until told.
    int _windowWidth = 0, _windowHeight = 0;

    RenderStats _stats;
};

} // namespace Engine

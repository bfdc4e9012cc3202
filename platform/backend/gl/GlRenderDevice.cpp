/*
 * Draws a frame in passes: the world into a linear-light scene target, the in-scene interface into
 * a target of its own, bloom from both, then Compose grades the result into a framebuffer and lays
 * the overlay interface on top. Draw uploads the atlas and the vertices first and records in
 * _composition what Compose needs, so ReadPixels can compose the same frame again into an image.
 * Targets are made on demand and remade when their size changes. Build sets up the fixed objects,
 * and ForgetObjects drops the handles when the context that owned them is gone.
 */
#include "platform/backend/gl/GlRenderDevice.h"

#include "platform/backend/gl/GlShaders.h"
#include "platform/host/Screen.h"
#include "platform/log/Log.h"
#include "platform/math/MathOps.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/time/RunTimings.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// A plain 2.2 power, so 0.5 becomes about 0.218. Negative input gives 0, where pow would give NaN.
float ToLinear(float c) { return c > 0.0f ? std::pow(c, 2.2f) : 0.0f; }


// Column-major 3x3 matrices for u_transform.
struct Matrix3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

Matrix3 WorldToClip(const CameraView& camera, float aspect) {
    // The lower bound keeps a zero or negative size from dividing by zero below.
    const float halfHeight = camera.orthographicSize > 1e-6f ? camera.orthographicSize : 1e-6f;
    const float halfWidth = halfHeight * aspect;
    const float radians = camera.angle * DEG_TO_RAD;
    const float c = std::cos(radians), s = std::sin(radians);
    // Rotate the world by the camera's negative angle about the camera, then scale.
    const float a = c / halfWidth, b = s / halfWidth, d = -s / halfHeight, e = c / halfHeight;
    Matrix3 result;
    result.m[0] = a;
    result.m[1] = d;
    result.m[3] = b;
    result.m[4] = e;
    // The translation is the camera's position put through the same rotation and scale, negated,
    // so the camera lands on clip (0, 0). With size 5, aspect 2, no angle and the camera at x 3, a
    // is 0.1 and this is -0.3: world x 13 comes out at 1, the right edge.
    result.m[6] = -(a * camera.position.x + b * camera.position.y);
    result.m[7] = -(d * camera.position.x + e * camera.position.y);
    return result;
}

// UI pixels: origin top left, y down.
Matrix3 PixelsToClip(int width, int height) {
    // For a width of 1920, x 0 goes to -1 and 1920 to 1; the negative y scale puts y 0 at 1, the
    // top.
    Matrix3 result;
    result.m[0] = 2.0f / static_cast<float>(width);
    result.m[4] = -2.0f / static_cast<float>(height);
    result.m[6] = -1.0f;
    result.m[7] = 1.0f;
    return result;
}

// Works on the texture bound to the active unit. GL's default minifying filter wants mipmaps, so a
// texture with one level would be incomplete without this; clamping keeps filters that reach past
// an edge from picking up the opposite one.
void SetLinearClamp() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

GlRenderDevice::GlRenderDevice() { Build(); }

void GlRenderDevice::RebuildAfterContextLoss() {
    ForgetObjects();
    Build();
}

// Zeroes handles without deleting them: the names belong to the lost context, and in the new one
// the same numbers could name other objects. The zeros also steer later calls: UploadAtlas sends
// the whole atlas again, UploadVertices refills the index buffer, EnsureTarget makes new targets,
// and ReadPixels returns false until the next Draw.
void GlRenderDevice::ForgetObjects() {
    _ready = false;
    _error.clear();
    for (GlProgram* program : {&_sprite, &_spriteUi, &_spriteOverlay, &_bloomBright, &_bloomDown, &_bloomUp})
        program->Abandon();
    for (GlProgram& program : _final) program.Abandon();
    _atlasTexture = 0;
    _atlasVersion = 0;
    _vertexArray = _vertexBuffer = _indexBuffer = _emptyArray = 0;
    _bufferVertices = 0;
    _indexQuads = 0;
    _scene = Target{};
    _ui = Target{};
    _output = Target{};
    for (Target& target : _bloomDownTargets) target = Target{};
    for (Target& target : _bloomUpTargets) target = Target{};
    _bloomLevels = 0;
    _composition.drawn = false;
}

void GlRenderDevice::Build() {
    _es = !epoxy_is_desktop_gl();
    const RunTimings::Phase building("gl_programs");
    // On failure _ready stays false, so Draw and ReadPixels return early and no other object is
    // made.
    if (!BuildPrograms()) {
        Log::Error(_error);
        return;
    }

    glGenVertexArrays(1, &_vertexArray);
    // The fullscreen passes read no attributes, but a core profile still refuses to draw without a
    // vertex array bound.
    glGenVertexArrays(1, &_emptyArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // Bound before the rest because the vertex array records the index buffer binding and, with
    // each attribute pointer, the vertex buffer bound at that moment. Drawing later needs only the
    // array.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(WorldVertex));
    const auto attribute = [stride](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // Each attribute reads its floats in a row from the named member on, so the members of
    // WorldVertex that follow x, u, regionU0 and mode have to stay next to them in this order.
    attribute(0, 2, offsetof(WorldVertex, x));
    attribute(1, 2, offsetof(WorldVertex, u));
    attribute(2, 4, offsetof(WorldVertex, color));
    attribute(3, 4, offsetof(WorldVertex, outline));
    attribute(4, 4, offsetof(WorldVertex, regionU0));
    attribute(5, 4, offsetof(WorldVertex, mode));
    glBindVertexArray(0);

    // One transparent texel, bound by UiTexture when a frame has no in-scene interface, so the
    // shaders sample nothing there instead of needing a variant without it.
    glGenTextures(1, &_clearTexture);
    glBindTexture(GL_TEXTURE_2D, _clearTexture);
    const uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    SetLinearClamp();

    // The scene keeps light above 1 for bloom where the driver can render to
    // half floats (desktop GL always; GLES and WebGL 2 with EXT_color_buffer_float).
    _hdrFormat = !_es || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
    // The driver's word is tested on a real 4x4 target: if the framebuffer is not complete, the
    // targets fall back to 8 bits.
    if (_hdrFormat) {
        Target probe;
        EnsureTarget(probe, 4, 4, true);
        glBindFramebuffer(GL_FRAMEBUFFER, probe.framebuffer);
        _hdrFormat = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DestroyTarget(probe);
    }
    Log::Info(_hdrFormat ? "Renderer: the scene renders into an RGBA16F HDR target."
                         : "Renderer: no float render targets here; the scene renders into RGBA8, so "
                           "bloom sees no light above white.");
    _ready = true;
}

// Needs the context still current. Handles at zero, never made or already forgotten, are passed
// over.
GlRenderDevice::~GlRenderDevice() {
    DestroyTarget(_scene);
    DestroyTarget(_ui);
    DestroyTarget(_output);
    if (_clearTexture != 0) glDeleteTextures(1, &_clearTexture);
    for (Target& target : _bloomDownTargets) DestroyTarget(target);
    for (Target& target : _bloomUpTargets) DestroyTarget(target);
    if (_atlasTexture != 0) glDeleteTextures(1, &_atlasTexture);
    if (_vertexBuffer != 0) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer != 0) glDeleteBuffers(1, &_indexBuffer);
    if (_vertexArray != 0) glDeleteVertexArrays(1, &_vertexArray);
    if (_emptyArray != 0) glDeleteVertexArrays(1, &_emptyArray);
}

bool GlRenderDevice::BuildPrograms() {
    using namespace GlShaders;
    // The chain stops at the first program that fails, so _error keeps that one's message.
    if (!_sprite.Build("sprite", SPRITE_VERTEX, SPRITE_FRAGMENT, _es, _error) ||
        !_spriteUi.Build("UI", SPRITE_VERTEX, SPRITE_FRAGMENT, _es, _error, "#define UI\n") ||
        !_spriteOverlay.Build("overlay UI", SPRITE_VERTEX, SPRITE_FRAGMENT, _es, _error,
                              "#define UI\n#define GAMMA_OUT\n") ||
        !_bloomBright.Build("bloom bright-pass", FULLSCREEN_VERTEX, BLOOM_DOWN_FRAGMENT, _es, _error,
                            "#define BRIGHT_PASS\n") ||
        !_bloomDown.Build("bloom downsample", FULLSCREEN_VERTEX, BLOOM_DOWN_FRAGMENT, _es, _error) ||
        !_bloomUp.Build("bloom upsample", FULLSCREEN_VERTEX, BLOOM_UP_FRAGMENT, _es, _error))
        return false;
    // The index is itself the set of FINAL_ bits, and DrawFinal puts the same bits together to
    // find its program. An effect added here has to be added there too.
    for (int variant = 0; variant < FINAL_VARIANTS; ++variant) {
        std::string defines;
        if ((variant & FINAL_BLOOM) != 0) defines += "#define BLOOM\n";
        if ((variant & FINAL_CHROMATIC) != 0) defines += "#define CHROMATIC\n";
        if ((variant & FINAL_HUE) != 0) defines += "#define HUE\n";
        if ((variant & FINAL_SCALED) != 0) defines += "#define SCALED\n";
        if (!_final[variant].Build("final", FULLSCREEN_VERTEX, FINAL_FRAGMENT, _es, _error, defines))
            return false;
    }
    return true;
}

void GlRenderDevice::EnsureTarget(Target& target, int width, int height, bool hdr) {
    // Only the size is compared, not hdr, so a target has to be asked for with the same format
    // each time. The targets here follow _hdrFormat, which is settled once per Build, except
    // _output, which is always 8-bit.
    if (target.texture != 0 && target.width == width && target.height == height) return;
    if (target.texture == 0) {
        glGenTextures(1, &target.texture);
        glGenFramebuffers(1, &target.framebuffer);
    }
    // A resize keeps the texture and framebuffer names and replaces the storage, so the old
    // contents are lost. The texture stays bound to the active unit afterwards, and framebuffer 0
    // is bound, so callers bind their own after this.
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, width, height, 0, GL_RGBA,
                 hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    SetLinearClamp();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.width = width;
    target.height = height;
}

void GlRenderDevice::DestroyTarget(Target& target) {
    if (target.framebuffer != 0) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture != 0) glDeleteTextures(1, &target.texture);
    // Back to zero handles, so a second call does nothing and EnsureTarget would start afresh.
    target = Target{};
}

void GlRenderDevice::UploadAtlas(const SpriteAtlas& atlas) {
    // A matching version means the texture already shows the atlas; most of the work below is
    // skipped on frames where nothing was painted.
    if (_atlasTexture != 0 && _atlasVersion == atlas.Version()) return;
    if (_atlasTexture == 0) {
        // Once the pixels are released below, a texture lost with its context cannot be filled
        // from this atlas, unless it holds pixels again.
        if (!atlas.HoldsPixels()) {
            Log::Error("The sprite atlas has let its pixels go and cannot be uploaded again.");
            return;
        }
        const RunTimings::Phase uploading("atlas_upload");
        glGenTextures(1, &_atlasTexture);
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        SetLinearClamp();
        // Replaces the filter SetLinearClamp has just set, so that shrunken sprites blend between
        // the smaller levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        _atlasUpload.UploadWhole(atlas.Pixels());
        if (!_keepAtlasPixels) atlas.ReleasePixels();
    } else {
        // Only what was painted since (a glyph shown for the first time, say).
        glBindTexture(GL_TEXTURE_2D, _atlasTexture);
        const Image& pixels = atlas.Pixels();
        for (const SpriteAtlas::Patch& patch : atlas.Changes()) {
            // A patch that carries its own pixels is read from their corner; one without is read
            // from the atlas at the patch's own position, which works only while the atlas still
            // holds its pixels.
            if (patch.pixels.width > 0)
                _atlasUpload.UploadRect(patch.x, patch.y, patch.width, patch.height, patch.pixels, 0, 0);
            else if (pixels.width > 0)
                _atlasUpload.UploadRect(patch.x, patch.y, patch.width, patch.height, pixels, patch.x, patch.y);
        }
    }
    // The whole upload already contained any pending changes, so they are dropped on both paths;
    // kept, they would be uploaded again at the next version.
    atlas.ForgetChanges();
    _atlasVersion = atlas.Version();
}

void GlRenderDevice::UploadVertices() {
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Sized by capacity rather than by this frame's count, so the buffer's size changes only when
    // the batch's capacity does.
    const GLsizeiptr capacityBytes = static_cast<GLsizeiptr>(_batch.Capacity()) * sizeof(WorldVertex);
    // Orphan last frame's storage so the driver never waits for the GPU to finish with it.
    glBufferData(GL_ARRAY_BUFFER, capacityBytes, nullptr, GL_STREAM_DRAW);
    _bufferVertices = _batch.Capacity();
    if (_batch.VertexCount() > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(_batch.VertexCount()) * sizeof(WorldVertex),
                        _batch.Vertices());

    const uint32_t quads = _batch.Capacity() / 4u;
    if (quads > _indexQuads) {
        // Only when the largest frame so far grows: the quad pattern 0 1 2, 2 1 3.
        std::vector<uint32_t> indices(static_cast<size_t>(quads) * 6u);
        for (uint32_t q = 0; q < quads; ++q) {
            const uint32_t base = q * 4u;
            // Four corners become two triangles sharing an edge: quad 1 gets 4 5 6 and 6 5 7.
            uint32_t* quad = &indices[static_cast<size_t>(q) * 6u];
            quad[0] = base;
            quad[1] = base + 1;
            quad[2] = base + 2;
            quad[3] = base + 2;
            quad[4] = base + 1;
            quad[5] = base + 3;
        }
        // The index buffer binding belongs to the vertex array, so the array has to be bound for
        // the data to reach _indexBuffer.
        glBindVertexArray(_vertexArray);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        _indexQuads = quads;
    }
}

void GlRenderDevice::Draw(const RenderFrame& frame, const SpriteAtlas& atlas, const Screen& screen) {
    _stats = RenderStats{};
    const auto spriteCount = static_cast<uint32_t>(frame.sprites.size());
    _stats.particles = frame.particleCount;
    // The min keeps the unsigned subtraction from wrapping: with 10 sprites and a count of 12 this
    // gives 0.
    _stats.sprites = spriteCount - std::min(spriteCount, frame.particleCount);
    const int drawableWidth = screen.drawableWidth, drawableHeight = screen.drawableHeight;
    // With no drawable area the counts above are still reported, and _composition keeps the last
    // frame drawn.
    if (!_ready || drawableWidth <= 0 || drawableHeight <= 0) return;

    // Render size: a given height (or width) keeps the window's aspect for the other side.
    const float windowAspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    int width = frame.renderWidth, height = frame.renderHeight;
    if (width <= 0 && height <= 0) {
        width = drawableWidth;
        height = drawableHeight;
    } else if (width <= 0) {
        // Height 720 in a 1920x1080 window gives width 1280. The lower bound of 1 keeps a very
        // narrow window from asking for an empty target.
        width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * windowAspect)));
    } else if (height <= 0) {
        height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / windowAspect)));
    }

    UploadAtlas(atlas);
    // The orthographic size is half the view's height: size 5 drawn 1000 pixels high makes a pixel
    // 0.01 units.
    const float unitsPerPixel =
        2.0f * std::max(frame.camera.orthographicSize, 1e-6f) / static_cast<float>(height);
    _batch.Build(frame, atlas, unitsPerPixel);
    UploadVertices();
    EnsureTarget(_scene, width, height, _hdrFormat);
    // Made before the atlas is bound: making a target binds its texture.
    _composition.ui = _batch.InSceneCount() > 0;
    // The interface keeps the window's own resolution when the world is drawn smaller.
    if (_composition.ui) EnsureTarget(_ui, drawableWidth, drawableHeight, _hdrFormat);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer);
    glViewport(0, 0, width, height);
    const Color& background = frame.camera.background;
    // The scene target holds linear light, so the background is converted before it is written.
    glClearColor(ToLinear(background.r), ToLinear(background.g), ToLinear(background.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_BLEND);
    // The atlas is premultiplied, so the source is added at full strength and only what lies
    // behind is scaled by the remaining alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    glBindVertexArray(_vertexArray);
    if (_batch.WorldQuads() > 0) {
        glUseProgram(_sprite.Id());
        glUniform1i(_sprite.Uniform("u_atlas"), 0);
        glUniform2f(_sprite.Uniform("u_texel"), 1.0f / static_cast<float>(SpriteAtlas::SIZE),
                    1.0f / static_cast<float>(SpriteAtlas::SIZE));
        const Matrix3 world =
            WorldToClip(frame.camera, static_cast<float>(width) / static_cast<float>(height));
        glUniformMatrix3fv(_sprite.Uniform("u_transform"), 1, GL_FALSE, world.m);
        // The null pointer is offset 0 in the index buffer: the world's quads come first in the
        // batch, six indices each.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batch.WorldQuads() * 6u), GL_UNSIGNED_INT,
                       nullptr);
        ++_stats.drawCalls;
    }
    if (_composition.ui) {
        glBindFramebuffer(GL_FRAMEBUFFER, _ui.framebuffer);
        glViewport(0, 0, drawableWidth, drawableHeight);
        // Cleared to transparent, so that the interface's alpha builds up here and the scene can
        // show through wherever nothing is drawn.
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Positions are in render pixels while the viewport is the full drawable: drawn at
        // 1280x720 in a 1920x1080 window, x 1280 still reaches the right edge, only with more
        // pixels under it.
        DrawUi(_spriteUi, _batch.InSceneFirst(), _batch.InSceneCount(), width, height);
    }
    glDisable(GL_BLEND);

    // Comes after the interface pass because the bright pass samples the interface too.
    DrawBloom(frame);

    // Everything Compose needs besides the batch and the targets is copied here, so it can run
    // again without the RenderFrame.
    _composition.post = frame.post;
    _composition.renderWidth = width;
    _composition.renderHeight = height;
    _composition.width = drawableWidth;
    _composition.height = drawableHeight;
    _composition.drawn = true;
    Compose(0);
}

void GlRenderDevice::SetWindowDrawable(int width, int height) {
    _windowWidth = width;
    _windowHeight = height;
}

void GlRenderDevice::Compose(unsigned framebuffer) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Only the window itself can differ from the drawn size; another framebuffer is filled at the
    // composition's size. A window size of zero or less counts as not given.
    const bool otherWindow = framebuffer == 0 && _windowWidth > 0 && _windowHeight > 0 &&
                             (_windowWidth != _composition.width || _windowHeight != _composition.height);
    if (otherWindow) {
        // The world's frame whole, as large as the window holds it, black around it.
        glViewport(0, 0, _windowWidth, _windowHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The smaller ratio makes both sides fit: 1920x1080 in a 1280x1024 window scales by 2/3 to
        // 1280x720, placed 152 pixels from the bottom, which leaves 152 above. The clear comes
        // first and ignores the viewport, so it blackens the bars as well.
        const float scale =
            std::min(static_cast<float>(_windowWidth) / static_cast<float>(_composition.width),
                     static_cast<float>(_windowHeight) / static_cast<float>(_composition.height));
        const int width =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(_composition.width) * scale)));
        const int height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(_composition.height) * scale)));
        glViewport((_windowWidth - width) / 2, (_windowHeight - height) / 2, width, height);
    } else {
        glViewport(0, 0, _composition.width, _composition.height);
    }
    // Runs with blending off and overwrites its whole viewport; the overlay is blended on
    // afterwards and so escapes bloom and grading.
    DrawFinal(_composition.post);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // DrawFinal leaves the scene's texture on unit 0, so the atlas has to be bound again for the
    // overlay.
    glBindTexture(GL_TEXTURE_2D, _atlasTexture);
    DrawUi(_spriteOverlay, _batch.OverlayFirst(), _batch.OverlayCount(), _composition.renderWidth,
           _composition.renderHeight);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Here first and count are vertices, drawn without the index buffer, unlike the world's quads. The
// caller sets the framebuffer, viewport, blending and atlas binding beforehand.
void GlRenderDevice::DrawUi(const GlProgram& program, uint32_t first, uint32_t count, int width, int height) {
    if (count == 0) return;
    glBindVertexArray(_vertexArray);
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("u_atlas"), 0);
    const Matrix3 pixels = PixelsToClip(width, height);
    glUniformMatrix3fv(program.Uniform("u_transform"), 1, GL_FALSE, pixels.m);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++_stats.drawCalls;
}

void GlRenderDevice::DrawBloom(const RenderFrame& frame) {
    // Reset before the early returns, since DrawFinal takes a zero here to mean that there is no
    // bloom.
    _bloomLevels = 0;
    const PostProcessSettings& post = frame.post;
    if (!post.bloom || post.bloomIntensity <= 0.0f) return;
    int width = _scene.width / 2, height = _scene.height / 2;
    // Each level halves the one before, starting at half the scene: 1920x1080 gives 960x540, then
    // 480x270, until the level limit or a side under 2 pixels. A scene less than 4 pixels on a
    // side gets no bloom.
    while (_bloomLevels < BLOOM_LEVELS && width >= 2 && height >= 2) {
        EnsureTarget(_bloomDownTargets[_bloomLevels], width, height, _hdrFormat);
        EnsureTarget(_bloomUpTargets[_bloomLevels], width, height, _hdrFormat);
        ++_bloomLevels;
        width /= 2;
        height /= 2;
    }
    if (_bloomLevels == 0) return;

    glBindVertexArray(_emptyArray);
    glActiveTexture(GL_TEXTURE0);
    const float threshold = ToLinear(std::max(post.bloomThreshold, 0.0f));
    const Target* source = &_scene;
    for (int level = 0; level < _bloomLevels; ++level) {
        const GlProgram& program = level == 0 ? _bloomBright : _bloomDown;
        // Levels 0 and 1 are where the program changes. From level 2 on _bloomDown is still in use
        // with its uniforms set, so only the texel size and the textures change.
        if (level <= 1) {
            glUseProgram(program.Id());
            glUniform1i(program.Uniform("u_source"), 0);
            glUniform3f(program.Uniform("u_threshold"), threshold, threshold * 0.5f, 64.0f);
        }
        if (level == 0) {
            // The interface goes on unit 1 for the bright pass; unit 0 is made active again
            // because the source is bound there below.
            glUniform1i(program.Uniform("u_ui"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, UiTexture());
            glActiveTexture(GL_TEXTURE0);
        }
        const Target& target = _bloomDownTargets[level];
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glBindTexture(GL_TEXTURE_2D, source->texture);
        // The texel size is the source's, not the target's, because the shader steps through the
        // texture it reads.
        glUniform2f(program.Uniform("u_texel"), 1.0f / static_cast<float>(source->width),
                    1.0f / static_cast<float>(source->height));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
        source = &target;
    }

    glUseProgram(_bloomUp.Id());
    glUniform1i(_bloomUp.Uniform("u_low"), 0);
    glUniform1i(_bloomUp.Uniform("u_high"), 1);
    // Keeps the mix off both ends: 0 gives 0.05, 0.5 gives 0.5 and 1 gives 0.95.
    const float scatter = 0.05f + 0.9f * std::clamp(post.bloomScatter, 0.0f, 1.0f);
    glUniform1f(_bloomUp.Uniform("u_scatter"), scatter);
    const int upTexelAt = _bloomUp.Uniform("u_texel");
    const Target* low = &_bloomDownTargets[_bloomLevels - 1];
    // Works back up from the smallest level, each step joining the level's own downsample with the
    // result so far. With three levels, up 1 is made from down 1 and down 2, then up 0 from down 0
    // and up 1. Separate up targets are needed because a pass must not sample the texture it is
    // writing.
    for (int level = _bloomLevels - 2; level >= 0; --level) {
        const Target& target = _bloomUpTargets[level];
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _bloomDownTargets[level].texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, low->texture);
        glUniform2f(upTexelAt, 1.0f / static_cast<float>(low->width), 1.0f / static_cast<float>(low->height));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_stats.drawCalls;
        low = &target;
    }
}

void GlRenderDevice::DrawFinal(const PostProcessSettings& post) {
    const bool bloomOn = _bloomLevels > 0;
    const bool grade = post.colorAdjustments;
    const float chromatic =
        post.chromaticAberration ? std::clamp(post.chromaticIntensity, 0.0f, 1.0f) * 0.05f : 0.0f;
    // Degrees become turns, so 90 gives 0.25, and the range is -0.5 to 0.5.
    const float hue = grade ? std::clamp(post.hueShift, -180.0f, 180.0f) / 360.0f : 0.0f;
    const bool scaled = _scene.width != _composition.width || _scene.height != _composition.height;
    // Picks the program by what would show: an effect switched on but with no strength, such as a
    // hue shift of 0, uses the variant without it.
    const int variant = (bloomOn ? FINAL_BLOOM : 0) | (chromatic > 0.0f ? FINAL_CHROMATIC : 0) |
                        (hue != 0.0f ? FINAL_HUE : 0) | (scaled ? FINAL_SCALED : 0);
    const GlProgram& program = _final[variant];

    glBindVertexArray(_emptyArray);
    glUseProgram(program.Id());
    glUniform1i(program.Uniform("u_scene"), 0);
    glUniform1i(program.Uniform("u_bloom"), 1);
    glUniform1i(program.Uniform("u_ui"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, UiTexture());
    glActiveTexture(GL_TEXTURE1);
    // With one level the upward loop never ran, so the result is still in the first down target.
    const Target& bloom = _bloomLevels > 1 ? _bloomUpTargets[0] : _bloomDownTargets[0];
    // Without bloom the scene takes unit 1, so the sampler has a valid texture, and the zero
    // intensity below makes the tint black.
    glBindTexture(GL_TEXTURE_2D, bloomOn ? bloom.texture : _scene.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _scene.texture);

    const float intensity = bloomOn ? post.bloomIntensity : 0.0f;
    glUniform3f(program.Uniform("u_bloomTint"), ToLinear(post.bloomTint.r) * intensity,
                ToLinear(post.bloomTint.g) * intensity, ToLinear(post.bloomTint.b) * intensity);
    // Exposure counts in stops: 1 doubles the light and -1 halves it.
    const float exposure = grade ? std::exp2(post.postExposure) : 1.0f;
    glUniform1f(program.Uniform("u_exposure"), exposure);
    // The interface darkens with the scene but never brightens: at exposure +1 the scene gets 2
    // and the interface 1, at -1 both get 0.5.
    glUniform1f(program.Uniform("u_uiExposure"), std::min(exposure, 1.0f));
    // Percent to a factor: -100 gives 0, 25 gives 1.25 and 100 gives 2, while 1 is the neutral
    // value used without grading. Saturation below is mapped the same way.
    glUniform1f(program.Uniform("u_contrast"),
                grade ? 1.0f + std::clamp(post.contrast, -100.0f, 100.0f) / 100.0f : 1.0f);
    glUniform3f(program.Uniform("u_filter"), grade ? ToLinear(post.colorFilter.r) : 1.0f,
                grade ? ToLinear(post.colorFilter.g) : 1.0f, grade ? ToLinear(post.colorFilter.b) : 1.0f);
    glUniform1f(program.Uniform("u_hue"), hue);
    glUniform1f(program.Uniform("u_saturation"),
                grade ? 1.0f + std::clamp(post.saturation, -100.0f, 100.0f) / 100.0f : 1.0f);
    glUniform1f(program.Uniform("u_chromatic"), chromatic);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
}

unsigned GlRenderDevice::UiTexture() const { return _composition.ui ? _ui.texture : _clearTexture; }

// Blocks until the GPU has carried out every command given so far.
void GlRenderDevice::Finish() const { glFinish(); }

bool GlRenderDevice::ReadPixels(Image& out) {
    if (!_ready || !_composition.drawn) return false;
    EnsureTarget(_output, _composition.width, _composition.height, false);
    // Compose counts its draw calls, so the frame's figures are put aside and restored; reading an
    // image does not change them.
    const RenderStats stats = _stats;
    // A framebuffer other than 0 skips the fitting to the window, so the image has the
    // composition's own size and no black bars.
    Compose(_output.framebuffer);
    _stats = stats;
    out.width = _output.width;
    out.height = _output.height;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows run bottom to top.
    const size_t row = static_cast<size_t>(out.width) * 4u;
    // Swaps rows from both ends towards the middle: with height 5, 0 with 4 and 1 with 3, while
    // row 2 stays where it is.
    for (int y = 0; y < out.height / 2; ++y)
        std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         out.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         out.pixels.begin() + static_cast<std::ptrdiff_t>((out.height - 1 - y) * row));
    return true;
}

} // namespace Engine

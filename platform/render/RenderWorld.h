#pragma once

#include "platform/events/Event.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

struct Screen;
class Runtime;
class Renderer;
class VirtualCamera;
class PostProcessVolume;

// The render state of one world: the renderers, virtual cameras and
// post-processing volumes that are live in it, and the render resolution.
// Members join when enabled and leave when disabled, in O(1); the lists keep
// the order members joined (a leaver leaves a hole, closed up by the next
// Compact), which is the order items with equal sort orders are drawn in.
// The lists are reserved up front, so pooled objects coming and going in play
// never touch the heap.
class RenderWorld {
public:
    static constexpr size_t RESERVED_RENDERERS = 8192;

    // The render state of `world`, made on first use and kept while the world lives.
    static RenderWorld& Of(Runtime& world);

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(PostProcessVolume& volume);
    void Remove(PostProcessVolume& volume);

    // Closes the holes left by renderers that left, keeping the order of the rest.
    void Compact();
    // The listed renderers in joining order; entries may be null until Compact.
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    int RendererCount() const { return _liveRenderers; }

    // The camera the main camera follows: the live virtual camera with the
    // highest priority (the one enabled first among equals), or none.
    VirtualCamera* LiveCamera() const;
    // The first live volume, or none. Post-processing is global: one volume wins.
    PostProcessVolume* LiveVolume() const;

    // Height in pixels of the target the scene renders into; the width follows
    // the window's aspect. 0 renders at the window's drawable size.
    int RenderHeight() const { return _renderHeight; }
    void SetRenderHeight(int height) { _renderHeight = height < 0 ? 0 : height; }
    struct TargetSize {
        int width = 0;
        int height = 0;
    };
    // The target's size in pixels on `screen`; 0 x 0 renders at the drawable size.
    TargetSize RenderTargetSize(const Screen& screen) const;

    // Whether anyone looks at this world's frames (true unless told). A headless
    // run shows none: a renderer whose motion is only for the eye and costs
    // work (the floor's spring grid) may then hold still; the frames are
    // prepared all the same.
    bool FramesAreSeen() const { return _framesAreSeen; }
    void SetFramesAreSeen(bool seen) { _framesAreSeen = seen; }

    // Raised while a frame is prepared, after the world's items: the UI layer
    // fills frame.uiInScene and frame.uiOverlay here (both are empty by then).
    Event<RenderFrame&> DrawingUi;

    RenderWorld();

private:
    std::vector<Renderer*> _renderers;
    std::vector<VirtualCamera*> _cameras;
    std::vector<PostProcessVolume*> _volumes;
    // Where Compact starts: the renderers before it have no hole between them.
    static constexpr size_t NO_HOLE = SIZE_MAX;
    size_t _firstHole = NO_HOLE;
    int _liveRenderers = 0;
    int _renderHeight = 0;
    bool _framesAreSeen = true;
};

} // namespace Engine

/*
 * Holds the render lists of each world and picks from them what a frame needs. Of looks a world up
 * in one table shared by the whole program, or makes its state and ties the state's release to the
 * world's FrameEnded event. A renderer stores its own index in the list, so leaving only nulls a
 * slot, and Compact later slides the others down and rewrites their indices.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine {

namespace {

struct Entry {
    Runtime* world;
    RenderWorld* render;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Lives as long as the world's FrameEnded event holds it, which is as long as
// the world: when the world goes, its render state goes with it.
struct Lifetime {
    Runtime* world;
    RenderWorld* render;
    ~Lifetime() {
        // The entry goes before the state, so a later world at the same address gets a new state,
        // not this deleted one.
        std::erase_if(Entries(), [this](const Entry& e) { return e.world == world; });
        delete render;
    }
};

// Erasing in place, not swapping with the last, keeps joining order, which LiveCamera's ties and
// LiveVolume rely on.
template <typename T> void EraseValue(std::vector<T*>& list, T* value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

} // namespace

RenderWorld::RenderWorld() {
    _renderers.reserve(RESERVED_RENDERERS);
    _cameras.reserve(32);
    _volumes.reserve(32);
}

RenderWorld& RenderWorld::Of(Runtime& world) {
    for (const Entry& e : Entries())
        if (e.world == &world) return *e.render;
    auto* render = new RenderWorld();
    Entries().push_back({&world, render});
    std::shared_ptr<Lifetime> lifetime(new Lifetime{&world, render});
    // The handler does nothing when called; copies of it share one Lifetime, so the state is
    // deleted once, with the last copy.
    world.FrameEnded.Subscribe([lifetime](float) {}, render);
    return *render;
}

void RenderWorld::Add(Renderer& renderer) {
    if (renderer._listIndex >= 0) return;
    renderer._listIndex = static_cast<int>(_renderers.size());
    _renderers.push_back(&renderer);
    ++_liveRenderers;
}

void RenderWorld::Remove(Renderer& renderer) {
    const int index = renderer._listIndex;
    // An index may belong to another world's list, so the slot must hold this very renderer.
    if (index < 0 || static_cast<size_t>(index) >= _renderers.size() ||
        _renderers[static_cast<size_t>(index)] != &renderer)
        return;
    _renderers[static_cast<size_t>(index)] = nullptr;
    renderer._listIndex = -1;
    --_liveRenderers;
    _firstHole = std::min(_firstHole, static_cast<size_t>(index));
    // A trailing hole closes at once, so a renderer switched on and off in a
    // loop between frames does not grow the list.
    while (!_renderers.empty() && _renderers.back() == nullptr) _renderers.pop_back();
    // The pops may have taken the first hole too: with A, B, C, removing B sets it to 1, then
    // removing C leaves only A and no hole.
    if (_firstHole >= _renderers.size()) _firstHole = NO_HOLE;
}

void RenderWorld::Compact() {
    if (_firstHole == NO_HOLE) return;
    // For A, null, C, D the first hole is 1: C moves to 1, D to 2, and the size becomes 3.
    size_t kept = _firstHole;
    for (size_t i = _firstHole; i < _renderers.size(); ++i) {
        Renderer* renderer = _renderers[i];
        if (!renderer) continue;
        renderer->_listIndex = static_cast<int>(kept);
        _renderers[kept++] = renderer;
    }
    _renderers.resize(kept);
    _firstHole = NO_HOLE;
}

void RenderWorld::Add(VirtualCamera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void RenderWorld::Remove(VirtualCamera& camera) { EraseValue(_cameras, &camera); }

void RenderWorld::Add(PostProcessVolume& volume) {
    if (std::find(_volumes.begin(), _volumes.end(), &volume) == _volumes.end()) _volumes.push_back(&volume);
}

void RenderWorld::Remove(PostProcessVolume& volume) { EraseValue(_volumes, &volume); }

VirtualCamera* RenderWorld::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : _cameras)
        if (!best || camera->Priority() > best->Priority()) best = camera;
    return best;
}

PostProcessVolume* RenderWorld::LiveVolume() const { return _volumes.empty() ? nullptr : _volumes.front(); }

RenderWorld::TargetSize RenderWorld::RenderTargetSize(const Screen& screen) const {
    if (_renderHeight <= 0 || screen.drawableHeight <= 0) return {};
    // Multiplies as double to keep the fraction: height 720 on a 1366 x 768 drawable gives
    // 1280.625, rounded to 1281.
    const double width = static_cast<double>(_renderHeight) * screen.drawableWidth / screen.drawableHeight;
    return {std::max(1, static_cast<int>(std::lround(width))), _renderHeight};
}

} // namespace Engine

#include "platform/render/RenderFramePreparer.h"

#include "platform/render/Camera.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Sort order in the high half (flipped sign bit, so negative orders come first)
// and the item's index in the low half: sorting the keys is a stable sort.
uint64_t SortKey(int sortOrder, size_t index) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(sortOrder) ^ 0x80000000u) << 32) |
           static_cast<uint32_t>(index);
}

template <typename Item> bool IsSorted(const std::vector<Item>& items) {
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].sortOrder < items[i - 1].sortOrder) return false;
    return true;
}

// Reorders `items` by sort order, ties in their current order, through `keys`
// and `scratch` (kept by the caller between frames, so their memory is reused).
template <typename Item>
void SortByKeys(std::vector<Item>& items, std::vector<uint64_t>& keys, std::vector<Item>& scratch) {
    keys.clear();
    if (keys.capacity() < items.size()) keys.reserve(items.capacity());
    for (size_t i = 0; i < items.size(); ++i) keys.push_back(SortKey(items[i].sortOrder, i));
    std::sort(keys.begin(), keys.end());
    scratch.clear();
    if (scratch.capacity() < items.capacity()) scratch.reserve(items.capacity());
    for (const uint64_t key : keys) scratch.push_back(items[static_cast<size_t>(key & 0xffffffffu)]);
    items.swap(scratch);
}

// The same order as SortByKeys when the orders span at most `counts.size()`
// values (a game's layers do): items are counted per order, then each is put
// straight where its order's run begins.
template <typename Item>
bool SortByCounting(std::vector<Item>& items, std::vector<uint32_t>& counts, std::vector<Item>& scratch) {
    if (items.empty()) return true;
    int lowest = items[0].sortOrder, highest = lowest;
    for (const Item& item : items) {
        lowest = std::min(lowest, item.sortOrder);
        highest = std::max(highest, item.sortOrder);
    }
    const int64_t range = static_cast<int64_t>(highest) - lowest + 1;
    if (range > static_cast<int64_t>(counts.size())) return false;
    const size_t orders = static_cast<size_t>(range);
    std::fill_n(counts.begin(), orders, 0u);
    for (const Item& item : items) ++counts[static_cast<size_t>(item.sortOrder - lowest)];
    uint32_t start = 0;
    for (size_t i = 0; i < orders; ++i) start += std::exchange(counts[i], start);
    if (scratch.capacity() < items.capacity()) scratch.reserve(items.capacity());
    scratch.resize(items.size());
    for (const Item& item : items) scratch[counts[static_cast<size_t>(item.sortOrder - lowest)]++] = item;
    items.swap(scratch);
    return true;
}

template <typename Item>
void StableSortByOrder(std::vector<Item>& items, std::vector<uint64_t>& keys, std::vector<uint32_t>& counts,
                       std::vector<Item>& scratch) {
    if (IsSorted(items)) return;
    if (!SortByCounting(items, counts, scratch)) SortByKeys(items, keys, scratch);
}

} // namespace

RenderFramePreparer::RenderFramePreparer() {
    const RenderFrame sizes; // the frame's own reservations
    _keys.reserve(std::max(sizes.sprites.capacity(), sizes.strips.capacity()));
    _spriteScratch.reserve(sizes.sprites.capacity());
    _stripScratch.reserve(sizes.strips.capacity());
    _orderCounts.resize(COUNTED_ORDERS);
}

void RenderFramePreparer::Prepare(Runtime& world, RenderFrame& frame) {
    frame.Clear();
    RenderWorld& render = RenderWorld::Of(world);

    // Camera: the main camera follows the live virtual camera; the picture also
    // carries the virtual camera's shake, the main camera's transform does not.
    Camera* main = Camera::Main();
    if (main && &main->World() != &world) main = nullptr;
    VirtualCamera* virtualCamera = render.LiveCamera();
    CameraView& view = frame.camera;
    view = CameraView{};
    if (main) {
        if (virtualCamera) {
            Transform& t = main->GetTransform();
            t.SetPosition(virtualCamera->Position());
            t.SetAngle(virtualCamera->Angle());
        }
        view.position = main->GetTransform().Position();
        view.angle = main->GetTransform().Angle();
        view.orthographicSize = main->ViewHalfHeight();
        view.background = main->BackgroundColor();
    } else if (virtualCamera) {
        view.position = virtualCamera->Position();
        view.angle = virtualCamera->Angle();
    }
    if (virtualCamera) {
        view.position += virtualCamera->Noise().Offset();
        view.angle += virtualCamera->Noise().AngleOffset();
    }

    if (const PostProcessVolume* volume = render.LiveVolume())
        volume->Fill(frame.post);
    else
        frame.post = PostProcessSettings{};

    const RenderWorld::TargetSize target = render.RenderTargetSize(world.GetScreen());
    frame.renderWidth = target.width;
    frame.renderHeight = target.height;

    render.Compact();
    const std::vector<Renderer*>& renderers = render.Renderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        if (renderer && renderer->IsActiveAndEnabled() && renderer->HasItems())
            renderer->Draw(frame, renderer->DrawingPose());
    }
    StableSortByOrder(frame.sprites, _keys, _orderCounts, _spriteScratch);
    StableSortByOrder(frame.strips, _keys, _orderCounts, _stripScratch);

    render.DrawingUi.Raise(frame);
}

} // namespace Engine

/*
 * Puts a canvas on a screen of a chosen size and drives it one frame at a time. Elements are
 * placed in canvas units; input goes into the world's event queue, which is cleared after the
 * frame so that no event is seen twice. Drawing is a separate step that emits the UI into a render
 * frame kept by the fixture. The free functions build single input events and set just the fields
 * that their kind needs.
 */
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace Testing {

// A headless world with a chosen screen and a canvas, with helpers to add
// elements and to feed one frame of input events.
struct UiWorld : TestWorld {
    // Belongs to the "Canvas" scene object; elements given no parent are placed under it.
    Engine::Canvas* canvas = nullptr;

    explicit UiWorld(int width = 1920, int height = 1080, float pixelScale = 1.0f) {
        SetScreen(width, height, pixelScale);
        Engine::SceneObject* root = Create("Canvas");
        canvas = root->AddComponent<Engine::Canvas>();
        // Fixes the unit that tests place elements in: on a 1280x720 screen one unit is 2/3 of a
        // pixel.
        canvas->SetReferenceResolution({1920.0f, 1080.0f});
    }

    // Keeps the window size and the drawable size apart, as on a high-density display. The product
    // is truncated: a width of 333 at scale 1.5 gives 499 drawable pixels.
    void SetScreen(int width, int height, float pixelScale = 1.0f) {
        Engine::Screen& screen = world.GetScreen();
        screen.width = width;
        screen.height = height;
        screen.drawableWidth = static_cast<int>(static_cast<float>(width) * pixelScale);
        screen.drawableHeight = static_cast<int>(static_cast<float>(height) * pixelScale);
    }

    Engine::UiSystem& Ui() { return Engine::UiSystem::Of(world); }

    // An element under `parent` (the canvas when null) pinned at `anchor`, centred there, of `size`.
    Engine::RectLayout* Element(const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                                Engine::Transform* parent = nullptr, Engine::Vector2 offset = {}) {
        Engine::SceneObject* object = Create(name, parent ? parent : &canvas->GetTransform());
        auto* layout = object->AddComponent<Engine::RectLayout>();
        // Both anchors are the same point, so the element does not stretch with its parent and the
        // size delta is its whole size.
        layout->SetAnchors(anchor, anchor);
        layout->SetSizeDelta(size);
        layout->SetAnchoredPosition(offset);
        return layout;
    }

    // Runs one frame with `events` as its input.
    void Frame(std::initializer_list<Engine::InputEvent> events = {}) {
        for (const Engine::InputEvent& e : events) world.Input().events.Push(e);
        RunFrames(1);
        world.Input().events.Clear();
    }

    // Runs no frame, so it shows the UI as the last frame left it. The returned reference is to
    // the shared `frame`, which the next call clears and refills.
    Engine::RenderFrame& Draw() {
        frame.Clear();
        Ui().Emit(frame);
        return frame;
    }

    Engine::RenderFrame frame;
};

inline Engine::InputEvent Pointer(Engine::InputEventType type, float x, float y, uint8_t button = 1) {
    Engine::InputEvent e;
    e.type = type;
    e.position = {x, y};
    e.button = button;
    return e;
}

// `finger` ties the events of one contact together, so a press and its release need the same
// value.
inline Engine::InputEvent Touch(Engine::InputEventType type, int64_t finger, float x, float y) {
    Engine::InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = {x, y};
    return e;
}

// `repeat` stands for a key that is held down rather than newly pressed.
inline Engine::InputEvent KeyDown(Engine::Key key, bool repeat = false) {
    Engine::InputEvent e;
    e.type = Engine::InputEventType::KeyDown;
    e.key = key;
    e.repeat = repeat;
    return e;
}

inline Engine::InputEvent PadDown(Engine::PadButton button) {
    Engine::InputEvent e;
    e.type = Engine::InputEventType::PadButtonDown;
    e.padButton = button;
    return e;
}

inline Engine::InputEvent PadAxis(Engine::PadAxis axis, float value) {
    Engine::InputEvent e;
    e.type = Engine::InputEventType::PadAxisMoved;
    e.padAxis = axis;
    e.value = value;
    return e;
}

} // namespace Testing

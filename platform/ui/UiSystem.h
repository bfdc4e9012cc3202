#pragma once

// One per world, on an object of its own that survives scene loads, made when
// the first canvas is enabled. At the end of every frame (after the late
// updates) it lays out what changed and answers this frame's pointer, touch,
// key and gamepad events. While the render frame is prepared (RenderWorld's
// DrawingUi) it appends every canvas's triangles in sort order, each canvas in
// tree order. Walking the trees allocates nothing once the lists
// below have grown to the UI's size.

#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Runtime;
class SceneObject;
class UiPainter;

class UiSystem : public Component {
public:
    UiSystem();
    ~UiSystem() override;

    // The world's UI system, made on first use.
    static UiSystem& Of(Runtime& world);

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

    // Lays out and handles this frame's input events. Runs by itself at the end of each frame.
    void Process();
    // Appends the canvases' triangles to frame.uiOverlay and frame.uiInScene
    // (called by the frame preparer through RenderWorld::DrawingUi).
    void Emit(RenderFrame& frame);

    UiNavigation& Navigation() { return _navigation; }
    // Size in pixels of the target in-scene canvases draw into: the world's
    // render size on its screen, or the window's drawable size.
    Vector2 SceneTargetSize() const;
    // Whether a screen point lies on a UI element that takes the pointer (as of the last Process).
    bool IsPointerOverUi(Vector2 screenPoint) const;
    Button* Hovered() const { return _hovered.Get(); }

    void OnDestroy() override;

private:
    enum class Pass : uint8_t {
        Collect, // lay out, gather hit targets and buttons
        Draw,
    };
    struct VisitState {
        int canvas = 0;
        const Canvas* canvasOf = nullptr;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocks = true;
        Button* button = nullptr;
    };
    struct HitTarget {
        int canvas = 0;
        UiRect rect;
        Button* button = nullptr; // null: blocks without a button
    };
    struct Selectable {
        Button* button = nullptr;
        bool interactable = true;
    };
    struct Finger {
        int64_t id = 0;
        Ref<Button> pressed;
        bool down = false;
    };
    static constexpr int MAX_FINGERS = 10;

    void SortCanvases();
    void Collect();
    void Visit(SceneObject& object, const UiRect& parentRect, VisitState state, bool root, Pass pass,
               UiPainter* painter);
    static bool IsHidden(const VisitState& state);
    static void SwitchOffButtonsBelow(SceneObject& object);
    // Switches off the buttons below a hidden part, unless the last collection
    // found it hidden already and no button has been switched on since: its
    // buttons learnt then that they cannot be pressed.
    void SwitchOffHiddenPart(SceneObject& object);
    void Handle(const InputEvent& event);
    void PointerAt(Vector2 screenPoint);
    const HitTarget* HitAt(Vector2 screenPoint) const;
    Button* ButtonAt(Vector2 screenPoint) const;
    void Click(Button* button);
    void FocusOn(Button* button);
    void MoveFocus(Vector2 direction);
    // Sideways on a button that steps a value steps it; otherwise the focus moves.
    void MoveFocusOrStep(Vector2 direction);
    void ClickFocused();
    void ShowButtonStates();

    Runtime* _world = nullptr;
    std::vector<Canvas*> _canvases; // enabled canvases, in the order they were enabled
    std::vector<Canvas*> _sorted;
    struct CanvasView {
        float scale = 1.0f;
        float height = 0.0f; // pixels
    };
    std::vector<CanvasView> _canvasViews; // per sorted canvas
    std::vector<HitTarget> _targets;
    std::vector<Selectable> _selectables;
    std::vector<UiNavigation::Candidate> _candidates; // per selectable
    std::vector<UiNavigation::Candidate> _focusable;
    UiNavigation _navigation;
    Ref<Button> _hovered;
    Ref<Button> _mousePressed;
    Finger _fingers[MAX_FINGERS];
    Vector2 _pointer;
    bool _pointerSeen = false;
    bool _stale = true;
    // The hidden parts the last collection switched off, and those of the one running.
    struct HiddenPart {
        const SceneObject* object = nullptr;
        uint32_t generation = 0;
        bool operator==(const HiddenPart&) const = default;
    };
    std::vector<HiddenPart> _hiddenBefore;
    std::vector<HiddenPart> _hiddenNow;
    uint64_t _buttonsSwitchedOnBefore = 0; // Button::SwitchedOnCount at the last collection
};

} // namespace Engine

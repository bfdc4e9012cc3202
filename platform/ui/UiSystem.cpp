/*
 * Lays out a world's canvases, answers input on them and writes their quads into the render frame.
 * Process runs when a frame ends: it walks the canvas trees into flat lists of hit targets and
 * buttons, then matches the frame's input events against those lists. Handlers raised by an event
 * can change the trees, so they set a stale flag and the lists are gathered again before the next
 * event is handled. Emit walks the same trees a second time while the render frame is prepared,
 * and only draws.
 */
#include "platform/ui/UiSystem.h"

#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// Worlds and their UI systems; a handle to a destroyed system reads none, so
// a world made where an old one lived gets a system of its own.
std::vector<std::pair<Runtime*, Ref<UiSystem>>>& Registry() {
    static std::vector<std::pair<Runtime*, Ref<UiSystem>>> registry;
    return registry;
}
} // namespace

namespace {
// More hidden parts than this are switched off in every collection.
constexpr size_t HIDDEN_PARTS_KEPT = 64;
} // namespace

// These sizes are starting capacities that the lists may outgrow, except for the two hidden-part
// lists, which SwitchOffHiddenPart never fills past their limit.
UiSystem::UiSystem() {
    _canvases.reserve(16);
    _sorted.reserve(16);
    _canvasViews.reserve(16);
    _targets.reserve(256);
    _selectables.reserve(64);
    _candidates.reserve(64);
    _hiddenBefore.reserve(HIDDEN_PARTS_KEPT);
    _hiddenNow.reserve(HIDDEN_PARTS_KEPT);
    _focusable.reserve(64);
}

// Does nothing if OnDestroy has already run, because that left _world null.
UiSystem::~UiSystem() { OnDestroy(); }

// Finds the system by the world's address. Otherwise it makes one on an object kept across scene
// loads and subscribes it with the system itself as the owner, which is the key OnDestroy
// unsubscribes by.
UiSystem& UiSystem::Of(Runtime& world) {
    auto& registry = Registry();
    for (auto& [owner, system] : registry)
        if (owner == &world && system) return *system.Get();
    SceneObject* object = world.CreateObject("UiSystem");
    world.DontDestroyOnLoad(object);
    auto* system = object->AddComponent<UiSystem>();
    system->_world = &world;
    world.FrameEnded.Subscribe([system](float) { system->Process(); }, system);
    RenderWorld::Of(world).DrawingUi.Subscribe([system](RenderFrame& frame) { system->Emit(frame); }, system);
    // Clears out this world's dead entry and those of other destroyed systems, so the list holds
    // at most one entry per world address.
    std::erase_if(registry, [&world](const auto& entry) { return entry.first == &world || !entry.second; });
    registry.emplace_back(&world, system);
    return *system;
}

// A null _world means the system was never hooked up by Of or has already let go, so a second call
// is harmless. The world must still exist here, as both events are reached through it.
void UiSystem::OnDestroy() {
    if (!_world) return;
    _world->FrameEnded.UnsubscribeAll(this);
    RenderWorld::Of(*_world).DrawingUi.UnsubscribeAll(this);
    _world = nullptr;
}

// Adding a canvas twice keeps its first place in the enabling order, which decides between equal
// sort orders.
void UiSystem::AddCanvas(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
    _stale = true;
}

// Hit targets refer to canvases by index into _sorted, so _stale makes Process gather them again
// before it handles another event.
void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(_canvases, canvas);
    std::erase(_sorted, canvas);
    _stale = true;
}

// Falls back to the window's drawable size unless both target dimensions are positive: a target of
// 0 by 720 is not used. The fallback is at least 1 by 1, so a caller may divide by it.
Vector2 UiSystem::SceneTargetSize() const {
    Runtime& world = _world ? *_world : World();
    const Screen& screen = world.GetScreen();
    const RenderWorld::TargetSize target = RenderWorld::Of(world).RenderTargetSize(screen);
    if (target.width > 0 && target.height > 0)
        return {static_cast<float>(target.width), static_cast<float>(target.height)};
    return {static_cast<float>(std::max(screen.drawableWidth, 1)),
            static_cast<float>(std::max(screen.drawableHeight, 1))};
}

// Starts from the enabling order each time. The strict comparison keeps equal canvases in that
// order: sort orders 5, 0, 5 become 0, then the first 5, then the second.
void UiSystem::SortCanvases() {
    _sorted.assign(_canvases.begin(), _canvases.end());
    // Insertion sort: stable, and the list is short.
    for (size_t i = 1; i < _sorted.size(); ++i)
        for (size_t k = i; k > 0 && _sorted[k - 1]->SortOrder() > _sorted[k]->SortOrder(); --k)
            std::swap(_sorted[k - 1], _sorted[k]);
}

// Handles one object and then its children, depth first. The state is passed by value, so what a
// group or button changes reaches the objects below it but not its siblings. The painter is null
// in the Collect pass and must be given in the Draw pass.
void UiSystem::Visit(SceneObject& object, const UiRect& parentRect, VisitState state, bool root, Pass pass,
                     UiPainter* painter) {
    RectLayout* layout = nullptr;
    UiGroup* group = nullptr;
    UiImage* image = nullptr;
    TextLabel* label = nullptr;
    Button* button = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    // One pass over the components picks out the UI parts; if an object has two of a kind, the
    // later one counts. A disabled part is skipped, except that a layout still places its object
    // and a nested canvas still ends the walk.
    for (const auto& component : object.Components()) {
        if (component->Family() != ComponentFamily::Ui || !component->IsAlive()) continue;
        auto* ui = static_cast<UiBehaviour*>(component.get());
        switch (ui->Kind()) {
        case UiKind::Canvas:
            if (!root) return; // a canvas of its own, drawn and hit in its own turn
            break;
        case UiKind::Layout: layout = static_cast<RectLayout*>(ui); break;
        case UiKind::Group:
            if (ui->Enabled()) group = static_cast<UiGroup*>(ui);
            break;
        case UiKind::Image:
            if (ui->Enabled()) image = static_cast<UiImage*>(ui);
            break;
        case UiKind::Label:
            if (ui->Enabled()) label = static_cast<TextLabel*>(ui);
            break;
        case UiKind::Button:
            if (ui->Enabled()) button = static_cast<Button*>(ui);
            break;
        case UiKind::LayoutGroup:
            if (ui->Enabled()) layoutGroup = static_cast<LayoutGroup*>(ui);
            break;
        }
    }
    // Applied before anything else reads the state, so a group also affects its own object. Alphas
    // multiply, so 0.5 inside 0.5 draws at 0.25; a flag once false stays false further down.
    if (group) {
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocks = state.blocks && group->BlocksPointer();
    }
    // The object's own button is told here because SwitchOffHiddenPart starts with the children.
    // Returning early keeps the whole part out of the hit and button lists.
    if (pass == Pass::Collect && IsHidden(state)) {
        if (button) button->SetGroupInteractable(false);
        return SwitchOffHiddenPart(object);
    }
    // A root fills the canvas rect even if it has a layout, and an object without a layout takes
    // its parent's rect.
    const UiRect rect = root || !layout ? parentRect : layout->ResolveIn(parentRect, state.canvasOf);
    // Set before the hit target is recorded, so an image or label on the button or below it leads
    // to this button, until a nested button takes over.
    if (button) state.button = button;
    // Must come before the loop over the children, whose rects are resolved after it.
    if (layoutGroup) layoutGroup->Arrange(rect);

    if (pass == Pass::Collect) {
        if (button) {
            button->SetGroupInteractable(state.interactable);
            // The two lists grow together, so index i means the same button in both; MoveFocus
            // relies on this.
            _selectables.push_back({button, state.interactable});
            _candidates.push_back({button, {}});
            const CanvasView& view = _canvasViews[static_cast<size_t>(state.canvas)];
            // Canvas units with y up become pixels with y down. With scale 2 and a view 1080
            // pixels high, a centre at (100, 200) becomes (200, 680).
            _candidates.back().center = {rect.Center().x * view.scale,
                                         view.height - rect.Center().y * view.scale};
        }
        // One target serves the object even if both its image and its label take the pointer.
        // Without a button above, the target carries null and only blocks.
        if (state.blocks && ((image && image->RaycastTarget()) || (label && label->RaycastTarget())))
            _targets.push_back({state.canvas, rect, state.button});
        if (label) label->Refresh(rect);
    } else if (state.alpha > 0.0f) {
        // The painter is shared by the whole canvas, so the alpha has to be set again for each
        // object drawn. The label follows the image and so lies over it.
        painter->SetAlpha(state.alpha);
        if (image) image->Emit(*painter, rect, SpriteAtlas::Instance());
        if (label) label->Emit(*painter, rect);
    }

    // Children come after their parent in both passes: they are drawn over it, and HitAt, which
    // searches from the back, finds them first.
    const auto& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->Object();
        if (child.ActiveSelf() && child.IsAlive()) Visit(child, rect, state, false, pass, painter);
    }
}

// Nothing under a part that is fully faded out, takes no input and lets the
// pointer through can be seen, hit or focused: its layout and text wait until it
// shows, and its buttons only learn that they cannot be pressed.
bool UiSystem::IsHidden(const VisitState& state) { return state.alpha <= 0.0f && !state.interactable && !state.blocks; }

// Skips inactive children as Visit does, and touches none of the gathered lists. The button on
// `object` itself is left to the caller.
void UiSystem::SwitchOffButtonsBelow(SceneObject& object) {
    const auto& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->Object();
        if (!child.ActiveSelf() || !child.IsAlive()) continue;
        Button* button = nullptr;
        bool ownCanvas = false;
        // The canvas may come after the button among the components, so nothing is switched off
        // until all of them have been seen.
        for (const auto& component : child.Components()) {
            if (component->Family() != ComponentFamily::Ui || !component->IsAlive()) continue;
            auto* ui = static_cast<UiBehaviour*>(component.get());
            if (ui->Kind() == UiKind::Canvas) ownCanvas = true;
            if (ui->Kind() == UiKind::Button && ui->Enabled()) button = static_cast<Button*>(ui);
        }
        if (ownCanvas) continue; // seen to in its own turn
        if (button) button->SetGroupInteractable(false);
        SwitchOffButtonsBelow(child);
    }
}

void UiSystem::SwitchOffHiddenPart(SceneObject& object) {
    const HiddenPart part{&object, object.HandleGeneration()};
    const bool hiddenBefore = std::find(_hiddenBefore.begin(), _hiddenBefore.end(), part) != _hiddenBefore.end();
    // The limit equals the capacity reserved in the constructor, so this never reallocates.
    if (_hiddenNow.size() < HIDDEN_PARTS_KEPT) _hiddenNow.push_back(part);
    if (!hiddenBefore) SwitchOffButtonsBelow(object);
}

void UiSystem::Collect() {
    SortCanvases();
    // What the last collection found hidden becomes the list to compare with, and the older list's
    // storage is reused.
    std::swap(_hiddenBefore, _hiddenNow);
    _hiddenNow.clear();
    // Forgetting the earlier parts makes each hidden part get walked again, so a button switched
    // on inside one is told that it cannot be pressed.
    if (Button::SwitchedOnCount() != _buttonsSwitchedOnBefore) _hiddenBefore.clear();
    // Read before the walk, so a button switched on during it shows up as a change at the next
    // collection.
    _buttonsSwitchedOnBefore = Button::SwitchedOnCount();
    _targets.clear();
    _selectables.clear();
    _candidates.clear();
    _canvasViews.clear();
    // Filled before the walk because Visit looks up its canvas's view by index.
    for (const Canvas* canvas : _sorted)
        _canvasViews.push_back({canvas->ScaleFactor(), canvas->PixelSize().y});
    for (size_t i = 0; i < _sorted.size(); ++i) {
        Canvas* canvas = _sorted[i];
        VisitState state;
        state.canvas = static_cast<int>(i);
        state.canvasOf = canvas;
        Visit(canvas->Object(), canvas->Rect(), state, true, Pass::Collect, nullptr);
    }
    _stale = false;
}

void UiSystem::Process() {
    if (_canvases.empty() && _sorted.empty()) return;
    // Collects whether or not _stale is set, since the frame's updates may have moved or changed
    // parts without telling this system.
    Collect();
    for (const InputEvent& event : World().Input().events) {
        if (_stale) Collect();
        Handle(event);
    }
    // The last event's handler may have changed the trees too, and the steps below use the raw
    // button pointers in the lists.
    if (_stale) Collect();
    // Tested again even without a pointer event, because the UI can move under a resting pointer.
    // Unlike PointerAt, this leaves the focus alone.
    if (_pointerSeen) _hovered = ButtonAt(_pointer);
    ShowButtonStates();
}

// Searches from the last target gathered, which is the one drawn on top. Each canvas converts the
// point to its own units before the test. The result points into _targets and is valid only until
// the next collection.
const UiSystem::HitTarget* UiSystem::HitAt(Vector2 screenPoint) const {
    for (size_t i = _targets.size(); i-- > 0;) {
        const HitTarget& target = _targets[i];
        const Canvas* canvas = _sorted[static_cast<size_t>(target.canvas)];
        if (target.rect.Contains(canvas->ScreenToCanvas(screenPoint))) return &target;
    }
    return nullptr;
}

// Only the topmost target counts: a panel without a button gives null even when a button lies
// beneath it.
Button* UiSystem::ButtonAt(Vector2 screenPoint) const {
    const HitTarget* target = HitAt(screenPoint);
    return target ? target->button : nullptr;
}

bool UiSystem::IsPointerOverUi(Vector2 screenPoint) const { return HitAt(screenPoint) != nullptr; }

// Moving off the buttons clears the hover but keeps the focus, because FocusOn ignores null.
void UiSystem::PointerAt(Vector2 screenPoint) {
    _pointer = screenPoint;
    _pointerSeen = true;
    Button* under = ButtonAt(screenPoint);
    _hovered = under;
    FocusOn(under);
}

// A button may pass the focus to another one. Both must be interactable, otherwise the focus stays
// where it was.
void UiSystem::FocusOn(Button* button) {
    if (!button || !button->IsInteractable()) return;
    Button* target = button->FocusTarget();
    if (target && target->IsInteractable()) _navigation.SetFocus(target);
}

// Callers check beforehand that the button can be pressed, and do not use it afterwards, as the
// handler may have removed it.
void UiSystem::Click(Button* button) {
    _stale = true; // the handler may change anything
    button->OnClick.Raise();
}

void UiSystem::MoveFocus(Vector2 direction) {
    // Only interactable buttons take the focus.
    _focusable.clear();
    // Tests the group state stored at collection as well as the button's present state, which may
    // have changed since.
    for (size_t i = 0; i < _candidates.size(); ++i)
        if (_selectables[i].interactable && _selectables[i].button->IsInteractable() &&
            !_selectables[i].button->IsPart())
            _focusable.push_back(_candidates[i]);
    // With nothing to choose in that direction the focus stays put.
    if (Button* next = UiNavigation::Choose(_navigation.Focused(), direction, _focusable))
        _navigation.SetFocus(next);
}

// Only a direction with y exactly 0 can step: (1, 0) raises +1 and (-1, 0) raises -1. The focus
// then stays on the button, whatever the handler does with the step.
void UiSystem::MoveFocusOrStep(Vector2 direction) {
    Button* focused = _navigation.Focused();
    if (direction.y == 0.0f && focused && focused->IsInteractable() && focused->OnStep.HasListeners()) {
        _stale = true; // the handler may change anything
        focused->OnStep.Raise(direction.x > 0.0f ? 1 : -1);
        return;
    }
    MoveFocus(direction);
}

void UiSystem::ClickFocused() {
    Button* focused = _navigation.Focused();
    if (!focused || !focused->IsInteractable()) return;
    // The focus can rest on a button that the last collection did not reach, for example in a
    // hidden part; such a button is not clicked.
    for (const Selectable& s : _selectables)
        if (s.button == focused) return Click(focused);
}

void UiSystem::Handle(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::PointerMove: PointerAt(event.position); break;
    case InputEventType::PointerDown:
        PointerAt(event.position);
        if (event.button == 1) {
            // PointerAt has just updated _hovered, so no second hit test is needed.
            Button* under = _hovered.Get();
            _mousePressed = under && under->IsInteractable() ? under : nullptr;
        }
        break;
    case InputEventType::PointerUp:
        PointerAt(event.position);
        if (event.button == 1) {
            // The press is cleared before the click is raised. A click needs the release over the
            // same button that took the press, so dragging off it cancels.
            Button* pressed = _mousePressed.Get();
            _mousePressed = nullptr;
            if (pressed && pressed == _hovered.Get() && pressed->IsInteractable()) Click(pressed);
        }
        break;
    case InputEventType::TouchDown: {
        // Touches do not go through PointerAt, so they leave the stored pointer and the hover
        // unchanged.
        Button* under = ButtonAt(event.position);
        FocusOn(under);
        // Takes the first free slot, even when no button is under the finger. With all slots in
        // use, a further finger can still move the focus but its release clicks nothing.
        for (Finger& finger : _fingers)
            if (!finger.down) {
                finger = {event.id, under && under->IsInteractable() ? under : nullptr, true};
                break;
            }
        break;
    }
    case InputEventType::TouchUp:
        for (Finger& finger : _fingers)
            if (finger.down && finger.id == event.id) {
                Button* pressed = finger.pressed.Get();
                // Frees the slot before the click, so the handler's effects cannot meet a finger
                // still marked as down.
                finger = {};
                if (pressed && pressed == ButtonAt(event.position) && pressed->IsInteractable())
                    Click(pressed);
                break;
            }
        break;
    case InputEventType::KeyDown:
        // Arrow keys also act on repeats, so holding one keeps moving or stepping, while
        // confirming and going back need a fresh press.
        switch (event.key) {
        case Key::Up: MoveFocus({0.0f, -1.0f}); break;
        case Key::Down: MoveFocus({0.0f, 1.0f}); break;
        case Key::Left: MoveFocusOrStep({-1.0f, 0.0f}); break;
        case Key::Right: MoveFocusOrStep({1.0f, 0.0f}); break;
        case Key::Enter:
        case Key::Space:
            if (!event.repeat) ClickFocused();
            break;
        case Key::Escape:
            if (!event.repeat) {
                _stale = true;
                _navigation.OnBack.Raise();
            }
            break;
        default: break;
        }
        break;
    case InputEventType::PadButtonDown:
        switch (event.padButton) {
        case PadButton::DpadUp: MoveFocus({0.0f, -1.0f}); break;
        case PadButton::DpadDown: MoveFocus({0.0f, 1.0f}); break;
        case PadButton::DpadLeft: MoveFocusOrStep({-1.0f, 0.0f}); break;
        case PadButton::DpadRight: MoveFocusOrStep({1.0f, 0.0f}); break;
        case PadButton::A: ClickFocused(); break;
        case PadButton::B:
            _stale = true;
            _navigation.OnBack.Raise();
            break;
        default: break;
        }
        break;
    case InputEventType::PadAxisMoved: {
        // A zero step means that this stick movement counts as no push; any other is treated like
        // a D-pad press.
        const Vector2 step = _navigation.StickStep(event.padAxis, event.value);
        if (step.x != 0.0f || step.y != 0.0f) MoveFocusOrStep(step);
        break;
    }
    default: break;
    }
}

// One highlight: the focus alone. The pointer shows where it is by having moved the focus there.
void UiSystem::ShowButtonStates() {
    const Button* hovered = _hovered.Get();
    const Button* focused = _navigation.Focused();
    const Button* mouse = _mousePressed.Get();
    for (const Selectable& s : _selectables) {
        // A mouse press shows only while the pointer is over the button, but a finger's press
        // shows until that finger lifts.
        bool pressed = mouse == s.button && hovered == s.button;
        for (const Finger& finger : _fingers)
            if (finger.down && finger.pressed.Get() == s.button) pressed = true;
        s.button->ShowState(focused == s.button, pressed);
    }
}

void UiSystem::Emit(RenderFrame& frame) {
    // Sorted again because canvases may have been added or given another order since Process ran.
    SortCanvases();
    for (Canvas* canvas : _sorted) {
        const Vector2 size = canvas->PixelSize();
        UiDrawList& list = canvas->Target() == CanvasTarget::Overlay ? frame.uiOverlay : frame.uiInScene;
        UiPainter painter(list, canvas->ScaleFactor(), size.y);
        // The canvas index keeps its default, as only the Collect pass reads it.
        VisitState state;
        state.canvasOf = canvas;
        Visit(canvas->Object(), canvas->Rect(), state, true, Pass::Draw, &painter);
    }
}

} // namespace Engine

/*
 * Looks for a named button under the live roots of the active scene and converts its rectangle
 * from canvas units to screen units. The first root whose match can be pressed gives the answer.
 */
#include "app/web/ButtonOnScreen.h"

#include "content/canvases/SessionScreens.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace Quillfen::App {

namespace {

// With scale factor 1, a canvas 1600 pixels wide and a screen 800 wide, toX is 0.5 and x 100
// becomes 50. With toY also 0.5 and a screen 600 high, a top edge at 200 becomes y 500. The
// canvas's pixel size is a divisor and must not be zero.
ScreenBox ToScreen(const Engine::UiRect& inCanvas, const Engine::Canvas& canvas,
                   const Engine::Screen& screen) {
    const Engine::Vector2 pixels = canvas.PixelSize();
    const float scale = canvas.ScaleFactor();
    const float toX = scale * static_cast<float>(screen.width) / pixels.x;
    const float toY = scale * static_cast<float>(screen.height) / pixels.y;
    // The canvas's y goes up from its bottom edge, the screen's down from its top.
    return {inCanvas.x * toX, static_cast<float>(screen.height) - inCanvas.Top() * toY, inCanvas.width * toX,
            inCanvas.height * toY};
}

} // namespace

std::optional<ScreenBox> ButtonOnScreen(Engine::Runtime& world, const char* name) {
    using Content::SessionScreens;
    for (Engine::SceneObject* root : world.ActiveScene().roots) {
        if (!root->IsAlive()) continue;
        Engine::SceneObject* object = SessionScreens::FindBelow(*root, name);
        const auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        // A match that cannot be pressed moves the search to the next root, so it does not mask a
        // usable button of the same name there.
        if (!button || !object->ActiveInHierarchy() || !button->IsInteractable()) continue;
        auto* layout = object->GetComponent<Engine::RectLayout>();
        const auto* canvas = object->GetComponentInParent<Engine::Canvas>();
        if (!layout || !canvas) continue;
        return ToScreen(layout->Rect(), *canvas, world.GetScreen());
    }
    return std::nullopt;
}

} // namespace Quillfen::App

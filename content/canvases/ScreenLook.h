#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TextLabel.h"

#include <string_view>

namespace Engine {
class Button;
class Canvas;
class RectLayout;
class Runtime;
class SceneObject;
class Transform;
class UiGroup;
class UiImage;
} // namespace Engine

namespace Quillfen::Content {

// The look every screen shares, and the few builders that make it: canvases
// drawn into the scene (so bloom makes the neon glow and the screen fades
// with the exposure), rounded panels and buttons from the sprite atlas,
// DejaVu labels, and fading blocks that start shown or hidden.
//
// Sizes are canvas units of the 1920x1080 reference; the canvas scales
// between width and height, so the narrowest screen met (a tall phone) is
// about 980 units wide and the flattest (21:9) about 930 high: every screen
// keeps its content inside 940 x 900 units around its centre.
class ScreenLook {
public:
    static constexpr float SAFE_WIDTH = 940.0f;

    static const Engine::Color TEXT;
    static const Engine::Color DIM_TEXT;
    static const Engine::Color BUTTON;
    static const Engine::Color PANEL;

    static Engine::Canvas* MakeCanvas(Engine::Runtime& world, const char* name, int sortOrder);
    // An element under `parent`; equal anchors pin a point, others stretch.
    static Engine::RectLayout* Element(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                                       Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                       Engine::Vector2 sizeDelta = {}, Engine::Vector2 position = {});
    // An element filling `parent` exactly.
    static Engine::RectLayout* Fill(Engine::Runtime& world, Engine::Transform& parent, const char* name);
    // A block that fades: the group's pointer blocking says whether it starts shown.
    static Engine::UiGroup* MakeBlockGroup(Engine::SceneObject& block, bool shown);
    static Engine::TextLabel* Label(Engine::SceneObject& object, std::string_view text, float fontSize,
                                    bool bold, Engine::HorizontalAlignment alignment,
                                    const Engine::Color& color = TEXT);
    // White along the top, fading into the craft's cyan along the bottom. The
    // game can start without the menu, before the accent colour has ever been
    // set, so the headings that glow keep colours of their own.
    static void Glow(Engine::TextLabel& label);
    // A panel sprite stretched over its object, nine-sliced.
    static Engine::UiImage* Panel(Engine::SceneObject& object, const Engine::Color& color = PANEL);
    // A rounded button with a caption, `size` units large, centred on its anchor.
    static Engine::Button* MakeButton(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                                      std::string_view caption, Engine::Vector2 size);

    static Engine::Sprite Sprite(std::string_view name);
};

} // namespace Quillfen::Content

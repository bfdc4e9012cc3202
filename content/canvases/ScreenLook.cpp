/*
 * Holds the shared look of the screens: colours, and helpers that create interface objects already
 * styled. Element is the base that Fill and MakeButton build on: it creates a child object with a
 * layout, and the other helpers add a group, label or image to an object that already exists.
 * Nothing is kept between calls; the returned pointers are for the caller to wire up or adjust
 * further.
 */
#include "content/canvases/ScreenLook.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "procedural/sprites/GameSprites.h"

namespace Quillfen::Content {

const Engine::Color ScreenLook::TEXT{0.92f, 0.98f, 1.0f, 1.0f};
const Engine::Color ScreenLook::DIM_TEXT{0.55f, 0.68f, 0.85f, 1.0f};
const Engine::Color ScreenLook::BUTTON{0.30f, 0.78f, 1.0f, 1.0f};
const Engine::Color ScreenLook::PANEL{0.35f, 0.6f, 1.0f, 1.0f};

namespace {
// Buttons rest a little dim and light up (past white, into the bloom) when
// the pointer is over them or the keys or a gamepad have them.
const Engine::Color BUTTON_NORMAL{0.75f, 0.75f, 0.75f, 1.0f};
// The alpha stays at 1 here and in the pressed colour; only the brightness goes up, and pressed
// goes further than highlighted.
const Engine::Color BUTTON_HIGHLIGHTED{1.6f, 1.6f, 1.6f, 1.0f};
const Engine::Color BUTTON_PRESSED{2.2f, 2.2f, 2.2f, 1.0f};
const Engine::Color BUTTON_DISABLED{0.5f, 0.5f, 0.5f, 0.6f};
} // namespace

Engine::Sprite ScreenLook::Sprite(std::string_view name) {
    return Engine::SpriteAtlas::Instance().Find(name);
}

Engine::Canvas* ScreenLook::MakeCanvas(Engine::Runtime& world, const char* name, int sortOrder) {
    auto* canvas = world.CreateObject(name)->AddComponent<Engine::Canvas>();
    // All sizes in the screens are in units of this 1920 by 1080 reference. The match of 0.5 lies
    // midway between following the width and following the height, so a screen of another shape
    // has a different number of units each way.
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    canvas->SetMatchWidthOrHeight(0.5f);
    canvas->SetTarget(Engine::CanvasTarget::InScene);
    canvas->SetSortOrder(sortOrder);
    return canvas;
}

Engine::RectLayout* ScreenLook::Element(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                                        Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                                        Engine::Vector2 sizeDelta, Engine::Vector2 position) {
    auto* layout = world.CreateObject(name, &parent)->AddComponent<Engine::RectLayout>();
    layout->SetAnchors(anchorMin, anchorMax);
    // Added to the span between the anchors: with equal anchors it is the size itself, with
    // stretched ones a correction, so a width of -112 leaves 56 units free on each side.
    layout->SetSizeDelta(sizeDelta);
    layout->SetAnchoredPosition(position);
    return layout;
}

Engine::RectLayout* ScreenLook::Fill(Engine::Runtime& world, Engine::Transform& parent, const char* name) {
    return Element(world, parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
}

Engine::UiGroup* ScreenLook::MakeBlockGroup(Engine::SceneObject& block, bool shown) {
    auto* group = block.AddComponent<Engine::UiGroup>();
    // The three settings go together: an element that is only transparent would still catch clicks
    // meant for what lies below it.
    group->SetBlocksPointer(shown);
    group->SetInteractable(shown);
    group->SetAlpha(shown ? 1.0f : 0.0f);
    return group;
}

Engine::TextLabel* ScreenLook::Label(Engine::SceneObject& object, std::string_view text, float fontSize,
                                     bool bold, Engine::HorizontalAlignment alignment,
                                     const Engine::Color& color) {
    auto* label = object.AddComponent<Engine::TextLabel>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(bold);
    label->SetHorizontal(alignment);
    label->SetVertical(Engine::VerticalAlignment::Middle);
    label->SetColor(color);
    return label;
}

void ScreenLook::Glow(Engine::TextLabel& label) {
    label.SetGradientEnabled(true);
    const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Engine::Color cyan{0.35f, 0.9f, 1.3f, 1.0f};
    // The first two colours are the top corners, the last two the bottom ones. The cyan's blue is
    // above 1, brighter than plain white's.
    label.SetGradient({white, white, cyan, cyan});
}

Engine::UiImage* ScreenLook::Panel(Engine::SceneObject& object, const Engine::Color& color) {
    auto* image = object.AddComponent<Engine::UiImage>();
    image->SetSprite(Sprite(GameSprites::Name(SpriteId::Panel)));
    // Sliced drawing keeps the frame's corners at their own size while the middle stretches, so
    // one sprite serves panels of different shapes.
    image->SetType(Engine::ImageType::Sliced);
    image->SetColor(color);
    return image;
}

Engine::Button* ScreenLook::MakeButton(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                                       std::string_view caption, Engine::Vector2 size) {
    // Centred in the parent: a layout group then arranges it in a column, while in a slot of the
    // same size it fills the slot exactly.
    Engine::RectLayout* layout = Element(world, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
    Engine::SceneObject& object = layout->Object();
    auto* image = object.AddComponent<Engine::UiImage>();
    image->SetSprite(Sprite(GameSprites::Name(SpriteId::Button)));
    image->SetType(Engine::ImageType::Sliced);
    image->SetColor(BUTTON);
    // The same as the button's normal colour, so the image already has its resting look before the
    // button first changes it.
    image->SetTint(BUTTON_NORMAL);
    auto* button = object.AddComponent<Engine::Button>();
    button->SetNormalColor(BUTTON_NORMAL);
    button->SetHighlightedColor(BUTTON_HIGHLIGHTED);
    button->SetPressedColor(BUTTON_PRESSED);
    button->SetDisabledColor(BUTTON_DISABLED);
    Engine::RectLayout* text = Fill(world, object.GetTransform(), "Caption");
    // The text grows with the button: 112 units high gives a font size of about 47, 48 units about
    // 20. The width is not looked at, so a long caption needs a wide enough button.
    Label(text->Object(), caption, size.y * 0.42f, true, Engine::HorizontalAlignment::Center);
    return button;
}

} // namespace Quillfen::Content

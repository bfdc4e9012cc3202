#include "content/canvases/HintsBlock.h"

#include "content/canvases/FirstGameHints.h"
#include "content/canvases/ScreenLook.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "screens/PanelFade.h"

namespace Quillfen::Content {

namespace {

using Engine::HorizontalAlignment;

// Clear of the pause button in the corner: the goal in the score's place (the score shows only once
// the warm-up is over, when the goal goes), the controls under it, as they may stay past the warm-up.
constexpr float GOAL_DROP = 250.0f;
constexpr float CONTROLS_DROP = 375.0f;
constexpr float LINE_HEIGHT = 60.0f;
constexpr float WARM_UP_RISE = 170.0f;

// A hidden block under `parent` holding one label that lets the pointer through to the arena.
struct HintLine {
    PanelFade* fade = nullptr;
    Engine::TextLabel* label = nullptr;
};

HintLine BuildLine(Engine::Runtime& world, Engine::Transform& parent, const char* name,
                   Engine::Vector2 anchor, float offset, float height, std::string_view text, float fontSize,
                   bool bold) {
    Engine::RectLayout* layout = ScreenLook::Element(world, parent, name, {0.5f, anchor.y}, {0.5f, anchor.y},
                                                     {ScreenLook::SAFE_WIDTH, height}, {0.0f, offset});
    ScreenLook::MakeBlockGroup(layout->Object(), false);
    HintLine line;
    line.label = ScreenLook::Label(layout->Object(), text, fontSize, bold, HorizontalAlignment::Center);
    line.label->SetRaycastTarget(false);
    line.label->SetWrap(true);
    line.fade = layout->Object().AddComponent<PanelFade>();
    return line;
}

// White along the top, the craft's cyan along the bottom, as the score wears it.
void GlowLikeTheScore(Engine::TextLabel& label) {
    label.SetGradientEnabled(true);
    const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const Engine::Color cyan{0.35f, 0.9f, 1.3f, 1.0f};
    label.SetGradient({white, white, cyan, cyan});
}

} // namespace

FirstGameHints* HintsBlock::Build(Engine::Runtime& world, PanelFade& playView, GameManager* game,
                                  CharacterShooter* craft) {
    Engine::Runtime::ConstructionScope scope(world);
    Engine::SceneObject& block = ScreenLook::Fill(world, playView.GetTransform(), "Hints")->Object();
    Engine::Transform& t = block.GetTransform();
    const HintLine goal =
        BuildLine(world, t, "Goal", {0.5f, 1.0f}, -GOAL_DROP, LINE_HEIGHT, FirstGameHints::GOAL, 42.0f, true);
    GlowLikeTheScore(*goal.label);
    const HintLine controls = BuildLine(world, t, "Controls", {0.5f, 1.0f}, -CONTROLS_DROP, LINE_HEIGHT,
                                        FirstGameHints::KEYBOARD_MOUSE, 32.0f, false);
    const HintLine warmUp = BuildLine(world, t, "WarmUpAgain", {0.5f, 0.5f}, WARM_UP_RISE, 2.2f * LINE_HEIGHT,
                                      FirstGameHints::WARM_UP_AGAIN, 44.0f, true);
    GlowLikeTheScore(*warmUp.label);
    auto* hints = block.AddComponent<FirstGameHints>(FirstGameHints::Parts{
        .controls = controls.fade,
        .controlsText = controls.label,
        .goal = goal.fade,
        .warmUpAgain = warmUp.fade,
        .game = game,
        .craft = craft,
    });
    scope.Add(&block);
    return hints;
}

} // namespace Quillfen::Content

/*
 * Builds the scene objects of the in-game interface in code and hands their parts to a
 * GameUIManager. Build makes the canvas, then the touch controls, the play view with score and
 * banner inside it, and the end screen; the reticle and the end screen's particle effect are
 * objects outside the canvas. Each helper returns just the pointers that Build has to pass on or
 * wire up. Everything is made inside one construction scope, so components may be added before the
 * objects they work with exist.
 */
#include "content/canvases/GameCanvas.h"

#include "content/canvases/ScreenLook.h"
#include "effects/WoodSawAnimation.h"
#include "game/ScoreManager.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingStickView.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiGroup.h"
#include "procedural/sprites/GameSprites.h"
#include "screens/CanvasFade.h"
#include "screens/CopyrightUIManager.h"
#include "screens/GameUIManager.h"
#include "screens/PanelFade.h"
#include "screens/TargetReticle.h"
#include "screens/TouchControlsManager.h"

namespace Quillfen::Content {

namespace {

using Engine::HorizontalAlignment;
using General::Animation::CanvasFade;

constexpr int CANVAS_ORDER = 10;
constexpr int RETICLE_ORDER = 500;
constexpr Engine::Vector2 FINAL_BUTTON{480.0f, 104.0f};
const Engine::Color RETICLE_COLOR{0.55f, 1.0f, 1.3f, 0.9f};

// Returns the object rather than the fade, so that callers can hang children and further
// components on it; those that need the fade fetch it with GetComponent.
Engine::SceneObject& HiddenBlock(Engine::RectLayout& layout) {
    ScreenLook::MakeBlockGroup(layout.Object(), false);
    layout.Object().AddComponent<CanvasFade>();
    return layout.Object();
}

// The fade and the layout belong to the outer "Score" element, while the ScoreManager sits on the
// text object inside it.
struct ScoreBlock {
    CanvasFade* fade = nullptr;
    Engine::RectLayout* layout = nullptr;
    General::Score::ScoreManager* score = nullptr;
};

ScoreBlock BuildScore(Engine::Runtime& world, Engine::Transform& canvas) {
    ScoreBlock block;
    block.layout = ScreenLook::Element(world, canvas, "Score", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 170.0f});
    block.fade = HiddenBlock(*block.layout).GetComponent<CanvasFade>();
    Engine::SceneObject& text = ScreenLook::Fill(world, block.layout->GetTransform(), "ScoreText")->Object();
    ScreenLook::Glow(*ScreenLook::Label(text, "0", 120.0f, true, HorizontalAlignment::Center));
    // The manager is given no label: it goes on the object that received its label just above, so
    // the two must stay together.
    block.score = text.AddComponent<General::Score::ScoreManager>();
    return block;
}

// Build passes the fade, the score label and the restart button to GameUIManager, and connects the
// clicks of both buttons itself.
struct FinalBlock {
    CanvasFade* fade = nullptr;
    Engine::TextLabel* score = nullptr;
    Engine::Button* restart = nullptr;
    Engine::Button* menu = nullptr;
};

FinalBlock BuildFinalScreen(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& block = HiddenBlock(*ScreenLook::Fill(world, canvas, "FinalScreen"));
    FinalBlock final;
    final.fade = block.GetComponent<CanvasFade>();
    Engine::RectLayout* panel = ScreenLook::Element(world, block.GetTransform(), "Panel", {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {760.0f, 720.0f});
    ScreenLook::Panel(panel->Object());
    Engine::Transform& p = panel->GetTransform();
    // Places a line of text across the full width of the panel; bottom and top are shares of its
    // height, counted from below. With a height of 720, the score's 0.5 to 0.72 is a strip of
    // 158.4 units for text of size 128.
    auto label = [&](const char* name, float bottom, float top, std::string_view text, float size, bool bold,
                     const Engine::Color& color) {
        Engine::RectLayout* layout = ScreenLook::Element(world, p, name, {0.0f, bottom}, {1.0f, top});
        return ScreenLook::Label(layout->Object(), text, size, bold, HorizontalAlignment::Center, color);
    };
    ScreenLook::Glow(*label("Heading", 0.82f, 0.96f, "GAME OVER", 84.0f, true, ScreenLook::TEXT));
    label("ScoreCaption", 0.72f, 0.8f, "SCORE", 34.0f, false, ScreenLook::DIM_TEXT);
    final.score = label("FinalScore", 0.5f, 0.72f, "0", 128.0f, true, ScreenLook::TEXT);

    // The anchors give the column 0.42 of the panel's 720 units, or 302.4. Two buttons of 104 and
    // one gap of 32 take 240, so they fit; a third button would need 376 and run over.
    Engine::RectLayout* column =
        ScreenLook::Element(world, p, "Buttons", {0.5f, 0.05f}, {0.5f, 0.47f}, {FINAL_BUTTON.x, 0.0f});
    auto* layout = column->Object().AddComponent<Engine::LayoutGroup>();
    layout->SetMode(Engine::LayoutKind::Column);
    layout->SetSpacing({0.0f, 32.0f});
    layout->SetAlignment(Engine::ChildAlignment::MiddleCenter);
    final.restart = ScreenLook::MakeButton(world, column->GetTransform(), "Restart", "RESTART", FINAL_BUTTON);
    final.menu = ScreenLook::MakeButton(world, column->GetTransform(), "MainMenu", "MAIN MENU", FINAL_BUTTON);
    return final;
}

TouchControlsManager* BuildTouchControls(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& block = HiddenBlock(*ScreenLook::Fill(world, canvas, "TouchControls"));
    // The manager is added before its stick views exist, which relies on the scope in Build
    // holding back the start until the tree is complete.
    auto* manager = block.AddComponent<TouchControlsManager>();
    const Engine::Sprite base = ScreenLook::Sprite(GameSprites::Name(SpriteId::StickBase));
    const Engine::Sprite knob = ScreenLook::Sprite(GameSprites::Name(SpriteId::StickKnob));
    // Both views fill the same area, so the stick passed to each one is what tells them apart.
    // Left becomes "MoveTouch" and right "AimTouch".
    for (const Engine::Stick stick : {Engine::Stick::Left, Engine::Stick::Right}) {
        Engine::SceneObject& view = ScreenLook::Fill(world, block.GetTransform(),
                                                     stick == Engine::Stick::Left ? "MoveTouch" : "AimTouch")
                                        ->Object();
        view.AddComponent<Engine::FloatingStickView>(stick, base, knob);
    }
    return manager;
}

// What is shown over the arena during play (the score and the now-playing
// banner), in one block that makes way for the pause panel.
PanelFade* BuildPlayView(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& block = ScreenLook::Fill(world, canvas, "PlayView")->Object();
    ScreenLook::MakeBlockGroup(block, true);
    return block.AddComponent<PanelFade>();
}

// The banner sits in a holder of its own that makes way for the end screen:
// on a flat screen the two would meet.
PanelFade* BuildNowPlaying(Engine::Runtime& world, Engine::Transform& canvas) {
    Engine::SceneObject& holder = ScreenLook::Fill(world, canvas, "Banner")->Object();
    ScreenLook::MakeBlockGroup(holder, true);
    Engine::RectLayout* layout = ScreenLook::Element(world, holder.GetTransform(), "NowPlaying", {0.5f, 0.0f},
                                                     {0.5f, 0.0f}, {ScreenLook::SAFE_WIDTH, 220.0f});
    // With the pivot on its bottom edge the banner is placed by that edge: raised by 36 and 220
    // high, it covers 36 to 256 units above the bottom of the canvas.
    layout->SetPivot({0.5f, 0.0f});
    layout->SetAnchoredPosition({0.0f, 36.0f});
    Engine::SceneObject& block = HiddenBlock(*layout);
    Engine::SceneObject& text = ScreenLook::Fill(world, block.GetTransform(), "Credit")->Object();
    Engine::TextLabel* label = ScreenLook::Label(text, "", 34.0f, false, HorizontalAlignment::Center);
    // The credit text is empty here and its later length is not known, so it may break into lines
    // within the banner's width.
    label->SetWrap(true);
    block.AddComponent<CopyrightUIManager>(label, block.GetComponent<CanvasFade>());
    return holder.AddComponent<PanelFade>();
}

// A ring of cyan sparks around the screen's centre when the end screen comes.
Engine::ParticleEffect* BuildFinalScreenEffect(Engine::Runtime& world) {
    Engine::ParticleSettings burst;
    burst.duration = 1.0f;
    // The effect must not play when the scene starts; it is handed to GameUIManager as
    // finalScreenFX instead.
    burst.playOnAwake = false;
    burst.maxParticles = 160;
    burst.startSize = {0.12f, 0.3f};
    burst.startSpeed = {5.0f, 13.0f};
    burst.startLifetime = {0.8f, 1.8f};
    // The burst releases 160 particles at time 0, exactly the number maxParticles allows. Raise
    // both together, or the limit will cut the burst short.
    burst.AddBurst(0.0f, 160);
    burst.shape = Engine::ParticleShape::Circle;
    burst.shapeRadius = 0.5f;
    burst.drag = 1.5f;
    burst.sizeEnd = 0.2f;
    // Only the alpha changes, from 1 to 0, so the sparks fade out without shifting from the tint
    // set in startColor.
    burst.colorOverLifetime = Engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    burst.startColor = {0.45f, 0.95f, 1.4f, 1.0f};
    burst.sprite = ScreenLook::Sprite(GameSprites::Name(SpriteId::Spark));
    Engine::SceneObject* object = world.CreateObject("FinalScreenFX");
    auto* effect = object->AddComponent<Engine::ParticleEffect>(burst);
    // One below the reticle, at 499, so that the aim mark stays on top of the sparks.
    effect->SetSortOrder(RETICLE_ORDER - 1);
    return effect;
}

TargetReticle* BuildReticle(Engine::Runtime& world) {
    Engine::SceneObject* object = world.CreateObject("Reticle");
    auto* sprite = object->AddComponent<Engine::SpriteRenderer>(
        ScreenLook::Sprite(GameSprites::Name(SpriteId::Reticle)), RETICLE_COLOR);
    sprite->SetSortOrder(RETICLE_ORDER);
    // The reticle has the highest sort order here, so it must not catch clicks meant for the
    // buttons it is drawn over. The alpha of 0 below keeps it unseen until something fades it in.
    object->AddComponent<Engine::UiGroup>()->SetBlocksPointer(false);
    object->GetComponent<Engine::UiGroup>()->SetAlpha(0.0f);
    // The other CanvasFades of this canvas use the default settings; this one turns the
    // optimizations off.
    object->AddComponent<CanvasFade>(
        CanvasFade::Settings{.frameCountForOptimization = 1, .applyOptimizations = false});
    object->AddComponent<General::Animation::WoodSawAnimation>();
    return object->AddComponent<TargetReticle>();
}

} // namespace

GameCanvas::Parts GameCanvas::Build(Engine::Runtime& world) {
    // The blocks look at what lies below them when they are made: nothing
    // starts until the whole tree is there.
    Engine::Runtime::ConstructionScope scope(world);
    Engine::Canvas* canvas = ScreenLook::MakeCanvas(world, "GameCanvas", CANVAS_ORDER);
    Engine::SceneObject& root = canvas->Object();
    ScreenLook::MakeBlockGroup(root, false);
    auto* gameCanvas = root.AddComponent<CanvasFade>();
    Engine::Transform& t = root.GetTransform();

    TouchControlsManager* touch = BuildTouchControls(world, t);
    PanelFade* playView = BuildPlayView(world, t);
    // Score and banner become children of the play view, so it has to be built first, and fading
    // it takes both along.
    const ScoreBlock score = BuildScore(world, playView->GetTransform());
    PanelFade* nowPlaying = BuildNowPlaying(world, playView->GetTransform());
    const FinalBlock final = BuildFinalScreen(world, t);

    // The parts must be complete before the manager is added, because its constructor receives
    // them.
    GameUIManager::Parts parts;
    parts.gameCanvas = gameCanvas;
    parts.scoreCanvas = score.fade;
    parts.finalScreen = final.fade;
    parts.touchControls = touch;
    parts.reticle = BuildReticle(world);
    parts.scoreUI = score.layout;
    parts.finalScore = final.score;
    parts.finalScreenFX = BuildFinalScreenEffect(world);
    parts.firstFinalButton = final.restart;
    parts.nowPlaying = nowPlaying;
    auto* manager = root.AddComponent<GameUIManager>(parts);
    // The handlers keep a plain pointer to the manager. It sits on the canvas root, above both
    // buttons in the same tree, so it must not be removed while the buttons can still be clicked.
    final.restart->OnClick.Subscribe([manager] { manager->OnRestartClicked(); });
    final.menu->OnClick.Subscribe([manager] { manager->OnExitClicked(); });
    // The root stands for everything built under the canvas. The reticle and the effect are
    // created directly in the world, so each needs an entry of its own, as would any further
    // object made outside the root.
    scope.Add(&root);
    scope.Add(&parts.reticle->Object());
    scope.Add(&parts.finalScreenFX->Object());
    return {manager, score.score, playView};
}

} // namespace Quillfen::Content

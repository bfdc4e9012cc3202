/*
 * Tells which screen a world shows by looking at its live scene objects. The active scene's name
 * picks the menu or the game reading; each reading finds its root object by name, then asks a
 * component there for its state. Searches by name go through small static caches, so most readings
 * pay only for a check that the remembered object still fits. The caches outlive scene loads,
 * which is why no remembered object is used before that check.
 */
#include "content/canvases/SessionScreens.h"

#include "game/GameManager.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "screens/CanvasFade.h"
#include "screens/MainMenuUIManager.h"
#include "screens/PauseUIManager.h"
#include "screens/SceneNames.h"

namespace Quillfen::Content {

namespace {

using General::SceneManagement::SceneNames;

// The game canvas' end screen, as the scene names it.
constexpr const char* FINAL_SCREEN = "FinalScreen";

// The pause screen's manager, kept from one frame's reading to the next like the end screen's fade.
const PauseUIManager* PauseManagerOf(Engine::SceneObject& canvas) {
    static Engine::Ref<Engine::SceneObject> lastCanvas;
    static Engine::Ref<PauseUIManager> lastManager;
    PauseUIManager* manager = lastManager.Get();
    // The manager must still sit on this very canvas. After a scene load the canvas is another
    // object, so the test fails and the component is looked up again. A canvas without a manager
    // is searched on every call.
    if (lastCanvas.Get() == &canvas && manager && &manager->Object() == &canvas) return manager;
    manager = canvas.GetComponent<PauseUIManager>();
    lastCanvas = &canvas;
    lastManager = manager;
    return manager;
}

bool IsPaused(Engine::Runtime& world) {
    Engine::SceneObject* canvas = SessionScreens::SceneRoot(world, SessionScreens::PAUSE_CANVAS);
    const PauseUIManager* pause = canvas ? PauseManagerOf(*canvas) : nullptr;
    // A missing canvas or manager reads as not paused.
    return pause && pause->IsPaused();
}

// The fade of the game canvas' end screen, kept from one frame's reading to the
// next: looked for by name through the whole canvas, it was the dearest part of it.
const General::Animation::CanvasFade* FinalScreenFadeOf(Engine::SceneObject& canvas) {
    static Engine::Ref<Engine::SceneObject> lastCanvas;
    static Engine::Ref<General::Animation::CanvasFade> lastFade;
    General::Animation::CanvasFade* fade = lastFade.Get();
    // The fade sits somewhere below the canvas, not on it, so its place is checked through the
    // parents. A fade moved out of the canvas is looked up again.
    if (lastCanvas.Get() == &canvas && fade && fade->GetTransform().IsChildOf(canvas.GetTransform()))
        return fade;
    Engine::SceneObject* final = SessionScreens::FindBelow(canvas, FINAL_SCREEN);
    fade = final ? final->GetComponent<General::Animation::CanvasFade>() : nullptr;
    lastCanvas = &canvas;
    lastFade = fade;
    return fade;
}

} // namespace

// The object itself is tested before its children, and one child's whole subtree before the next
// child, so a match deep under the first child wins over the second child itself.
Engine::SceneObject* SessionScreens::FindBelow(Engine::SceneObject& object, const char* name) {
    if (object.Name() == name) return &object;
    for (Engine::Transform* child : object.GetTransform().Children())
        if (Engine::SceneObject* found = FindBelow(child->Object(), name)) return found;
    return nullptr;
}

namespace {

// The roots asked for last, kept from one frame's reading to the next: the
// scene holds every pooled object among its roots, so a search by name goes a long way.
constexpr int REMEMBERED_ROOTS = 4;
Engine::Ref<Engine::SceneObject> rememberedRoots[REMEMBERED_ROOTS];
int nextRememberedRoot = 0;

bool IsRootNamed(const Engine::SceneObject* object, const Engine::Scene& scene, const char* name) {
    // A remembered object may have been given a parent, a new name or another scene since it was
    // stored, so each of these is checked again. An empty slot gives null and fails at once.
    return object && !object->GetTransform().Parent() && object->OwningScene() == &scene && object->Name() == name;
}

} // namespace

Engine::SceneObject* SessionScreens::SceneRoot(Engine::Runtime& world, const char* name) {
    const Engine::Scene& scene = world.ActiveScene();
    for (const Engine::Ref<Engine::SceneObject>& remembered : rememberedRoots)
        if (Engine::SceneObject* root = remembered.Get(); IsRootNamed(root, scene, name)) return root;
    for (Engine::SceneObject* root : scene.roots) {
        // A root that is no longer alive is passed over, so a live one of the same name further on
        // is still found.
        if (!root->IsAlive() || root->Name() != name) continue;
        rememberedRoots[nextRememberedRoot] = root;
        // The slots are filled in turn, 0, 1, 2, 3 and then 0 again, so a fifth find replaces the
        // oldest. The menu, game and pause roots fit together.
        nextRememberedRoot = (nextRememberedRoot + 1) % REMEMBERED_ROOTS;
        return root;
    }
    // A miss is not remembered: asking for an absent root walks the whole list each time.
    return nullptr;
}

SessionScreens::Screen SessionScreens::ReadMenu(Engine::Runtime& world) {
    Engine::SceneObject* object = SceneRoot(world, MENU_MANAGER);
    const auto* menu = object ? object->GetComponent<MainMenuUIManager>() : nullptr;
    if (!menu) return Screen::Other;
    if (menu->State() == MainMenuUIManager::MenuState::Menu) return Screen::Menu;
    if (menu->State() == MainMenuUIManager::MenuState::Board) return Screen::Board;
    return Screen::Other;
}

SessionScreens::Screen SessionScreens::ReadGame(Engine::Runtime& world) {
    Engine::SceneObject* canvas = SceneRoot(world, GAME_CANVAS);
    const auto* fade = canvas ? FinalScreenFadeOf(*canvas) : nullptr;
    // Asked before the player's state: a player who is not alive reads as Other below, which would
    // hide the end screen.
    if (fade && fade->IsVisible()) return Screen::EndScreen;
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsPlayerAlive()) return Screen::Other;
    // Pausing comes before the split into tutorial and scored game, so a paused tutorial reads as
    // Paused.
    if (IsPaused(world)) return Screen::Paused;
    return manager->HasUnlockedAGun() ? Screen::ScoredGame : Screen::Tutorial;
}

SessionScreens::Screen SessionScreens::Read(Engine::Runtime& world) {
    const std::string& scene = world.ActiveScene().name;
    if (scene == SceneNames::MAIN_MENU) return ReadMenu(world);
    if (scene == SceneNames::GAME) return ReadGame(world);
    return Screen::Other;
}

const char* SessionScreens::Name(Screen screen) {
    switch (screen) {
    case Screen::Menu: return "menu";
    case Screen::Board: return "board";
    case Screen::Tutorial: return "game";
    case Screen::ScoredGame: return "scored-game";
    case Screen::Paused: return "paused";
    case Screen::EndScreen: return "end-screen";
    case Screen::Other: break;
    }
    return "other";
}

} // namespace Quillfen::Content

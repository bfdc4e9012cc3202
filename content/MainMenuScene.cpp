/*
 * Builds the menu scene in code: the services, the camera, a grid of lines, four turning saws, an
 * ember effect and then the canvas. Register stores a callback under the scene's name that runs
 * Build; a direct call to Build can also pass its own score reader. Each helper creates its
 * objects in the world by itself, and Build gathers the scene's roots into the construction scope
 * once they all exist.
 */
#include "content/MainMenuScene.h"

#include "content/canvases/MainMenuCanvas.h"
#include "content/canvases/ViewportAnchor.h"
#include "effects/VibeManager.h"
#include "effects/VibedParticles.h"
#include "effects/VibedTrailedParticles.h"
#include "effects/WoodSawAnimation.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "procedural/sprites/GameSprites.h"
#include "screens/AbandonedObjectsHolder.h"
#include "screens/SceneLoader.h"

namespace Quillfen::Content {

namespace {

constexpr float VIEW_SIZE = 10.0f;
// The backdrop's layers from back to front: grid, saws, embers. The gaps leave room for another
// layer between them.
constexpr int MENU_FLOOR_ORDER = -100;
constexpr int SAW_ORDER = -80;
constexpr int EMBER_ORDER = -70;
const Engine::Color MENU_GRID_COLOR{0.10f, 0.16f, 0.32f, 0.45f};

void BuildServices(Engine::Runtime& world) {
    world.CreateObject("SceneLoader")->AddComponent<General::SceneManagement::SceneLoader>();
    world.CreateObject("AbandonedObjects")->AddComponent<AbandonedObjectsHolder>();
    world.CreateObject("VibeManager")->AddComponent<VibeManager>();
}

void BuildMenuFloor(Engine::Runtime& world) {
    Engine::Transform& floor = world.CreateObject("Floor")->GetTransform();
    // Wide enough for a 32:9 window and tall enough for a portrait one.
    constexpr int HALF = 36;
    // The 73 steps from -36 to 36 each make one upright and one level line, 146 line objects under
    // Floor.
    for (int i = -HALF; i <= HALF; ++i) {
        const auto at = static_cast<float>(i);
        const auto h = static_cast<float>(HALF);
        // At i = 5 these are the line x = 5 with y from -36 to 36, and the line y = 5 with x from
        // -36 to 36.
        const Engine::Vector2 lines[2][2] = {{{at, -h}, {at, h}}, {{-h, at}, {h, at}}};
        for (const auto& points : lines) {
            auto* line = world.CreateObject("Line", &floor)->AddComponent<Engine::LineRenderer>(2);
            line->SetPositions(points, 2);
            line->SetWidth(0.03f);
            line->SetColor(MENU_GRID_COLOR);
            line->SetSortOrder(MENU_FLOOR_ORDER);
        }
    }
}

// Saws far behind the menu, dim and slowly turning, in the grunts' colours.
void BuildSaws(Engine::Runtime& world) {
    struct Saw {
        int colour;
        Engine::Vector2 viewFraction;
        float scale;
        // The sign holds the direction, negative for clockwise; the size is the top turning speed.
        float speed;
        Engine::Color tint;
    };
    const Saw saws[] = {
        {0, {-0.8f, 0.78f}, 3.2f, 40.0f, {0.25f, 1.0f, 0.45f, 0.35f}},
        {3, {0.8f, -0.55f}, 4.0f, -30.0f, {0.25f, 0.55f, 1.0f, 0.35f}},
        {1, {-0.72f, -0.85f}, 2.2f, 55.0f, {0.70f, 0.36f, 1.0f, 0.3f}},
        {5, {0.62f, 0.92f}, 1.8f, -65.0f, {1.0f, 0.25f, 0.30f, 0.3f}},
    };
    const Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Instance();
    for (const Saw& saw : saws) {
        Engine::SceneObject* object = world.CreateObject("Saw");
        // No position is set here: the anchor gets the view size, the fraction and the scale
        // instead.
        object->AddComponent<ViewportAnchor>(VIEW_SIZE, saw.viewFraction, saw.scale);
        auto* sprite = object->AddComponent<Engine::SpriteRenderer>(
            atlas.Find(GameSprites::Name(GameSprites::Saw(saw.colour))), saw.tint);
        sprite->SetSortOrder(SAW_ORDER);
        auto* spin = object->AddComponent<General::Animation::WoodSawAnimation>();
        // The animation takes speed and direction apart: -30 becomes a top speed of 30 with
        // clockwise on, 40 stays 40 with it off.
        spin->SetMaxRotationSpeed(saw.speed > 0.0f ? saw.speed : -saw.speed);
        spin->SetClockWise(saw.speed < 0.0f);
        spin->SetTimeToReachMaxSpeed(4.0f);
        spin->SetSpinning(true);
    }
}

// Embers rising from below the view behind the menu, in the accent colour
// with trails of it, across the widest window and up past the title.
void BuildEmbers(Engine::Runtime& world) {
    Engine::ParticleSettings embers;
    embers.looping = true;
    embers.duration = 4.0f;
    // At 18 a second and lives of 6 to 9 seconds, about 108 to 162 embers are alive at once, so
    // the cap sits near the top of that range. Raising the rate or the lifetime calls for a higher
    // cap.
    embers.maxParticles = 160;
    embers.rateOverTime = 18.0f;
    embers.startSize = {0.08f, 0.2f};
    embers.startSpeed = {1.2f, 2.6f};
    embers.startLifetime = {6.0f, 9.0f};
    embers.shape = Engine::ParticleShape::Cone;
    embers.shapeRadius = 2.5f * VIEW_SIZE;
    embers.coneAngle = 12.0f;
    // The colour keys stay white, so only the alpha changes over a life: from 0 up to 0.8 at 15%,
    // down to 0.5 at 70% and to 0 at the end, with no sudden appearing or vanishing.
    embers.colorOverLifetime = {{{{1, 1, 1, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}},
                                {{0.0f, 0.0f}, {0.8f, 0.15f}, {0.5f, 0.7f}, {0.0f, 1.0f}}};
    embers.sizeEnd = 0.4f;
    embers.trails = true;
    embers.trailWidth = 0.04f;
    Engine::SceneObject* object = world.CreateObject("Embers");
    // The camera's view reaches down to y = -10, so at -11 the embers start out of sight.
    object->GetTransform().SetLocalPosition({0.0f, -VIEW_SIZE - 1.0f});
    auto* effect = object->AddComponent<Engine::ParticleEffect>(embers);
    effect->SetSortOrder(EMBER_ORDER);
    object->AddComponent<VibedParticles>();
    object->AddComponent<VibedTrailedParticles>();
}

} // namespace

void MainMenuScene::Register(Engine::Runtime& world) {
    // The callback passes no reader, so a menu loaded by name uses the default one.
    world.Scenes().Register(NAME, [](Engine::Runtime& w) { Build(w); });
}

void MainMenuScene::Build(Engine::Runtime& world, HighScoreUIManager::ScoreReader readScores) {
    Engine::Runtime::ConstructionScope scope(world);
    BuildServices(world);
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(VIEW_SIZE);
    camera->SetBackgroundColor({0.010f, 0.012f, 0.035f, 1.0f});
    BuildMenuFloor(world);
    BuildSaws(world);
    BuildEmbers(world);
    MainMenuCanvas::Build(world, std::move(readScores));
    // Stays last: it sees only the roots that exist by now, and one created after it would not be
    // added to the scope.
    for (Engine::SceneObject* root : world.ActiveScene().roots) scope.Add(root);
}

} // namespace Quillfen::Content

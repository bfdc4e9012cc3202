#include "content/GameScene.h"

#include "content/ArenaGridImpacts.h"
#include "content/GameLayers.h"
#include "content/GameManagerBuilder.h"
#include "content/GameScoring.h"
#include "content/canvases/GameCanvas.h"
#include "content/canvases/HintsBlock.h"
#include "content/canvases/PauseCanvas.h"
#include "content/player/CraftBuilder.h"
#include "content/spawning/GruntSpawners.h"
#include "effects/CameraShake.h"
#include "game/GameManager.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpringGridRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterShooter.h"
#include "procedural/sprites/GameSprites.h"
#include "screens/GameUIManager.h"

#include <cmath>

namespace Quillfen::Content {

namespace {

// Sort orders of the arena's layers, back to front.
constexpr int FLOOR_ORDER = -100;
constexpr int EDGE_ORDER = -90;

// With a half size of 9 the inner faces of the walls lie at 8.8.
constexpr float WALL_INSET = 0.2f;

const Engine::Color GRID_COLOR{0.10f, 0.16f, 0.32f, 0.55f};
// Where a blast has bent it furthest the grid lights up.
const Engine::Color BENT_GRID_COLOR{0.30f, 0.55f, 1.20f, 0.95f};
// Beyond the arena the floor goes on, fainter, to the edge of the widest and
// the tallest window (32:9, an upright phone): the frame is never a dead black field.
const Engine::Color MARGIN_GRID_COLOR{0.10f, 0.16f, 0.32f, 0.22f};
constexpr float MARGIN_REACH = 40.0f;
const Engine::Color EDGE_COLOR{0.35f, 0.75f, 1.6f, 1.0f};

void AddLine(Engine::Runtime& world, Engine::Transform& parent, Engine::Vector2 from, Engine::Vector2 to,
             float width, const Engine::Color& color, int sortOrder) {
    auto* line = world.CreateObject("Line", &parent)->AddComponent<Engine::LineRenderer>(2);
    const Engine::Vector2 points[2] = {from, to};
    line->SetPositions(points, 2);
    line->SetWidth(width);
    line->SetColor(color);
    line->SetSortOrder(sortOrder);
    line->SetAntialiased(true);
}

// One grid line across the margins at `at` (along y when `vertical`): beyond
// the arena's edges; inside them the arena's own bending grid draws it.
void AddGridLine(Engine::Runtime& world, Engine::Transform& floor, float at, bool vertical) {
    const float h = GameScene::HALF_SIZE;
    const auto point = [vertical, at](float along) {
        return vertical ? Engine::Vector2{at, along} : Engine::Vector2{along, at};
    };
    if (std::fabs(at) > h) {
        AddLine(world, floor, point(-MARGIN_REACH), point(MARGIN_REACH), 0.03f, MARGIN_GRID_COLOR,
                FLOOR_ORDER);
        return;
    }
    AddLine(world, floor, point(-MARGIN_REACH), point(-h), 0.03f, MARGIN_GRID_COLOR, FLOOR_ORDER);
    AddLine(world, floor, point(h), point(MARGIN_REACH), 0.03f, MARGIN_GRID_COLOR, FLOOR_ORDER);
}

// The arena's floor: a spring grid pinned along the glowing rim, one point
// every half unit and a line every unit, which the game's blasts bend.
void AddArenaGrid(Engine::Runtime& world, Engine::Transform& floor) {
    Engine::SceneObject* grid = world.CreateObject("ArenaGrid", &floor);
    const float h = GameScene::HALF_SIZE;
    Engine::SpringGridSettings settings;
    settings.halfSize = {h, h};
    Engine::SpringGridLook look;
    look.color = GRID_COLOR;
    look.bentColor = BENT_GRID_COLOR;
    auto* renderer = grid->AddComponent<Engine::SpringGridRenderer>(settings, look);
    renderer->SetSortOrder(FLOOR_ORDER);
    grid->AddComponent<ArenaGridImpacts>(renderer);
}

void BuildFloor(Engine::Runtime& world) {
    Engine::Transform& floor = world.CreateObject("Floor")->GetTransform();
    const float h = GameScene::HALF_SIZE;
    AddArenaGrid(world, floor);
    const int reach = static_cast<int>(MARGIN_REACH);
    for (int i = -reach; i <= reach; ++i) {
        AddGridLine(world, floor, static_cast<float>(i), true);
        AddGridLine(world, floor, static_cast<float>(i), false);
    }
    // The glowing rim: a wide faint line under a thin bright one.
    const Engine::Vector2 corners[5] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}, {-h, -h}};
    for (int i = 0; i < 4; ++i) {
        AddLine(world, floor, corners[i], corners[i + 1], 0.45f,
                {EDGE_COLOR.r * 0.25f, EDGE_COLOR.g * 0.25f, EDGE_COLOR.b * 0.25f, 0.0f}, EDGE_ORDER);
        AddLine(world, floor, corners[i], corners[i + 1], 0.08f, EDGE_COLOR, EDGE_ORDER + 1);
    }
}

// The position is the middle of the wall and the size its full extent; BuildWalls relies on this
// when it moves each wall out by half its thickness.
void AddWall(Engine::Runtime& world, Engine::Transform& parent, Engine::Vector2 position,
             Engine::Vector2 size) {
    Engine::SceneObject* wall = world.CreateObject("Wall", &parent);
    wall->SetLayer(GameLayers::WALL);
    wall->GetTransform().SetLocalPosition(position);
    wall->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Static);
    wall->AddComponent<Engine::BoxCollider>(size);
}

void BuildWalls(Engine::Runtime& world) {
    Engine::Transform& walls = world.CreateObject("Walls")->GetTransform();
    // The walls start a little inside the glowing rim: a bullet moves half a unit a
    // physics step, so it is found in a wall up to that deep, and its sparks then
    // fly about the rim rather than beyond it.
    const float h = GameScene::HALF_SIZE - WALL_INSET;
    const float thickness = 1.0f;
    // With h at 8.8 this wall is centred at y 9.3 and reaches from 8.8 to 9.8. It is 19.6 wide,
    // one thickness more on either side than the arena, so the top and bottom walls close the
    // corners and the side walls need only be 17.6 tall.
    AddWall(world, walls, {0.0f, h + thickness * 0.5f}, {2 * h + 2 * thickness, thickness});
    AddWall(world, walls, {0.0f, -h - thickness * 0.5f}, {2 * h + 2 * thickness, thickness});
    AddWall(world, walls, {h + thickness * 0.5f, 0.0f}, {thickness, 2 * h});
    AddWall(world, walls, {-h - thickness * 0.5f, 0.0f}, {thickness, 2 * h});
}

void BuildCameras(Engine::Runtime& world) {
    // One unit more than the arena's half size, so the view of 10 leaves a margin around the rim
    // at 9.
    auto* camera =
        world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(GameScene::HALF_SIZE + 1.0f);
    camera->SetMinimumHalfWidth(GameScene::HALF_SIZE + 1.0f); // the whole arena on a portrait phone too
    camera->SetBackgroundColor({0.010f, 0.012f, 0.035f, 1.0f});
    Engine::SceneObject* virtualCamera = world.CreateObject("Virtual Camera");
    virtualCamera->AddComponent<Engine::VirtualCamera>();
    virtualCamera->AddComponent<General::Camera::CameraShake>();
}

} // namespace

void GameScene::Register(Engine::Runtime& world, const GameSprites& sprites, const GameAssets& assets) {
    // The builder captures references, not copies, and reads through them whenever it runs.
    world.Scenes().Register(NAME, [&sprites, &assets](Engine::Runtime& w) { Build(w, sprites, assets); });
}

void GameScene::Build(Engine::Runtime& world, const GameSprites& sprites, const GameAssets& assets) {
    Engine::Runtime::ConstructionScope scope(world);
    BuildCameras(world);
    BuildFloor(world);
    BuildWalls(world);

    Engine::Transform& controls = world.CreateObject("TouchControls")->GetTransform();
    auto* leftStick = world.CreateObject("MovementStick", &controls)
                          ->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Left);
    auto* rightStick = world.CreateObject("RotationStick", &controls)
                           ->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Right);
    Engine::SceneObject* craft = CraftBuilder::Build(world, sprites, assets, leftStick, rightStick);
    GameManager* manager = GameManagerBuilder::Build(world, assets, craft->GetComponent<CharacterShooter>());
    const GameCanvas::Parts canvas = GameCanvas::Build(world);
    manager->SetUiManager(canvas.manager);
    GruntSpawners::Build(world, manager, &craft->GetTransform());
    GameScoring::Build(world, manager, canvas.score);
    HintsBlock::Build(world, *canvas.playView, manager, craft->GetComponent<CharacterShooter>());
    PauseCanvas::Build(world, manager, canvas.playView);
    for (Engine::SceneObject* root : world.ActiveScene().roots) scope.Add(root);
}

Engine::SceneObject* GameScene::FindCraft(Engine::Runtime& world) {
    // The name alone is not enough: a root that is no longer alive is passed over, so the caller
    // gets a living craft or null, as in a scene without one.
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (root->Name() == CraftBuilder::NAME && root->IsAlive()) return root;
    return nullptr;
}

} // namespace Quillfen::Content

/*
 * Builds the arena level and finds the player's craft in it. Register stores a builder under the
 * scene's name, and running it calls Build, which fills the world in a fixed order: pools, audio,
 * helpers, camera, walls, touch sticks and craft. The order matters, because audio draws on the
 * pools and the craft's controls take pointers to the sticks. FindCraft later recognises the craft
 * by the name it was built with.
 */
#include "content/ArenaScene.h"

#include "content/audio/AudioContent.h"
#include "core/ObjectPool.h"
#include "core/TimeUtil.h"
#include "movement/TopDownMovement.h"
#include "movement/TopDownRotation.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/CharacterMovement.h"
#include "player/CharacterRotation.h"
#include "player/MouseUtil.h"

#include <memory>

namespace Quillfen::Content {

namespace {

// BuildCraft gives the object this name and FindCraft compares against it, so both must go on
// using the one constant.
constexpr const char* CRAFT_NAME = "Player";

void AddWall(Engine::Runtime& world, Engine::Transform& parent, Engine::Vector2 position,
             Engine::Vector2 size) {
    Engine::SceneObject* wall = world.CreateObject("Wall", &parent);
    wall->GetTransform().SetLocalPosition(position);
    wall->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Static);
    wall->AddComponent<Engine::BoxCollider>(size);
}

// The walls stand outside the square, with their inner faces at the half size. Top and bottom run
// one thickness past each side to close the corners, and the sides fill the gap between them. For
// a half size of 10, the top wall is centred at (0, 10.5) and measures 22 by 1, while a side wall
// is 20 tall.
void BuildWalls(Engine::Runtime& world) {
    Engine::Transform& walls = world.CreateObject("Walls")->GetTransform();
    const float h = ArenaScene::HALF_SIZE;
    const float thickness = 1.0f;
    AddWall(world, walls, {0.0f, h + thickness * 0.5f}, {2 * h + 2 * thickness, thickness});
    AddWall(world, walls, {0.0f, -h - thickness * 0.5f}, {2 * h + 2 * thickness, thickness});
    AddWall(world, walls, {h + thickness * 0.5f, 0.0f}, {thickness, 2 * h});
    AddWall(world, walls, {-h - thickness * 0.5f, 0.0f}, {thickness, 2 * h});
}

void BuildCraft(Engine::Runtime& world, Engine::OnScreenJoystick* leftStick,
                Engine::OnScreenJoystick* rightStick) {
    Engine::SceneObject* craft = world.CreateObject(CRAFT_NAME);
    craft->AddComponent<Engine::PhysicsBody>(Engine::PhysicsBody::Type::Dynamic);
    craft->AddComponent<Engine::CircleCollider>(0.5f);
    craft->AddComponent<General::Movement::TopDownMovement>(General::Movement::TopDownMovementSettings{
        .movementSpeed = 7.0f,
        .movementSmoothing = 0.12f,
        .speedMultiplierOnUnscaledTime = 0.5f,
        .smoothingMultiplierOnUnscaledTime = 1.0f,
    });
    craft->AddComponent<General::Movement::TopDownRotation>(General::Movement::TopDownRotationSettings{
        .rotationOffset = -90.0f,
        .rotationSmoothing = 0.05f,
        .smoothingMultiplierOnUnscaledTime = 75.0f,
    });
    craft->AddComponent<CharacterMovement>(leftStick);
    craft->AddComponent<CharacterRotation>(rightStick);
}

} // namespace

void ArenaScene::Register(Engine::Runtime& world, ArenaAssets assets) {
    // The callback outlives this call, so it shares ownership of the assets. Copies of it use the
    // same set, and Build only reads them, so the scene can be built again.
    auto shared = std::make_shared<ArenaAssets>(std::move(assets));
    world.Scenes().Register(NAME, [shared](Engine::Runtime& w) { Build(w, *shared); });
}

void ArenaScene::Build(Engine::Runtime& world, const ArenaAssets& assets) {
    Engine::Runtime::ConstructionScope scope(world);
    // The registry is created first: the audio manager takes its whole pool of outputs when created.
    world.CreateObject("ObjectPool")->AddComponent<ObjectPooling::ObjectPool>(assets.pools);
    AudioContent::CreateAudioManager(world, assets.audioClips);
    world.CreateObject("TimeUtil")->AddComponent<TimeUtil>(0.25f);
    world.CreateObject("MouseUtil")->AddComponent<MouseUtil>();
    // The extra unit equals the wall thickness in BuildWalls; consider both when changing either.
    world.CreateObject("Main Camera")->AddComponent<Engine::Camera>(HALF_SIZE + 1.0f);
    BuildWalls(world);

    Engine::Transform& controls = world.CreateObject("TouchControls")->GetTransform();
    auto* leftStick = world.CreateObject("MovementStick", &controls)
                          ->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Left);
    auto* rightStick = world.CreateObject("RotationStick", &controls)
                           ->AddComponent<Engine::OnScreenJoystick>(Engine::Stick::Right);
    BuildCraft(world, leftStick, rightStick);
    // Has to stay last, since a root created after this loop would not be handed to the scope.
    // Walls and sticks are children, so only their parents are added here.
    for (Engine::SceneObject* root : world.ActiveScene().roots) scope.Add(root);
}

// Looks through top-level objects only and passes over a craft that is still listed but no longer
// alive. Callers must expect null when there is no living craft.
Engine::SceneObject* ArenaScene::FindCraft(Engine::Runtime& world) {
    for (Engine::SceneObject* root : world.ActiveScene().roots)
        if (root->Name() == CRAFT_NAME && root->IsAlive()) return root;
    return nullptr;
}

} // namespace Quillfen::Content

#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Engine {
class PhysicsBody;
class SceneObject;
class SpringGridRenderer;
} // namespace Engine

namespace Quillfen {
class BaseSawGruntBody;
class CharacterShooter;
struct ExplosionEffects;
} // namespace Quillfen

namespace Quillfen::Content {

// What bends the arena's grid: every blast the craft sets off (unlocks, hits,
// its death, the shield coming up, losing a spike and breaking) and every
// grunt's death kick the grid where they happen, a red grunt's blast as far as
// it reaches; the craft's own motion leaves a wake behind it. It only listens
// and reads: nothing of the game hears back from the grid. With reduced
// flashing the bends are smaller and die away sooner.
class ArenaGridImpacts : public Engine::Component {
public:
    // How fast a blast kicks the grid, per unit of its push on the grunts.
    static constexpr float BLAST_SPEED_PER_PUSHBACK = 0.55f;
    // A grunt's death, whatever its colour: a small kick about where it was.
    static constexpr float DEATH_RADIUS = 2.0f;
    static constexpr float DEATH_SPEED = 3.5f;
    // The wake: a push round the craft that grows with its speed.
    static constexpr float WAKE_RADIUS = 1.4f;
    static constexpr float WAKE_PUSH_PER_SPEED = 5.0f;

    explicit ArenaGridImpacts(Engine::SpringGridRenderer* grid) : _grid(grid) {}

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ListenToCraft();
    void ListenToGrunts();
    void ListenToGrunt(Engine::SceneObject& grunt);
    void StopListening();
    void OnCraftBlast(const ExplosionEffects& effects);
    void OnGruntDied(const BaseSawGruntBody& body);
    void OnRedBlast(const BaseSawGruntBody& body);
    void Blast(const Engine::Component& at, float radius, float speed);

    Engine::SpringGridRenderer* _grid;
    Engine::Ref<CharacterShooter> _shooter;
    Engine::Ref<Engine::PhysicsBody> _craftBody;
    std::vector<Engine::Ref<Engine::SceneObject>> _grunts;
};

} // namespace Quillfen::Content

#pragma once

#include "core/IHittable.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "player/CharacterGunNozzleInfo.h"
#include "player/CharacterInfo.h"
#include "player/CraftExplosions.h"
#include "player/ExplosionEffects.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Collider;
class OnScreenJoystick;
class ParticleEffect;
class PhysicsBody;
class SceneObject;
} // namespace Engine
namespace General::Animation {
class SpriteFade;
}
namespace General::Base {
class BaseAnimatableGun;
}
namespace General::Movement {
class TopDownMovement;
class TopDownRotation;
} // namespace General::Movement

namespace Quillfen {

class CharacterMovement;
class CharacterRotation;
class ICharacterIndicator;
class ICharacterSpikeManager;

struct CharacterShooterSettings {
    // Components; movement and rotation default to the ones on the craft's own object.
    CharacterMovement* movement = nullptr;
    CharacterRotation* rotation = nullptr;
    ICharacterIndicator* indicator = nullptr; // none: no threat indicators to stop
    ICharacterSpikeManager* spikes = nullptr; // none: the craft has no spike shield
    // TouchControls: the right stick, the one that aims the craft.
    Engine::OnScreenJoystick* rotationStick = nullptr;
    // Collider
    Engine::Collider* collider = nullptr;
    // Display: the fade of the craft's body sprite.
    General::Animation::SpriteFade* spriteFade = nullptr;
    // CharacterInfo, NozzleInfo; without a tuning asset the defaults apply, without a
    // nozzle asset the guns never change layout.
    std::shared_ptr<const CharacterInfo> characterInfo;
    std::shared_ptr<const CharacterGunNozzleInfo> nozzleInfo;
    // UnlockFX, HitFX
    std::vector<Engine::ParticleEffect*> unlockFXs;
    std::vector<Engine::ParticleEffect*> hitFXs;
};

// The player's craft as a fighter. It carries the guns among its children (gun
// k joins at unlock level k, and level k lays all guns out by the nozzle
// layout of that level), presses every gun's trigger while the right stick is
// past its dead zone, and decides what a hit does: inside the invulnerability
// window only a small blast; with the spike shield up the shield takes it;
// otherwise one level down, or death at level 0. Every level change, demotion
// and death is reported to the game manager; unlocks, hits, death and the
// shield's events set off area blasts that push and damage the grunts around.
//
// Without a game manager (tests, tools) the craft counts itself alive until it
// dies and takes bullet hits itself.
class CharacterShooter : public Engine::Component, public General::Interface::IHittable {
public:
    // Blasts that may work through their grunts at the same time, each with its own list.
    static constexpr int EXPLOSION_RESULT_SETS = CraftExplosions::RESULT_SETS;

    explicit CharacterShooter(CharacterShooterSettings settings = {});
    ~CharacterShooter() override;

    // One level up, with its blast, effects, sound and screen flash.
    void OnUnlockGun();
    // A hit reached the craft (the game manager forwards only while the player
    // lives); `hitter` is what touched it, when known.
    void OnPlayerHit(const Engine::SceneObject* hitter = nullptr);
    // A bullet touched the craft: it knocks the craft back, then counts as a hit.
    void OnGotHit(Engine::Collider* hitter) override;
    // Pushes and damages the grunts inside the blast's circle, one per frame
    // from this one on, and asks for its slow motion and camera shake.
    void SetOffExplosion(const ExplosionEffects& effects);

    // Every hit that reaches the living craft, whatever it then costs (nothing
    // inside the invulnerability window, a spike, a level or the game).
    Engine::Event<> OnHitTaken;
    // The hit that ends the game, with what dealt it (null when unknown).
    Engine::Event<const Engine::SceneObject*> OnKilledBy;
    // Every blast the craft sets off, round the craft: unlocks, hits, death and the shield's.
    Engine::Event<const ExplosionEffects&> OnExplosionSetOff;

    int CurrentlyUnlockedLevel() const { return _currentlyUnlockedLevel; }
    bool AtMaxUnlockLevel() const;
    bool IsAnyGunAnimating() const;
    void SetControlEnabled(bool value);
    void SetGunsEnabled(bool value);
    void SetSpritesEnabled(bool value);
    void SetColliderEnabled(bool value);
    void SetUsingUnscaledTime(bool value);
    bool SpikesEnabled() const;
    void SetSpikesEnabled(bool value);

    const CharacterInfo& Info() const { return *_characterInfo; }
    const std::vector<General::Base::BaseAnimatableGun*>& Guns() const { return _guns; }
    // Layouts waiting for the guns to finish animating, oldest first.
    int QueuedAnimationCount() const {
        return static_cast<int>(_animationQueue.size() - _animationQueueHead);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CacheReferences();
    void CacheMovement();
    void Initialize();
    void SetupSelf();
    void SetupSpikes();
    void SetupGuns();
    void WarnAboutShortLayouts() const;
    void CheckGameManager();
    void CacheInput();
    void CheckGuns();
    void CheckQueuedAnimations();
    bool IsPlayerAlive() const;
    int GunCount() const;
    void SetGunUnlockLevel(int index);
    void PlayUnlockAnimation(int index);
    void OnPlayerDemoted();
    void LowerBrokenShield();
    void PlayUnlockFXs();
    void PlayHitFXs();
    void PlayDeathFXs();
    Engine::Routine OnPlayerDeathRoutine();

    // Components
    CharacterMovement* _movement;
    CharacterRotation* _rotation;
    ICharacterIndicator* _indicator;
    ICharacterSpikeManager* _spikes;
    Engine::OnScreenJoystick* _rotationStick;
    Engine::Collider* _collider;
    General::Animation::SpriteFade* _spriteFade;
    std::shared_ptr<const CharacterInfo> _characterInfo;
    std::shared_ptr<const CharacterGunNozzleInfo> _nozzleInfo;
    std::vector<Engine::ParticleEffect*> _unlockFXs;
    std::vector<Engine::ParticleEffect*> _hitFXs;

    General::Movement::TopDownMovement* _topDownMovement = nullptr;
    General::Movement::TopDownRotation* _topDownRotation = nullptr;
    Engine::PhysicsBody* _body = nullptr;

    std::vector<General::Base::BaseAnimatableGun*> _guns;
    // A first-in first-out queue of levels whose layout waits for the running animations.
    std::vector<int> _animationQueue;
    size_t _animationQueueHead = 0;
    CraftExplosions _explosions{*this};
    Engine::Vector2 _lastFrameStickDirection;
    bool _triggerJustPressed = false;
    bool _triggerJustReleased = false;
    float _timeLastHit = 0.0f;
    bool _hasBeenHit = false;
    bool _hasDied = false;
    int _currentlyUnlockedLevel = 0;
};

} // namespace Quillfen

#pragma once

#include "core/Ticker.h"
#include "platform/scene/Component.h"
#include "player/ICharacterSpikeManager.h"

#include <vector>

namespace Engine {
class ParticleEffect;
}

namespace General::Animation {
class WoodSawAnimation;
}

namespace Quillfen {

class BaseSawGruntSpike;
class CharacterSpike;

struct CharacterSpikeManagerSettings {
    // FXs
    Engine::ParticleEffect* shieldActiveFX = nullptr;
    Engine::ParticleEffect* shieldHitFX = nullptr;
    Engine::ParticleEffect* shieldDestroyedFX = nullptr;
};

// The craft's spike shield: the ring of spikes among the craft's children.
// Raised, it shows and restores every spike, spins the craft like a saw and
// counts its lifetime on scaled time; each hit on the craft breaks one spike
// (bullets touching a spike break nothing); it goes down when its time is up or
// its last spike breaks, both through the game manager. Coming up, losing a
// spike and going down each set off a blast around the craft through
// OnExplosion, with particles and a sound of their own.
//
// Spikes left whole when the shield goes down stay in place, hidden and
// untouchable, so a shield that is down stops no bullet.
class CharacterSpikeManager : public Engine::Component, public ICharacterSpikeManager {
public:
    static constexpr float SPIN_MAX_ROTATION_SPEED = 500.0f; // degrees per second
    static constexpr float SPIN_TIME_TO_MAX_SPEED = 2.5f;
    static constexpr float SPIN_TIME_TO_MIN_SPEED = 1.0f;

    explicit CharacterSpikeManager(const CharacterSpikeManagerSettings& settings = {});

    // Stores the tuning and applies it.
    void SetCharacterInfo(const CharacterInfo* characterInfo) override;
    bool IsActive() const override { return _isAlive; }
    // Does all of its work on every write, so raising a raised shield re-arms it.
    void SetIsActive(bool value) override;
    bool DamageASpike() override;

    bool IsAnySpikeAlive() const;
    // The lifetime restarted and every spike back in place, whole.
    void Reset();
    void ApplyCharacterInfo();

    General::Animation::WoodSawAnimation* WoodSawAnimation() const { return _woodSawAnimation; }
    const std::vector<CharacterSpike*>& Spikes() const { return _spikes; }
    // Scaled seconds the shield has been up since its last reset.
    float TimeUp() const { return _ticker.TimePassed(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ConfigureSpin();
    void DisplaySpikes(bool value);
    void TakeDownWholeSpikes();
    void PlayShieldEffects(bool raised);
    void OnSpikeKilled(BaseSawGruntSpike* spike);
    void AskToLower();

    Engine::ParticleEffect* _shieldActiveFX;
    Engine::ParticleEffect* _shieldHitFX;
    Engine::ParticleEffect* _shieldDestroyedFX;
    std::vector<CharacterSpike*> _spikes;
    General::Animation::WoodSawAnimation* _woodSawAnimation = nullptr;
    const CharacterInfo* _characterInfo = nullptr;
    General::Ticker _ticker{0.0f, true};
    bool _isAlive = false;
    bool _started = false;
};

} // namespace Quillfen

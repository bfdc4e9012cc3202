/*
 * Copies the current accent colour into the particle effect's trail settings on waking, and again
 * on each colour change until the object is destroyed.
 */
#include "effects/VibedTrailedParticles.h"

#include "effects/Vibe.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

void VibedTrailedParticles::Awake() {
    _trailModule = GetComponent<Engine::ParticleEffect>();
    ApplyColor(Vibe::Color());
    Vibe::OnColorChanged.Subscribe([this](Engine::Color color) { ApplyColor(color); }, this);
}

void VibedTrailedParticles::OnDestroy() { Vibe::OnColorChanged.UnsubscribeAll(this); }

void VibedTrailedParticles::ApplyColor(const Engine::Color& color) {
    // Stored before the null check, so TrailGradient() follows the accent even without a particle
    // effect.
    _trailGradient = Engine::Gradient::Constant(color);
    if (!_trailModule) return;
    Engine::ParticleSettings settings = _trailModule->Settings();
    settings.trailColor = _trailGradient;
    _trailModule->SetSettings(settings);
}

} // namespace Quillfen

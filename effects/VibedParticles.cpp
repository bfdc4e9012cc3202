/*
 * Keeps a particle effect's start colour on the accent colour, from Awake until the object is
 * destroyed.
 */
#include "effects/VibedParticles.h"

#include "effects/Vibe.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

void VibedParticles::Awake() {
    _mainModule = GetComponent<Engine::ParticleEffect>();
    // Picks up the colour set before this subscribed.
    ApplyColor(Vibe::Color());
    Vibe::OnColorChanged.Subscribe([this](Engine::Color color) { ApplyColor(color); }, this);
}

void VibedParticles::OnDestroy() { Vibe::OnColorChanged.UnsubscribeAll(this); }

void VibedParticles::ApplyColor(const Engine::Color& color) {
    if (!_mainModule) return;
    // Changes one field of the current settings, so the others are written back as they were.
    Engine::ParticleSettings settings = _mainModule->Settings();
    settings.startColor = color;
    _mainModule->SetSettings(settings);
}

} // namespace Quillfen

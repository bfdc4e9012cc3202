/*
 * Resizes a particle ring to follow the radius in the body's current record, and touches the
 * effect only when that radius differs from the one last shown.
 */
#include "content/enemies/AreaReachDisplay.h"

#include "content/enemies/GruntEffects.h"
#include "enemies/BaseSawGruntBody.h"
#include "enemies/RedSawGruntInfo.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

void AreaReachDisplay::Awake() { _ring = GetComponent<Engine::ParticleEffect>(); }

void AreaReachDisplay::Update() {
    if (!_ring || !_body || !_body->IsAlive()) return;
    const auto* info = dynamic_cast<const Quillfen::RedSawGruntInfo*>(_body->Info());
    // _shownRadius starts at -1, so the first record seen sets the ring's size.
    if (!info || info->EffectorRadius == _shownRadius) return;
    _shownRadius = info->EffectorRadius;
    Engine::ParticleSettings settings = _ring->Settings();
    settings.startSize = GruntEffects::AreaRingSizeFor(_shownRadius);
    _ring->SetSettings(settings);
}

} // namespace Quillfen::Content

/*
 * Gathers the separate registrations into one call: the physics layers first, then the audio,
 * weapon, grunt and threat indicator templates, the last three drawing on the same sprites.
 */
#include "content/GameTemplates.h"

#include "content/AudioContent.h"
#include "content/GameLayers.h"
#include "content/enemies/GruntTemplates.h"
#include "content/player/ThreatIndicators.h"
#include "content/weapons/WeaponTemplates.h"

namespace Quillfen::Content {

void RegisterGameTemplates(const GameSprites& sprites) {
    GameLayers::Register();
    AudioContent::RegisterTemplates();
    WeaponTemplates::Register(sprites);
    GruntTemplates::Register(sprites);
    ThreatIndicators::Register(sprites);
}

} // namespace Quillfen::Content

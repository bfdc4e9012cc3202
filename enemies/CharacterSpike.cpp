/*
 * Ignores collider hits and breaks at once when told, whatever health remains.
 */
#include "enemies/CharacterSpike.h"

namespace Quillfen {

void CharacterSpike::OnGotHit(Engine::Collider*) {}

void CharacterSpike::OnHit() { OnKilledRoutine(1.0f, false); }

} // namespace Quillfen

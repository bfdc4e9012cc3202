/*
 * Looks up the sprite's fade once on waking; SpriteFade() gives null before that.
 */
#include "enemies/BaseSawGruntRenderer.h"

#include "effects/SpriteFade.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen {

void BaseSawGruntRenderer::Awake() { _spriteFade = GetComponent<General::Animation::SpriteFade>(); }

} // namespace Quillfen

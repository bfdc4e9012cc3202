#pragma once

#include "content/enemies/GruntKinds.h"
#include "enemies/BaseSawGruntBody.h"

namespace Engine {
class SceneObject;
}

namespace Quillfen::Content {

class GameSprites;

// Builds the parts every saw grunt shares, on a template's root: the shell that
// pursues (a leashed grunt, as its spawner wants), a "Body" child on the grunt
// layer with its saw sprite, inner highlight, streak and solid collider,
// spinning with its spikes, and the kind's spikes spread evenly round
// the rim, each pointing out, with a main trail, a highlight trail at its tip
// and sparks for when it is shot off. The colour's body component and its own
// parts (gun, area ring) are the caller's to add, with the settings returned.
//
// The saw is drawn with the plain sprite shader: its picture is bright line art
// over a see-through fill, which the outline shader would light all over,
// blurring the marks that tell the colours apart; the picture's own bright rim
// and the bloom make its outline.
class GruntBuilder {
public:
    static constexpr float BODY_RADIUS = 0.45f; // the solid collider, just inside the teeth
    static constexpr float SPIKE_ROOT_RADIUS = 0.42f;
    // Sort orders of a grunt's sprites; its trails take the order its spawner gives them.
    static constexpr int SPIKE_ORDER = 30;
    static constexpr int BODY_ORDER = 32;
    static constexpr int HIGHLIGHT_ORDER = 34;
    static constexpr int GUN_ORDER = 36;
    // The yellow grunt's barrel: longer and wider than the craft's, so it reads past the saw's teeth.
    static constexpr float GUN_SCALE_WIDTH = 2.0f;
    static constexpr float GUN_SCALE_LENGTH = 1.35f;
    // The red grunt's reach until a record gives the real one.
    static constexpr float DEFAULT_AREA_RADIUS = 3.0f;

    struct Parts {
        Engine::SceneObject* body = nullptr;
        Quillfen::BaseSawGruntBodySettings bodySettings;
    };

    static Parts Build(Engine::SceneObject& root, const GruntKind& kind, const GameSprites& sprites);
};

} // namespace Quillfen::Content

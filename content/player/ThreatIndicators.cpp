/*
 * Supplies both halves of the threat display: Register stores a recipe that builds one arrow, and
 * AddTo puts the component on the craft that looks for grunts. The recipe is only a stored
 * function, so no arrow exists until a template is instantiated.
 */
#include "content/player/ThreatIndicators.h"

#include "content/GameLayers.h"
#include "content/TemplateLibrary.h"
#include "effects/SpriteFade.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "player/BaseGruntIndicator.h"
#include "player/CharacterIndicator.h"
#include "procedural/sprites/GameSprites.h"

namespace Quillfen::Content {

namespace {

constexpr float ARROW_SCALE = 0.85f;

Engine::ObjectTemplate IndicatorTemplate(const GameSprites& sprites) {
    // Fetched now and captured by value, because the function runs later and must not depend on
    // the sprites reference still being valid.
    const Engine::Sprite look = sprites.Get(SpriteId::Arrow);
    return Engine::ObjectTemplate(ThreatIndicators::TEMPLATE, [look](Engine::SceneObject& root) {
        Engine::SceneObject* arrow = root.World().CreateObject("Arrow", &root.GetTransform());
        // The arrow sits off its root, so turning the root swings it round a circle. For a grunt
        // to the right, angle 0 with the -90 offset carries (0, 1.3) to (1.3, 0).
        arrow->GetTransform().SetLocalPosition({0.0f, ThreatIndicators::ARROW_RADIUS});
        arrow->GetTransform().SetLocalScale({ARROW_SCALE, ARROW_SCALE});
        // Alpha 0 keeps a new arrow invisible until its fade brings it up.
        auto* sprite = arrow->AddComponent<Engine::SpriteRenderer>(look, Engine::Color{1, 1, 1, 0});
        sprite->SetBlend(Engine::BlendMode::Additive);
        sprite->SetSortOrder(ThreatIndicators::ARROW_ORDER);
        auto* fade = arrow->AddComponent<General::Animation::SpriteFade>();
        // The arrow is drawn along +y; the pointing angle is measured from +x.
        root.AddComponent<Quillfen::BaseGruntIndicator>(Quillfen::BaseGruntIndicatorSettings{
            .indicator = {.sprite = fade, .rotationOffset = -90.0f},
            .scalePivot = &arrow->GetTransform(),
        });
    });
}

} // namespace

void ThreatIndicators::Register(const GameSprites& sprites) {
    TemplateLibrary::Register(TEMPLATE, IndicatorTemplate(sprites));
}

Quillfen::ICharacterIndicator* ThreatIndicators::AddTo(Engine::SceneObject& craft) {
    return craft.AddComponent<Quillfen::CharacterIndicator>(Engine::LayerMask::Of(GameLayers::GRUNT));
}

} // namespace Quillfen::Content

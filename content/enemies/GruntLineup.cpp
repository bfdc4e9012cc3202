/*
 * Draws one grunt of each kind straight into a render frame, with no scene objects, physics or
 * particles behind it. Add spaces the kinds along the x axis, and AddGrunt looks up each one's
 * colours and scale and pushes its sprites. Radii and sort orders come from the constants the real
 * templates use, so the picture follows them when they change. The frame is only appended to, so
 * what it already holds stays.
 */
#include "content/enemies/GruntLineup.h"

#include "content/enemies/GruntBuilder.h"
#include "content/enemies/GruntEffects.h"
#include "content/enemies/GruntKinds.h"
#include "content/spawning/GruntProfiles.h"
#include "platform/math/CoreMath.h"
#include "procedural/sprites/GameSprites.h"

#include <cmath>

namespace Quillfen::Content {

namespace {

constexpr float DEG_TO_RAD = 3.14159265f / 180.0f;

struct Dress {
    Engine::Color body;
    Engine::Color highlight;
    Engine::Color spike;
    float scale;
};

Dress DressOf(const GruntKind& kind) {
    if (const BaseSawGruntProfile* profile = GruntProfiles::Of(kind.colour))
        return {profile->BodyColor(), profile->BodyHighlightColor(), profile->SpikeColor(),
                profile->ScaleRange().min};
    // With no profile to ask, the kind's own colour dresses body and spikes, and a faint copy of
    // it the highlight.
    Engine::Color highlight = kind.bodyColor;
    highlight.a = 0.35f;
    return {kind.bodyColor, highlight, kind.bodyColor, 0.8f};
}

void AddSprite(Engine::RenderFrame& frame, Engine::Sprite sprite, Engine::Vector2 at, float angle,
               Engine::Vector2 scale, const Engine::Color& color, int order,
               Engine::BlendMode blend = Engine::BlendMode::Alpha) {
    Engine::SpriteItem item;
    item.position = at;
    item.angle = angle;
    // Width and length scale separately, which the barrel needs: it is stretched more across than
    // along.
    item.size = {sprite.size.x * scale.x, sprite.size.y * scale.y};
    item.pivot = sprite.pivot;
    item.sprite = sprite.id;
    item.color = color;
    item.blend = blend;
    item.sortOrder = order;
    frame.sprites.push_back(item);
}

void AddGrunt(Engine::RenderFrame& frame, const GameSprites& sprites, const GruntKind& kind,
              Engine::Vector2 at, float spin) {
    const Dress dress = DressOf(kind);
    const Engine::Vector2 scale{dress.scale, dress.scale};
    if (kind.colour == GruntColour::Red) {
        const Engine::ParticleRange size = GruntEffects::AreaRingSizeFor(GruntBuilder::DEFAULT_AREA_RADIUS);
        // The flicker's two offsets cancel in the middle of the range, which leaves the exact
        // width. The grunt's scale is left out on purpose, since the reach is in world units.
        const float width = 0.5f * (size.min + size.max);
        Engine::Color ring = kind.bodyColor;
        ring.a = 0.55f;
        const Engine::Sprite picture = sprites.Get(SpriteId::AreaRing);
        const float ringScale = width / picture.size.x;
        AddSprite(frame, picture, at, spin * 0.3f, {ringScale, ringScale}, ring, GruntEffects::AREA_ORDER,
                  Engine::BlendMode::Additive);
    }
    for (int i = 0; i < kind.spikes; ++i) {
        const float angle = spin + 360.0f * static_cast<float>(i) / static_cast<float>(kind.spikes);
        const float radians = angle * DEG_TO_RAD;
        // The offset shrinks with the grunt, or the spikes would stand clear of a small saw: at a
        // scale of 0.8 the root lies 0.42 * 0.8 = 0.336 from the hub.
        const Engine::Vector2 root{
            -Engine::CoreMath::Sin(radians) * GruntBuilder::SPIKE_ROOT_RADIUS * dress.scale,
            Engine::CoreMath::Cos(radians) * GruntBuilder::SPIKE_ROOT_RADIUS * dress.scale};
        AddSprite(frame, sprites.Get(SpriteId::Spike), at + root, angle, scale, dress.spike,
                  GruntBuilder::SPIKE_ORDER);
    }
    AddSprite(frame, sprites.Get(kind.saw), at, spin, scale, dress.body, GruntBuilder::BODY_ORDER);
    AddSprite(frame, sprites.Get(SpriteId::SawHighlight), at, spin, scale, dress.highlight,
              GruntBuilder::HIGHLIGHT_ORDER, Engine::BlendMode::Additive);
    // The barrel is drawn along +y, so -90 degrees points it along +x. `spin` plays no part, as
    // the gun does not turn with the saw.
    if (kind.colour == GruntColour::Yellow)
        AddSprite(frame, sprites.Get(SpriteId::GunBarrel), at, -90.0f,
                  {GruntBuilder::GUN_SCALE_WIDTH * dress.scale, GruntBuilder::GUN_SCALE_LENGTH * dress.scale},
                  dress.body, GruntBuilder::GUN_ORDER);
}

} // namespace

void GruntLineup::Add(Engine::RenderFrame& frame, const GameSprites& sprites, float spin) {
    const auto& kinds = GruntKinds::All();
    for (size_t i = 0; i < kinds.size(); ++i) {
        // Six kinds give (i - 2.5) * 7, from -17.5 for the first to 17.5 for the last, balanced
        // about x = 0.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kinds.size() - 1)) * CELL;
        AddGrunt(frame, sprites, kinds[i], {x, 0.0f}, spin);
    }
}

} // namespace Quillfen::Content

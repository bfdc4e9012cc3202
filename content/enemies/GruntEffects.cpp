/*
 * Describes the grunts' bursts, flashes and rings as particle settings, and registers five of them
 * as templates to be found by name. Those five are left white for a later tint, while the spike
 * sparks and the area ring take their colour as an argument and are returned as settings for a
 * grunt template to attach. None of them plays on awake, so each has to be started. A single
 * formula turns a blast's reach into the ring's size, so that whatever draws the ring agrees on
 * its width.
 */
#include "content/enemies/GruntEffects.h"

#include "content/TemplateLibrary.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneObject.h"
#include "procedural/sprites/GameSprites.h"

namespace Quillfen::Content {

namespace {

// The crackle of the "area ring" picture sits at this radius on its 2-unit
// shape; the picture's transparent margin comes on top.
constexpr float AREA_PICTURE_RING_RADIUS = 0.96f;
constexpr float AREA_PICTURE_UNITS = 2.0f;
// Each ring starts up to 3% smaller or larger than the exact size: for a reach of 3 the crackle is
// drawn between 2.91 and 3.09.
constexpr float AREA_FLICKER = 0.03f;

// White keys leave the particle's own tint alone; only the alpha changes, from full at birth to
// nothing at death.
Engine::Gradient FadeOut() { return Engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0}); }

// The colour stays white while the alpha climbs from 0 to 1 at `inShare` of the life and is back
// at 0 at its end. `inShare` must lie between 0 and 1 to keep the keys in order; with 0.25 and a
// life of 0.4 seconds the peak comes at 0.1.
Engine::Gradient FadeThrough(float inShare) {
    return Engine::Gradient({{{1, 1, 1, 1}, 0.0f}, {{1, 1, 1, 1}, 1.0f}},
                            {{0.0f, 0.0f}, {1.0f, inShare}, {0.0f, 1.0f}});
}

// The one burst of 28 fits under the cap of 32, so no spark is lost. Drag slows the fast start,
// and the sparks shrink as they fade.
Engine::ParticleSettings DeathSparks(const GameSprites& sprites) {
    Engine::ParticleSettings sparks;
    sparks.playOnAwake = false;
    sparks.duration = 0.1f;
    sparks.maxParticles = 32;
    sparks.AddBurst(0.0f, 28);
    sparks.shape = Engine::ParticleShape::Circle;
    sparks.shapeRadius = 0.3f;
    sparks.startSize = {0.07f, 0.14f};
    sparks.startSpeed = {3.0f, 10.0f};
    sparks.startLifetime = {0.3f, 0.7f};
    sparks.sizeEnd = 0.2f;
    sparks.drag = 2.5f;
    sparks.colorOverLifetime = FadeOut();
    sparks.trails = true;
    sparks.trailWidth = 0.05f;
    sparks.trailColor = Engine::Gradient::Between({1, 1, 1, 0.8f}, {1, 1, 1, 0.0f});
    sparks.sprite = sprites.Get(SpriteId::Dot);
    return sparks;
}

Engine::ParticleSettings DeathRing(const GameSprites& sprites) {
    Engine::ParticleSettings ring;
    ring.playOnAwake = false;
    ring.duration = 0.1f;
    ring.maxParticles = 1;
    ring.AddBurst(0.0f, 1);
    ring.startSize = 0.8f;
    ring.startSpeed = 0.0f;
    ring.startLifetime = 0.35f;
    ring.sizeStart = 0.9f;
    ring.sizeEnd = 3.6f;
    ring.colorOverLifetime = FadeOut();
    ring.sprite = sprites.Get(SpriteId::Ring);
    return ring;
}

// It lasts 0.18 seconds, about half the ring's 0.35, so the ring is still spreading when the light
// has gone.
Engine::ParticleSettings DeathFlash(const GameSprites& sprites) {
    Engine::ParticleSettings flash;
    flash.playOnAwake = false;
    flash.duration = 0.1f;
    flash.maxParticles = 1;
    flash.AddBurst(0.0f, 1);
    flash.startSize = 1.2f;
    flash.startSpeed = 0.0f;
    flash.startLifetime = 0.18f;
    flash.sizeStart = 1.0f;
    flash.sizeEnd = 1.8f;
    flash.colorOverLifetime = FadeOut();
    flash.sprite = sprites.Get(SpriteId::Glow);
    return flash;
}

// The cap of 12 holds two bursts of 6, so a second one played on the same effect before the first
// has died still shows whole.
Engine::ParticleSettings BulletDeath(const GameSprites& sprites) {
    Engine::ParticleSettings sparks;
    sparks.playOnAwake = false;
    sparks.duration = 0.05f;
    sparks.maxParticles = 12;
    sparks.AddBurst(0.0f, 6);
    sparks.startSize = {0.05f, 0.1f};
    sparks.startSpeed = {1.5f, 5.0f};
    sparks.startLifetime = {0.12f, 0.3f};
    sparks.sizeEnd = 0.3f;
    sparks.drag = 4.0f;
    sparks.colorOverLifetime = FadeOut();
    sparks.sprite = sprites.Get(SpriteId::Dot);
    return sparks;
}

Engine::ParticleSettings MuzzleFlash(const GameSprites& sprites) {
    Engine::ParticleSettings flash;
    flash.playOnAwake = false;
    flash.duration = 0.05f;
    flash.maxParticles = 12;
    flash.AddBurst(0.0f, 5);
    flash.shape = Engine::ParticleShape::Cone;
    flash.coneAngle = 28.0f;
    flash.startSize = {0.15f, 0.26f};
    flash.startSpeed = {2.0f, 5.0f};
    flash.startLifetime = {0.05f, 0.1f};
    flash.sizeEnd = 0.3f;
    flash.drag = 6.0f;
    flash.colorOverLifetime = FadeOut();
    // Local space carries live particles along with their emitter, so the flash stays at the
    // muzzle while the grunt moves and the gun turns.
    flash.simulationSpace = Engine::ParticleSpace::Local;
    flash.sprite = sprites.Get(SpriteId::Glow);
    return flash;
}

// The settings are captured by value because the builder can run after the caller's temporary is
// gone.
void RegisterEffect(const char* name, const Engine::ParticleSettings& settings) {
    TemplateLibrary::Register(name, Engine::ObjectTemplate(name, [settings](Engine::SceneObject& root) {
                                  root.AddComponent<Engine::ParticleEffect>(settings)->SetSortOrder(
                                      GruntEffects::EFFECT_ORDER);
                              }));
}

} // namespace

void GruntEffects::Register(const GameSprites& sprites) {
    RegisterEffect(DEATH_SPARKS, DeathSparks(sprites));
    RegisterEffect(DEATH_RING, DeathRing(sprites));
    RegisterEffect(DEATH_FLASH, DeathFlash(sprites));
    RegisterEffect(BULLET_DEATH, BulletDeath(sprites));
    RegisterEffect(MUZZLE_FLASH, MuzzleFlash(sprites));
}

Engine::ParticleSettings GruntEffects::SpikeSparks(const GameSprites& sprites, const Engine::Color& color) {
    Engine::ParticleSettings sparks;
    sparks.playOnAwake = false;
    sparks.duration = 0.05f;
    sparks.maxParticles = 10;
    sparks.AddBurst(0.0f, 8);
    sparks.shape = Engine::ParticleShape::Cone;
    sparks.coneAngle = 35.0f;
    // The colour is fixed as the grunt is built, since no tint is left for later as with the named
    // effects.
    sparks.startColor = color;
    sparks.startSize = {0.05f, 0.1f};
    sparks.startSpeed = {2.0f, 6.5f};
    sparks.startLifetime = {0.15f, 0.35f};
    sparks.sizeEnd = 0.3f;
    sparks.drag = 3.0f;
    sparks.colorOverLifetime = FadeOut();
    sparks.trails = true;
    sparks.trailWidth = 0.03f;
    sparks.trailColor = Engine::Gradient::Between({1, 1, 1, 0.7f}, {1, 1, 1, 0.0f});
    sparks.sprite = sprites.Get(SpriteId::Dot);
    return sparks;
}

Engine::ParticleSettings GruntEffects::AreaThunder(const GameSprites& sprites, const Engine::Color& color,
                                                   float radius) {
    // Overlapping rings that flare up and die at slightly different sizes, so the
    // broken ring seems to crackle in place.
    Engine::ParticleSettings ring;
    ring.playOnAwake = false;
    ring.looping = true;
    ring.duration = 1.0f;
    ring.maxParticles = 6;
    // Five rings a second, each living 0.6 seconds at most, leave about three alive at once:
    // enough to overlap, and well under the cap of 6.
    ring.rateOverTime = 5.0f;
    // The alpha that came with `color` is dropped for 0.55, which a ring reaches only at the peak
    // of its fade.
    ring.startColor = {color.r, color.g, color.b, 0.55f};
    ring.startSize = AreaRingSizeFor(radius);
    ring.startSpeed = 0.0f;
    ring.startLifetime = {0.35f, 0.6f};
    ring.colorOverLifetime = FadeThrough(0.25f);
    ring.simulationSpace = Engine::ParticleSpace::Local;
    ring.sprite = sprites.Get(SpriteId::AreaRing);
    return ring;
}

Engine::ParticleRange GruntEffects::AreaRingSizeFor(float radius) {
    // The margin is counted in pixels and lies on both sides of the shape, hence the doubling and
    // the division into world units.
    const float pictureWidth =
        AREA_PICTURE_UNITS + 2.0f * static_cast<float>(GameSprites::MARGIN) / GameSprites::PIXELS_PER_UNIT;
    // A particle's size spans the whole picture, margin included, while the crackle lies 0.96 from
    // the centre, so the picture is scaled until that 0.96 lands on `radius`. With no margin a
    // reach of 3 would give 3 * 2 / 0.96 = 6.25, and a range of about 6.06 to 6.44.
    const float size = radius * pictureWidth / AREA_PICTURE_RING_RADIUS;
    return {size * (1.0f - AREA_FLICKER), size * (1.0f + AREA_FLICKER)};
}

} // namespace Quillfen::Content

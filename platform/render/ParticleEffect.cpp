/*
 * Simulates a fixed pool of particles and turns them into sprites and optional trail strips. Live
 * particles fill the front of the pool, indices 0 to _alive - 1, and the trail arrays use the same
 * indices, so a particle that moves must take its trail along. Each update ages and moves the live
 * ones first, then emits new ones by rate and bursts. _emitting says whether new particles are
 * due, while _playing also covers the ones still fading out and decides whether the effect is
 * idle. Draw only reads this state.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/math/MathOps.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

// Trails record a particle's position at this rate of scaled time, whatever the frame rate.
constexpr float TRAIL_INTERVAL = 1.0f / 60.0f;

} // namespace

ParticleEffect::ParticleEffect(const ParticleSettings& settings) : _settings(settings) {
    const size_t pool = static_cast<size_t>(std::max(0, settings.maxParticles));
    _particles.resize(pool);
    if (settings.trails) {
        _trailPoints.resize(pool * TRAIL_POINTS);
        _trailCounts.resize(pool);
    }
    SortBursts();
    WorkOutTrailLook();
    // Two draws from the shared Random seed a private generator. Creating an effect therefore
    // advances the game's sequence, but its particles do not.
    const int a = Random::Range(0, INT_MAX);
    const int b = Random::Range(0, INT_MAX);
    SetSeed((static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b));
    FollowPlaying();
}

// Stopped, with no particle left, an effect has nothing to update.
void ParticleEffect::FollowPlaying() { SetIdle(!_playing); }

void ParticleEffect::SetSettings(const ParticleSettings& settings) {
    const int pool = PoolSize();
    _settings = settings;
    // The pool keeps the size it was constructed with, whatever the new settings ask for, so live
    // indices stay valid.
    _settings.maxParticles = pool;
    if (_settings.trails && _trailCounts.empty()) {
        _trailPoints.resize(static_cast<size_t>(pool) * TRAIL_POINTS);
        // Particles already alive start with no recorded points; Draw skips their trails until one
        // is recorded.
        _trailCounts.assign(static_cast<size_t>(pool), 0);
    }
    SortBursts();
    WorkOutTrailLook();
}

// Entry 0 is the particle itself and the last entry is the far end, where the width reaches zero.
// A trail width of 0.2 gives a half width of 0.1 at the particle and 0.05 halfway along.
void ParticleEffect::WorkOutTrailLook() {
    for (int k = 0; k <= TRAIL_POINTS; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(TRAIL_POINTS);
        _trailTint[k] = _settings.trailColor.Evaluate(along);
        _trailHalfWidth[k] = 0.5f * _settings.trailWidth * (1.0f - along);
    }
}

// Insertion sort by time, since Simulate walks the bursts with a single forward index. That index
// is then moved past bursts earlier than the current cycle time, so changing settings mid-cycle
// does not replay them.
void ParticleEffect::SortBursts() {
    ParticleBurst* bursts = _settings.bursts;
    const int count = std::clamp(_settings.burstCount, 0, ParticleSettings::MAX_BURSTS);
    _settings.burstCount = count;
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && bursts[j].time < bursts[j - 1].time; --j)
            std::swap(bursts[j], bursts[j - 1]);
    _nextBurst = 0;
    while (_nextBurst < count && bursts[_nextBurst].time < _cycleTime) ++_nextBurst;
}

void ParticleEffect::SetSeed(uint64_t seed) {
    // SplitMix64 spreads any seed (0 included) over the whole state.
    for (int i = 0; i < 4; i += 2) {
        uint64_t z = (seed += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        _rng[i] = static_cast<uint32_t>(z);
        _rng[i + 1] = static_cast<uint32_t>(z >> 32);
    }
}

// The same step as Random::Next and the same scaling as Random::Value, on this effect's own state.
float ParticleEffect::Next01() {
    const uint32_t result = std::rotl(_rng[1] * 5u, 7) * 9u; // xoshiro128**
    const uint32_t t = _rng[1] << 9;
    _rng[2] ^= _rng[0];
    _rng[3] ^= _rng[1];
    _rng[1] ^= _rng[2];
    _rng[0] ^= _rng[3];
    _rng[2] ^= t;
    _rng[3] = std::rotl(_rng[3], 11);
    return static_cast<float>(result >> 8) / 16777215.0f;
}

// Takes one draw even when min equals max, so a fixed range does not shift the values picked after
// it.
float ParticleEffect::Pick(const ParticleRange& range) {
    return range.min + (range.max - range.min) * Next01();
}

// Restarts the cycle but keeps particles that are still alive.
void ParticleEffect::Play() {
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    _nextBurst = 0;
    FollowPlaying();
}

// Live particles finish their lives; _playing stays set until the last one is gone.
void ParticleEffect::Stop() {
    _emitting = false;
    _playing = _alive > 0;
    FollowPlaying();
}

void ParticleEffect::StopAndClear() {
    _emitting = false;
    _alive = 0;
    _playing = false;
    FollowPlaying();
}

// Works without Play: _emitting is left alone, so on a stopped effect these particles live out
// their time and it then goes idle.
void ParticleEffect::Emit(int count) {
    Spawn(count);
    if (_alive > 0) _playing = true;
    FollowPlaying();
}

void ParticleEffect::Awake() {
    if (_settings.sprite.IsNone()) _settings.sprite = SpriteAtlas::Instance().Find("glow");
}

void ParticleEffect::OnEnable() {
    Renderer::OnEnable();
    if (_settings.playOnAwake) Play();
}

void ParticleEffect::OnDisable() {
    Renderer::OnDisable();
    StopAndClear();
}

void ParticleEffect::Update() { Simulate(Engine::Time::DeltaTime()); }

void ParticleEffect::Simulate(float dt) {
    // Unseen, particles are neither made nor moved; the emission keeps its timing.
    if (!World().IsDrawn()) _alive = 0;
    // Age, move and retire the live particles.
    const float keep = std::max(0.0f, 1.0f - _settings.drag * dt);
    _trailClock += dt;
    const bool recordTrail = _settings.trails && !_trailCounts.empty() && _trailClock >= TRAIL_INTERVAL;
    // Keeps the remainder for the next frame: a clock of 0.040 s records one point and leaves
    // about 0.0067 s.
    if (recordTrail) _trailClock = std::fmod(_trailClock, TRAIL_INTERVAL);
    for (int i = 0; i < _alive;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, which keeps the live range unbroken without
            // shifting the rest. Pool order is therefore not age order.
            const int last = --_alive;
            p = _particles[static_cast<size_t>(last)];
            if (!_trailCounts.empty()) {
                std::copy_n(&_trailPoints[static_cast<size_t>(last) * TRAIL_POINTS], TRAIL_POINTS,
                            &_trailPoints[static_cast<size_t>(i) * TRAIL_POINTS]);
                _trailCounts[static_cast<size_t>(i)] = _trailCounts[static_cast<size_t>(last)];
            }
            continue; // the moved-in particle is aged in its own turn
        }
        if (recordTrail) {
            Vector2* trail = &_trailPoints[static_cast<size_t>(i) * TRAIL_POINTS];
            uint8_t& count = _trailCounts[static_cast<size_t>(i)];
            // Shifts the points one place back, dropping the oldest, so the newest is first. The
            // position stored is the one before this frame's move.
            std::copy_backward(trail, trail + TRAIL_POINTS - 1, trail + TRAIL_POINTS);
            trail[0] = p.position;
            count = static_cast<uint8_t>(std::min<int>(count + 1, TRAIL_POINTS));
        }
        p.velocity *= keep;
        p.position += p.velocity * dt;
        ++i;
    }

    // Emit: the rate over the cycle, then the bursts whose time has come.
    while (_emitting) {
        // The lower bound also ends the loop: with a zero duration, a looping effect would never
        // use up dt.
        const float duration = std::max(_settings.duration, 1e-4f);
        const float end = _cycleTime + dt;
        const float inCycle = std::min(end, duration) - _cycleTime;
        // Fractions of a particle carry over between frames. At 10 a second and 0.016 s frames,
        // the carry grows by 0.16, so the seventh frame spawns one and leaves 0.12.
        _emitCarry += _settings.rateOverTime * std::max(0.0f, inCycle);
        const int fromRate = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(fromRate);
        Spawn(fromRate);
        while (_nextBurst < _settings.burstCount &&
               _settings.bursts[_nextBurst].time <= std::min(end, duration)) {
            Spawn(_settings.bursts[_nextBurst].count);
            ++_nextBurst;
        }
        if (end < duration) {
            _cycleTime = end;
            break;
        }
        if (!_settings.looping) {
            _cycleTime = duration;
            _emitting = false;
            break;
        }
        // The next cycle takes the rest of this frame's time.
        dt = end - duration;
        _cycleTime = 0.0f;
        _nextBurst = 0;
        if (dt <= 0.0f) break;
    }
    _playing = _emitting || _alive > 0;
    FollowPlaying();
}

// Fills slots from _alive upward and drops whatever does not fit in the pool. The order of the
// random draws is part of the result: reordering them changes what a given seed produces.
void ParticleEffect::Spawn(int count) {
    if (!World().IsDrawn()) return;
    const Transform& t = GetTransform();
    const bool local = _settings.simulationSpace == ParticleSpace::Local;
    // Local particles are stored relative to the emitter and placed by Draw; world ones take the
    // emitter's pose here, once, and do not follow it afterwards.
    const float emitterAngle = local ? 0.0f : t.Angle();
    const Vector2 emitterPosition = local ? Vector2{} : t.Position();
    for (int n = 0; n < count && _alive < PoolSize(); ++n) {
        Vector2 offset;
        Vector2 direction;
        switch (_settings.shape) {
        case ParticleShape::Point: {
            const float a = Next01() * 360.0f;
            direction = Rotate(Vector2::Right(), a);
            break;
        }
        case ParticleShape::Circle: {
            const float a = Next01() * 360.0f;
            direction = Rotate(Vector2::Right(), a);
            // The square root spreads particles evenly over the disc: a draw of 0.25 lands at half
            // the radius.
            offset = direction * (_settings.shapeRadius * std::sqrt(Next01()));
            break;
        }
        case ParticleShape::Cone: {
            // Maps the draw to both sides of up: 0.75 with a cone angle of 30 gives 15 degrees.
            const float a = (Next01() * 2.0f - 1.0f) * _settings.coneAngle;
            direction = Rotate(Vector2::Up(), a);
            offset = Vector2::Right() * ((Next01() * 2.0f - 1.0f) * _settings.shapeRadius);
            break;
        }
        }
        Particle& p = _particles[static_cast<size_t>(_alive)];
        p.position = emitterPosition + Rotate(offset, emitterAngle);
        p.velocity = Rotate(direction, emitterAngle) * Pick(_settings.startSpeed);
        p.age = 0.0f;
        // Kept above zero because colour and size divide by it.
        p.lifetime = std::max(1e-4f, Pick(_settings.startLifetime));
        p.size = Pick(_settings.startSize);
        if (!_trailCounts.empty()) {
            // The slot may hold a retired particle's trail, so the trail restarts at the spawn
            // position.
            _trailPoints[static_cast<size_t>(_alive) * TRAIL_POINTS] = p.position;
            _trailCounts[static_cast<size_t>(_alive)] = 1;
        }
        ++_alive;
    }
}

Color ParticleEffect::ParticleColor(int index) const {
    const Particle& p = GetParticle(index);
    return Multiply(_settings.startColor, _settings.colorOverLifetime.Evaluate(p.age / p.lifetime));
}

// The settings scale the size picked at spawn: 0.4, with a scale going from 1 to 0, is 0.2 at half
// life.
float ParticleEffect::ParticleSize(int index) const {
    const Particle& p = GetParticle(index);
    const float t = Clamp01(p.age / p.lifetime);
    return p.size * (_settings.sizeStart + (_settings.sizeEnd - _settings.sizeStart) * t);
}

void ParticleEffect::Draw(RenderFrame& frame, const RenderPose& pose) {
    const bool local = _settings.simulationSpace == ParticleSpace::Local;
    const bool trails = _settings.trails && !_trailCounts.empty();
    for (int i = 0; i < _alive; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const Vector2 position = local ? pose.TransformPoint(p.position) : p.position;
        const Color color = ParticleColor(i);
        const float size = ParticleSize(i);
        SpriteItem& item = frame.sprites.emplace_back();
        item.position = position;
        item.size = {size, size};
        item.sprite = _settings.sprite.id;
        item.blend = _settings.blend;
        item.color = color;
        item.sortOrder = SortOrder();
        ++frame.particleCount;

        const int recorded = trails ? _trailCounts[static_cast<size_t>(i)] : 0;
        if (recorded == 0) continue;
        StripItem strip;
        strip.firstPoint = static_cast<uint32_t>(frame.stripPoints.size());
        // One more than recorded, because the particle's current position leads the strip and
        // joins the trail to the sprite.
        strip.pointCount = static_cast<uint32_t>(recorded + 1);
        strip.blend = _settings.blend;
        strip.sortOrder = SortOrder();
        const Vector2* trail = &_trailPoints[static_cast<size_t>(i) * TRAIL_POINTS];
        for (int k = 0; k <= recorded; ++k) {
            const Vector2 at = k == 0 ? p.position : trail[k - 1];
            frame.stripPoints.push_back(
                {local ? pose.TransformPoint(at) : at, _trailHalfWidth[k], Multiply(color, _trailTint[k])});
        }
        frame.strips.push_back(strip);
    }
}

} // namespace Engine

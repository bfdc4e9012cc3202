#pragma once

#include "platform/math/Color.h"
#include "platform/math/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A min..max range a value is picked from for each particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float low, float high) : min(low), max(high) {}
};

struct ParticleBurst {
    float time = 0.0f; // seconds into each cycle
    int count = 0;
};

enum class ParticleShape : uint8_t {
    Point = 0,  // all from the emitter's position, in any direction
    Circle = 1, // from inside a circle of `shapeRadius`, moving outward
    Cone = 2,   // from the emitter (or a disc of `shapeRadius` across it), within
                // `coneAngle` degrees either side of the emitter's up axis
};

enum class ParticleSpace : uint8_t {
    World = 0, // live particles stay where they were emitted when the emitter moves
    Local = 1, // live particles move with the emitter
};

// What an effect emits. Plain data: set it before or between plays.
struct ParticleSettings {
    float duration = 1.0f; // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 100; // the pool, made when the effect is created

    Color startColor{1, 1, 1, 1};
    ParticleRange startSize{0.2f};
    ParticleRange startSpeed{3.0f};
    ParticleRange startLifetime{0.5f};

    float rateOverTime = 0.0f; // particles per second while emitting
    static constexpr int MAX_BURSTS = 4;
    ParticleBurst bursts[MAX_BURSTS];
    int burstCount = 0;

    ParticleShape shape = ParticleShape::Point;
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;

    // Multiplies the start colour over a particle's life (t = age / lifetime).
    Gradient colorOverLifetime;
    // A particle's size goes from startSize * sizeStart to startSize * sizeEnd.
    float sizeStart = 1.0f;
    float sizeEnd = 1.0f;
    // Speed lost per second, as a fraction (0: none, 2: mostly gone in half a second).
    float drag = 0.0f;

    ParticleSpace simulationSpace = ParticleSpace::World;

    // A short ribbon through each particle's last few positions.
    bool trails = false;
    Gradient trailColor; // along the ribbon: t = 0 at the particle, 1 at the tail
    float trailWidth = 0.05f;

    // What a particle looks like; the none sprite uses the atlas's "glow" sprite.
    Sprite sprite;
    BlendMode blend = BlendMode::Additive;

    void AddBurst(float time, int count) {
        if (burstCount < MAX_BURSTS) bursts[burstCount++] = {time, count};
    }
};

// A burst or stream of short-lived sprites, simulated on scaled time from a
// fixed pool. Each effect has its own generator, seeded from Engine::Random when
// the effect is made (or by SetSeed), so a seeded run plays back exactly.
//
// Playing: Play starts a cycle (restarting a playing one). A looping effect
// emits until stopped; a non-looping one for `duration`. Stop ends emission and
// lets live particles finish; StopAndClear also removes them. IsPlaying is true
// from Play until emission has ended and the last particle has died. In a world
// that is not drawn an effect keeps its timing but makes and moves no particles.
class ParticleEffect : public Renderer {
public:
    static constexpr int TRAIL_POINTS = 6;

    explicit ParticleEffect(const ParticleSettings& settings = {});

    const ParticleSettings& Settings() const { return _settings; }
    // The pool keeps its size: maxParticles is only read when the effect is made.
    void SetSettings(const ParticleSettings& settings);

    void Play();
    void Stop();
    void StopAndClear();
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _cycleTime; }

    void SetSeed(uint64_t seed);
    // Emits `count` particles now (as a burst would), playing or not.
    void Emit(int count);

    int ParticleCount() const { return _alive; }
    int PoolSize() const { return static_cast<int>(_particles.size()); }

    struct Particle {
        Vector2 position; // world or emitter space, as the settings say
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };
    const Particle& GetParticle(int index) const { return _particles[static_cast<size_t>(index)]; }
    // The particle's drawn colour and size now.
    Color ParticleColor(int index) const;
    float ParticleSize(int index) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderFrame& frame, const RenderPose& pose) override;
    bool HasItems() const override { return _alive > 0; }

private:
    void Simulate(float dt);
    void FollowPlaying();
    void Spawn(int count);
    void SortBursts();
    void WorkOutTrailLook();
    float Next01();
    float Pick(const ParticleRange& range);

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    std::vector<Vector2> _trailPoints; // TRAIL_POINTS per particle, newest first
    std::vector<uint8_t> _trailCounts;
    // Every trail point's colour (before the particle's own) and half width, by its place along the ribbon.
    Color _trailTint[TRAIL_POINTS + 1];
    float _trailHalfWidth[TRAIL_POINTS + 1] = {};
    uint32_t _rng[4] = {};
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    float _trailClock = 0.0f;
    int _alive = 0;
    int _nextBurst = 0; // the next burst of this cycle (bursts are kept sorted by time)
    bool _playing = false;
    bool _emitting = false;
};

} // namespace Engine

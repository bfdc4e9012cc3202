/*
 * Synthesizes the short effects, each as one mono buffer of samples. A recipe sets up its
 * oscillators, filters and noise as locals, then gives S::RenderMono a length in seconds and a
 * lambda that returns the sample for time t; S::FinishEffect takes the result. The lambdas hold
 * those locals by reference and their state carries over from sample to sample, so they depend on
 * being called in time order, and fresh locals let each call of a recipe start anew. Recipes ties
 * the functions to clip names, and SoundLibrary walks that table by index.
 */
#include "procedural/sound/SoundEffects.h"

#include "procedural/sound/Synth.h"

#include <cmath>

namespace Quillfen::Content {

using S = Synth;

std::vector<float> SoundEffects::BulletShoot(int variant) {
    // A bright falling laser: a square/saw pair sweeping down, a closing filter, a click on the front.
    const float start = variant == 0 ? 1500.0f : 1250.0f;
    // Any variant other than 0 takes the second pitch and width, while the noise seed follows the
    // number itself: variant 2 would match variant 1 except in its click.
    const float width = variant == 0 ? 0.5f : 0.3f;
    S::Oscillator a, b;
    S::Filter filter;
    S::Noise noise(17u + static_cast<uint32_t>(variant));
    return S::FinishEffect(
        S::RenderMono(0.16f,
                      [&](float t) {
                          // The 240 is the floor of the sweep. Where Decay is 1, variant 0 sounds
                          // at 1740 Hz and the other at 1490 Hz, and both close in on 240 Hz as it
                          // falls to 0.
                          const float hz = start * S::Decay(t, 0.03f) + 240.0f;
                          // The saw runs half a percent sharp, so the two drift against each other
                          // instead of fusing: at 1000 Hz they beat about five times a second.
                          const float tone = 0.6f * a.Square(hz, width) + 0.4f * b.Saw(hz * 1.005f);
                          filter.Process(tone, 7000.0f * S::Decay(t, 0.05f) + 700.0f, 1.2f);
                          // The click's scale falls in a straight line from 0.5 at the start
                          // through 0.25 at 3 ms to 0 at 6 ms, just where the branch ends, so it
                          // stops without a step.
                          const float click = t < 0.006f ? noise.Next() * (1.0f - t / 0.006f) * 0.5f : 0.0f;
                          // The click joins after the filter, which would otherwise dull it, but
                          // still passes through the shared envelope.
                          return (filter.low + click) * S::Pluck(t, 0.001f, 0.04f);
                      }),
        0.8f);
}

std::vector<float> SoundEffects::BulletTravel() {
    // An airy whoosh: band-passed noise whose band sweeps down, with a faint whistle.
    S::Noise noise(5u);
    S::Filter band;
    S::Oscillator whistle;
    return S::FinishEffect(S::RenderMono(0.34f,
                                         [&](float t) {
                                             band.Process(noise.Next(), 3200.0f * S::Decay(t, 0.12f) + 700.0f,
                                                          2.5f);
                                             // The whistle falls linearly with time, from 900 Hz
                                             // to 730 Hz at the end of the 0.34 seconds.
                                             const float tone = 0.12f * whistle.Sine(900.0f - 500.0f * t);
                                             // The last Gate argument repeats the render length
                                             // above, so the two have to be changed together.
                                             return (band.band + tone) * S::Gate(t, 0.03f, 0.22f, 0.34f);
                                         }),
                           0.6f);
}

std::vector<float> SoundEffects::SpikeKill() {
    // A glassy tick: three inharmonic partials of a small bell, very short.
    S::Oscillator p1, p2, p3;
    return S::FinishEffect(S::RenderMono(0.32f,
                                         [&](float t) {
                                             // The partials lie at 1760, about 4858 and 9504 Hz.
                                             // Their ratios are not whole numbers, which makes the
                                             // ear hear struck glass and not a pitched note, and
                                             // the higher ones get shorter decays so the tick
                                             // darkens as it fades.
                                             return 0.6f * p1.Sine(1760.0f) * S::Decay(t, 0.09f) +
                                                    0.3f * p2.Sine(1760.0f * 2.76f) * S::Decay(t, 0.05f) +
                                                    0.2f * p3.Sine(1760.0f * 5.4f) * S::Decay(t, 0.025f);
                                         }),
                           0.7f);
}

std::vector<float> SoundEffects::GruntKill(int variant) {
    // A saw blade breaking: low thump, ring-modulated metal, a noise crunch, all driven hard.
    const float metalA = variant == 0 ? 523.0f : 587.0f;
    const float metalB = variant == 0 ? 737.0f : 811.0f;
    S::Oscillator thump, m1, m2;
    S::Filter metal, crunch;
    S::Noise noise(31u + static_cast<uint32_t>(variant));
    return S::FinishEffect(
        S::RenderMono(0.6f,
                      [&](float t) {
                          const float low =
                              thump.Sine(130.0f * S::Decay(t, 0.07f) + 45.0f) * S::Decay(t, 0.16f);
                          // Multiplying two tones gives the sums and differences of their
                          // frequencies in place of the tones themselves. For variant 0 the
                          // fundamentals 523 and 737 Hz yield 214 and 1260 Hz, a clang that
                          // belongs to neither.
                          metal.Process(m1.Square(metalA) * m2.Square(metalB), 2400.0f, 3.0f);
                          const float ring = metal.band * S::Decay(t, 0.12f) * 0.7f;
                          crunch.Process(noise.Next(), 5000.0f * S::Decay(t, 0.08f) + 250.0f, 0.9f);
                          const float grit = crunch.low * S::Decay(t, 0.1f) * 0.8f;
                          // The layers are summed before the distortion, so thump, metal and grit
                          // press on each other and come out as one sound.
                          return S::Drive(low * 1.2f + ring + grit, 1.8f);
                      }),
        0.85f);
}

std::vector<float> SoundEffects::BulletTimeStart() {
    // Time bending down: a detuned saw pair sliding two octaves down under a closing filter, a sub swell.
    S::Oscillator a, b, sub;
    S::Filter filter;
    const float length = 1.3f;
    return S::FinishEffect(S::RenderMono(length,
                                         [&](float t) {
                                             // One curve steers the whole effect: pitch and filter
                                             // follow it down while the sub follows its inverse.
                                             // It is 1 at the start, giving 440 Hz, about 0.37 at
                                             // 0.35 s, giving 231 Hz, and nearly 0 at the end,
                                             // close to 110 Hz.
                                             const float fall = std::exp(-t / 0.35f);
                                             const float hz = 110.0f + 330.0f * fall;
                                             const float tone = a.Saw(hz) + b.Saw(hz * 1.012f);
                                             filter.Process(tone, 300.0f + 5000.0f * fall, 1.5f);
                                             // The two saws together can reach twice the level of
                                             // one, hence the half. The sub is scaled by 1 - fall,
                                             // so it starts from silence and takes over as the
                                             // saws darken.
                                             const float body =
                                                 filter.low * 0.5f + 0.5f * sub.Sine(55.0f) * (1.0f - fall);
                                             return body * S::Gate(t, 0.04f, 0.5f, length);
                                         }),
                           0.75f);
}

std::vector<float> SoundEffects::BulletTimeEnd() {
    // Time snapping back: the same pair rising, the filter opening, ending on a short bright blip.
    S::Oscillator a, b, blip;
    S::Filter filter;
    const float length = 0.85f;
    return S::FinishEffect(
        S::RenderMono(length,
                      [&](float t) {
                          // Reaches 1 at 0.6 s and is held there, so pitch and filter stay at
                          // their top for the rest of the clip.
                          const float rise = std::min(1.0f, t / 0.6f);
                          // Raising 4 to a power climbs two octaves, the reverse of
                          // BulletTimeStart. The square makes the climb start slowly: halfway, at
                          // 0.3 s, the exponent is 0.25 and the pitch only about 156 Hz, yet it
                          // reaches 440 Hz at 0.6 s.
                          const float hz = 110.0f * std::pow(4.0f, rise * rise);
                          filter.Process(a.Saw(hz) + b.Saw(hz * 0.99f), 300.0f + 6000.0f * rise * rise, 1.3f);
                          // Ends at 0.65 s and not at the clip's length, which leaves the tail to
                          // the blip.
                          const float swell = S::Gate(t, 0.5f, 0.08f, 0.65f);
                          // The blip's oscillator is first run after 0.6 s and its decay is timed
                          // from there, so it enters at full strength. Its 1320 Hz is three times
                          // the 440 Hz the pair arrives at, an octave and a fifth above.
                          const float end =
                              t > 0.6f ? blip.Sine(1320.0f) * S::Decay(t - 0.6f, 0.06f) * 0.5f : 0.0f;
                          return filter.low * 0.5f * swell + end;
                      }),
        0.75f);
}

std::vector<float> SoundEffects::GunUnlock() {
    // A power-up: a rising major arpeggio of plucked pulses with a triangle under each.
    static constexpr float NOTES[5] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f};
    // Every note needs oscillators of its own, since earlier notes are still ringing when later
    // ones enter.
    S::Oscillator pulses[5], triangles[5];
    S::Filter filter;
    float hz[5];
    for (int n = 0; n < 5; ++n) hz[n] = S::MidiToHz(NOTES[n]);
    return S::FinishEffect(S::RenderMono(1.0f,
                                         [&](float t) {
                                             float sum = 0.0f;
                                             for (int n = 0; n < 5; ++n) {
                                                 const float start = 0.065f * static_cast<float>(n);
                                                 // Starts grow with n, so the first note not yet due
                                                 // ends the loop. At 0.1 s notes 0 and 1 sound
                                                 // (starts 0 and 0.065), and note 2, due at 0.13,
                                                 // stops it.
                                                 if (t < start) break;
                                                 // The top note enters last, at 0.26 s, and gets
                                                 // nearly twice the decay so that the run comes to
                                                 // rest on it.
                                                 const float env =
                                                     S::Pluck(t - start, 0.003f, n == 4 ? 0.3f : 0.16f);
                                                 sum += (0.5f * pulses[n].Square(hz[n], 0.25f) +
                                                         0.5f * triangles[n].Triangle(hz[n])) *
                                                        env;
                                             }
                                             filter.Process(sum, 6500.0f, 0.8f);
                                             return filter.low;
                                         }),
                           0.7f);
}

std::vector<float> SoundEffects::PlayerHit() {
    // A harsh electric jolt: a wobbling low saw driven into distortion, with a noise slap.
    S::Oscillator saw, wobble;
    S::Noise noise(77u);
    S::Filter filter;
    return S::FinishEffect(
        S::RenderMono(0.36f,
                      [&](float t) {
                          // The wobble swings the pitch between 60 and 130 Hz, 23 times a second.
                          const float hz = 95.0f + 35.0f * wobble.Sine(23.0f);
                          filter.Process(saw.Saw(hz) * 1.5f + noise.Next() * S::Decay(t, 0.03f), 2500.0f,
                                         1.0f);
                          // The envelope comes after the distortion, so the jolt keeps its
                          // harshness while it fades. Applied before, it would turn cleaner as it
                          // got quieter.
                          return S::Drive(filter.low * 2.0f, 2.5f) * S::Pluck(t, 0.002f, 0.11f);
                      }),
        0.8f);
}

std::vector<float> SoundEffects::ButtonPress() {
    // A soft, short blip.
    S::Oscillator tone;
    return S::FinishEffect(S::RenderMono(0.09f,
                                         [&](float t) {
                                             // The pitch drops from as much as 1080 Hz to 780 Hz
                                             // within the first moments, which gives the blip its
                                             // tap.
                                             return tone.Sine(780.0f + 300.0f * S::Decay(t, 0.01f)) *
                                                    S::Pluck(t, 0.002f, 0.025f);
                                         }),
                           0.6f);
}

std::vector<float> SoundEffects::PlayerDeath() {
    // The craft blowing up: a long rumbling blast, a deep thump and a sad falling chord, in a room.
    S::Noise noise(91u);
    S::Filter blast;
    S::Oscillator thump, f1, f2, f3;
    S::Reverb room(0.85f, 0.4f);
    const float length = 2.4f;
    return S::FinishEffect(
        S::RenderMono(length,
                      [&](float t) {
                          blast.Process(noise.Next(), 150.0f + 3000.0f * S::Decay(t, 0.35f), 0.8f);
                          const float boom = blast.low * S::Decay(t, 0.55f) * 1.2f;
                          // The thump sinks from 90 Hz towards 30 Hz, and its level fades more
                          // slowly than its pitch falls.
                          const float low = thump.Sine(30.0f + 60.0f * S::Decay(t, 0.1f)) * S::Decay(t, 0.3f);
                          const float fall = 55.0f + 280.0f * S::Decay(t, 0.6f);
                          // The factors 1.189 and 1.498 are three and seven equal-tempered
                          // semitones, a minor chord. As multiples of one falling pitch they keep
                          // it minor all the way down.
                          const float chord = (f1.Saw(fall) + f2.Saw(fall * 1.189f) + f3.Saw(fall * 1.498f)) *
                                              0.12f * S::Gate(t, 0.05f, 1.2f, 2.0f);
                          float left = 0.0f, right = 0.0f;
                          const float dry = S::Drive(boom + low + chord, 1.5f);
                          // The room works in stereo but the effect is mono, so the same signal
                          // goes into both sides and the two outputs are averaged below.
                          room.Process(dry, dry, 0.6f, left, right);
                          // The gate here covers only the room's output and runs to the full
                          // length, fading the ringing tail out instead of cutting it at the
                          // buffer's end.
                          return dry + 0.5f * (left + right) * S::Gate(t, 0.0f, 0.4f, length);
                      }),
        0.9f);
}

std::vector<float> SoundEffects::ShieldActive() {
    // A shimmering chord gliding up into place, trembling as it holds.
    static constexpr float NOTES[4] = {69.0f, 76.0f, 81.0f, 85.0f};
    S::Oscillator voices[4];
    S::Oscillator tremolo;
    float hz[4];
    for (int v = 0; v < 4; ++v) hz[v] = S::MidiToHz(NOTES[v]);
    S::Reverb room(0.7f, 0.2f);
    const float length = 1.1f;
    return S::FinishEffect(S::RenderMono(length,
                                         [&](float t) {
                                             // Every voice starts at three quarters of its pitch,
                                             // a fourth below, and glides up together with the
                                             // others: the 440 Hz voice begins at 330 Hz and is
                                             // near 400 Hz after 0.06 s.
                                             const float glide = 1.0f - 0.25f * std::exp(-t / 0.06f);
                                             float sum = 0.0f;
                                             for (int v = 0; v < 4; ++v)
                                                 sum +=
                                                     voices[v].Sine(hz[v] * glide) * (v == 0 ? 0.5f : 0.3f);
                                             // Swings the level between 0.5 and 1 nine times a
                                             // second, so the chord trembles without ever falling
                                             // silent.
                                             const float shimmer = 0.75f + 0.25f * tremolo.Sine(9.0f);
                                             const float dry =
                                                 sum * shimmer * S::Gate(t, 0.12f, 0.5f, length);
                                             float left = 0.0f, right = 0.0f;
                                             room.Process(dry, dry, 0.5f, left, right);
                                             return dry + 0.5f * (left + right);
                                         }),
                           0.7f);
}

std::vector<float> SoundEffects::ShieldHit() {
    // A metal plate struck: inharmonic partials ringing out at different rates, with a tick.
    static constexpr float PARTIALS[5] = {410.0f, 1093.0f, 1673.0f, 2412.0f, 3301.0f};
    // Paired with PARTIALS by index. The higher a partial, the sooner it dies, so the plate is
    // left humming at 410 Hz.
    static constexpr float DECAYS[5] = {0.3f, 0.18f, 0.12f, 0.07f, 0.04f};
    S::Oscillator voices[5];
    S::Noise noise(13u);
    return S::FinishEffect(S::RenderMono(0.55f,
                                         [&](float t) {
                                             float sum = t < 0.004f ? noise.Next() * 0.4f : 0.0f;
                                             for (int p = 0; p < 5; ++p)
                                                 sum += voices[p].Sine(PARTIALS[p]) * S::Decay(t, DECAYS[p]) *
                                                        0.3f;
                                             return sum;
                                         }),
                           0.75f);
}

std::vector<float> SoundEffects::ShieldDestroyed() {
    // Shattering glass: a burst of high pings scattered over half a second, hiss, and a low thud.
    struct Ping {
        // Start and decay are in seconds, and start counts from the beginning of the effect.
        float start, hz, decay, level;
    };
    // The layout has a generator apart from the hiss, so changing one leaves the other alone.
    // Adding or reordering draws changes every ping after that point.
    S::Noise pick(2024u);
    std::vector<Ping> pings;
    float at = 0.0f;
    for (int i = 0; i < 28; ++i) {
        // Braces evaluate their values from left to right, so the draws go to pitch, decay and
        // level in that order. A draw of 0.5 gives 4250 Hz, 0.08 s and level 0.5.
        pings.push_back(
            {at, 2000.0f + 4500.0f * pick.Unit(), 0.03f + 0.1f * pick.Unit(), 0.3f + 0.4f * pick.Unit()});
        // Gaps widen as the shards thin out: for a draw of 0.5 the first is 0.019 s and the last
        // about 0.06 s. The starts have to keep rising, because the render loop stops at the first
        // ping not yet due.
        at += 0.004f + 0.03f * pick.Unit() * (1.0f + static_cast<float>(i) / 10.0f);
    }
    std::vector<S::Oscillator> oscillators(pings.size());
    S::Noise noise(4u);
    S::Filter hiss;
    S::Oscillator thud;
    return S::FinishEffect(S::RenderMono(1.1f,
                                         [&](float t) {
                                             float sum = 0.0f;
                                             for (size_t i = 0; i < pings.size(); ++i) {
                                                 const float local = t - pings[i].start;
                                                 if (local < 0.0f) break; // later pings start later still
                                                 // Skips and does not stop, as later pings may still
                                                 // sound. Even a draw of 1 gives a decay of only 0.13
                                                 // s, so little is left of a ping by 0.6 s.
                                                 if (local > 0.6f) continue;
                                                 sum += oscillators[i].Sine(pings[i].hz) *
                                                        S::Decay(local, pings[i].decay) * pings[i].level *
                                                        0.35f;
                                             }
                                             hiss.Process(noise.Next(), 4000.0f, 0.7f);
                                             sum += hiss.high * S::Decay(t, 0.12f) * 0.5f;
                                             sum += thud.Sine(70.0f) * S::Decay(t, 0.12f) * 0.6f;
                                             return sum;
                                         }),
                           0.8f);
}

std::vector<float> SoundEffects::EnemyBulletShoot() {
    // A round, buzzy "bwow": frequency modulation whose brightness collapses, lower than the player's shots.
    S::Oscillator carrier, modulator;
    return S::FinishEffect(S::RenderMono(0.22f,
                                         [&](float t) {
                                             const float hz = 180.0f + 160.0f * S::Decay(t, 0.05f);
                                             const float index = 4.0f * S::Decay(t, 0.06f);
                                             // At one and a half times the carrier's pitch, the
                                             // modulator adds tones at odd halves of it, the
                                             // lowest an octave below, which gives the buzz its
                                             // roundness.
                                             const float mod = modulator.Sine(hz * 1.5f) * index;
                                             // Phase is counted in cycles and the index in
                                             // radians, hence the division: an index of 4 shifts
                                             // the reading by up to 0.64 of a cycle. The shift
                                             // goes only into the value read, never into the
                                             // stored phase, so the pitch does not drift.
                                             const float tone = S::SinCycles(
                                                 static_cast<float>(carrier.phase) + mod / S::TWO_PI);
                                             carrier.phase += hz / S::RATE;
                                             // Keeps the phase between 0 and 1, so the float it is
                                             // cast to above stays fine-grained.
                                             carrier.phase -= std::floor(carrier.phase);
                                             return tone * S::Pluck(t, 0.004f, 0.07f);
                                         }),
                           0.75f);
}

std::vector<float> SoundEffects::BulletHitBullet() {
    // A tiny spark: a hissing snap with a high ping.
    S::Noise noise(8u);
    S::Filter snap;
    S::Oscillator ping;
    return S::FinishEffect(S::RenderMono(0.1f,
                                         [&](float t) {
                                             snap.Process(noise.Next(), 5000.0f, 0.7f);
                                             // The hiss is gone first and the ping, with the
                                             // longer decay, is what remains.
                                             return snap.high * S::Decay(t, 0.008f) +
                                                    0.5f * ping.Sine(3300.0f) * S::Decay(t, 0.02f);
                                         }),
                           0.6f);
}

const std::vector<SoundEffects::Recipe>& SoundEffects::Recipes() {
    // Built once, on the first call, and then unchanged, so an index means the same recipe to the
    // library's constructor and to its worker. The fields take plain functions without arguments,
    // so the variants are wrapped in lambdas that capture nothing.
    static const std::vector<Recipe> recipes = {
        {"BulletShootA", [] { return BulletShoot(0); }},
        {"BulletShootB", [] { return BulletShoot(1); }},
        {"BulletTravel", &BulletTravel},
        {"SpikeKill", &SpikeKill},
        {"GruntKillA", [] { return GruntKill(0); }},
        {"GruntKillB", [] { return GruntKill(1); }},
        {"BulletTimeStart", &BulletTimeStart},
        {"BulletTimeEnd", &BulletTimeEnd},
        {"GunUnlock", &GunUnlock},
        {"PlayerHit", &PlayerHit},
        {"ButtonPress", &ButtonPress},
        {"PlayerDeath", &PlayerDeath},
        {"ShieldActive", &ShieldActive},
        {"ShieldHit", &ShieldHit},
        {"ShieldDestroyed", &ShieldDestroyed},
        {"EnemyBulletShoot", &EnemyBulletShoot},
        {"BulletHitBullet", &BulletHitBullet},
    };
    return recipes;
}

} // namespace Quillfen::Content

/*
 * Writes the game's music as lists of timed notes and turns single notes, and the wind of the menu
 * ambience, into samples. The MusicScore functions fill a Score with start times, pitches,
 * instruments and mix settings, drawing any random choices from fixed seeds so that a track comes
 * out the same each time. A player then asks KeyOf which notes share a sound, SoundingLength how
 * long to render it, and NoteVoice for its samples one after another. VoiceSeeds numbers the
 * distinct sounds as MusicComposer does, so that both give a note the same voice. Wind and its two
 * fades make a noise bed that can be closed into a loop.
 */
#include "procedural/sound/MusicScore.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Quillfen::Content {

namespace {

using S = Synth;

// Short bells (fast figures) ring briefly, long ones ring on.
float BellDecay(const Note& note) { return std::clamp(note.length * 1.2f, 0.2f, 0.9f); }

// Seconds a note rings on after its held length. Sample's bass gate writes its 0.05 out again
// instead of asking here, so the two must change together: a longer gate there alone would be cut
// off at the end of SoundingLength.
float ReleaseOf(Instrument instrument) {
    switch (instrument) {
    case Instrument::Pad: return 1.4f;
    case Instrument::Bell: return 1.6f;
    case Instrument::Lead: return 0.12f;
    case Instrument::Bass: return 0.05f;
    default: return 0.4f;
    }
}

// Adds one note per pitch, all at the same time, spread evenly from left to right. Four notes sit
// at -0.4, -0.13, 0.13 and 0.4; three at -0.4, 0 and 0.4.
void AddChord(Score& score, float start, float length, const std::vector<float>& midi, Instrument instrument,
              float velocity, float send) {
    float pan = -0.4f;
    // The test keeps a single note from dividing by zero, and an empty chord from wrapping the
    // unsigned size below zero. A lone note stays at -0.4.
    const float step = midi.size() > 1 ? 0.8f / static_cast<float>(midi.size() - 1) : 0.0f;
    for (float note : midi) {
        score.notes.push_back({.start = start,
                               .length = length,
                               .midi = note,
                               .velocity = velocity,
                               .instrument = instrument,
                               .pan = pan,
                               .send = send});
        pan += step;
    }
}

} // namespace

// `t` is the time in seconds since the note began. The oscillators, filter and noise carry state
// from call to call, so a voice must be sampled once per frame, in order and from the start;
// skipping or repeating a time would bend the sound. Velocity, pan and send are not applied here,
// which lets notes that differ just in those share one rendering.
float NoteVoice::Sample(float t) {
    const float held = note->length;
    switch (note->instrument) {
    case Instrument::Pad: {
        // Two saws 0.4 percent below and above the pitch drift against each other, with a third an
        // octave down. At 440 Hz they run at 438.24 and 441.76 Hz, which beats about 3.5 times a
        // second.
        const float tone =
            osc[0].Saw(hz * 0.996f) + osc[1].Saw(hz * 1.004f) + 0.6f * osc[2].Saw(hz * 0.5f);
        // The cutoff sways between 400 and 1400 Hz, one sweep taking about 6.7 seconds, so a long
        // chord keeps moving.
        filter.Process(tone, 900.0f + 500.0f * S::SinCycles(t * 0.15f), 0.6f);
        return filter.low * 0.25f *
               S::Gate(t, 0.7f, ReleaseOf(Instrument::Pad), held + ReleaseOf(Instrument::Pad));
    }
    case Instrument::Bass: {
        const float tone = osc[0].Saw(hz) + 0.8f * osc[1].Square(hz * 0.5f);
        // The cutoff falls from about 1780 Hz towards 180 Hz, which gives the note a bright start
        // and a dark body.
        filter.Process(tone, 180.0f + 1600.0f * S::Decay(t, 0.07f), 1.1f);
        return filter.low * 0.5f * S::Gate(t, 0.004f, 0.05f, held + 0.05f) *
               (0.7f + 0.3f * S::Decay(t, 0.2f));
    }
    case Instrument::Pluck: {
        // The envelope takes no account of the held length, so a pluck rings the same however long
        // its note is written. SoundingLength gives it a fixed time for that reason.
        filter.Process(osc[0].Square(hz, 0.3f), 600.0f + 3500.0f * S::Decay(t, 0.09f), 0.9f);
        return filter.low * 0.35f * S::Pluck(t, 0.002f, 0.14f);
    }
    case Instrument::Bell: {
        // The modulator runs at 3.5 times the pitch; a ratio that is not whole gives the clangy
        // overtones of a bell. Its depth of 2.2 is in radians, hence the division by a full turn
        // below, and it fades so that the ring ends nearly pure.
        const float mod = osc[1].Sine(hz * 3.5f) * 2.2f * S::Decay(t, 0.4f);
        const float tone = S::SinCycles(static_cast<float>(osc[0].phase) + mod / S::TWO_PI);
        // The carrier's phase is moved on by hand, because its sine is taken at a shifted phase
        // and not through the oscillator's own call. Dropping the whole turns keeps the phase
        // small, so it does not lose precision on a long ring.
        osc[0].phase += hz / S::RATE;
        osc[0].phase -= std::floor(osc[0].phase);
        return tone * 0.3f * S::Pluck(t, 0.003f, BellDecay(*note));
    }
    case Instrument::Lead: {
        // Vibrato of 0.4 percent sets in after 0.15 seconds, so the attack stays on pitch.
        const float vibrato = t > 0.15f ? 1.0f + 0.004f * S::SinCycles(t * 5.5f) : 1.0f;
        const float tone = osc[0].Saw(hz * vibrato) + 0.5f * osc[1].Square(hz * vibrato * 1.003f, 0.4f);
        filter.Process(tone, 2600.0f, 0.8f);
        return filter.low * 0.22f *
               S::Gate(t, 0.012f, ReleaseOf(Instrument::Lead), held + ReleaseOf(Instrument::Lead));
    }
    case Instrument::Kick: {
        // The written pitch is not used: the drum's own tone drops from about 165 Hz towards 45
        // Hz. The noise in the first 3 milliseconds is the beater's click.
        const float body = osc[0].Sine(45.0f + 120.0f * S::Decay(t, 0.035f)) * S::Decay(t, 0.2f);
        const float click = t < 0.003f ? noise.Next() * 0.3f : 0.0f;
        return (body + click) * 0.9f;
    }
    case Instrument::Snare: {
        filter.Process(noise.Next(), 1900.0f, 0.7f);
        return (filter.band * 1.4f * S::Decay(t, 0.13f) +
                osc[0].Sine(190.0f) * 0.5f * S::Decay(t, 0.06f)) *
               0.55f;
    }
    case Instrument::Hat: {
        filter.Process(noise.Next(), 7500.0f, 0.7f);
        // A length above 0.1 seconds means an open hat, which decays four times as slowly.
        // SoundingLength tests the same limit, so change both together or an open hat is cut
        // short.
        return filter.high * 0.25f * S::Decay(t, held > 0.1f ? 0.12f : 0.03f);
    }
    }
    return 0.0f;
}

// Seconds to render for a note, tail included. MusicComposer sizes the sound's buffer by it, so it
// must cover the envelope in Sample; anything that still sounds beyond it is cut off with a click.
float SoundingLength(const Note& note) {
    switch (note.instrument) {
    case Instrument::Kick: return 0.9f;
    case Instrument::Snare: return 0.6f;
    case Instrument::Hat: return note.length > 0.1f ? 0.7f : 0.2f;
    case Instrument::Pluck: return 0.8f;
    // The attack plus six decay times, by which an exponential decay is down to about 0.25
    // percent. A bell 1 second long has its decay clamped to 0.9 and gets 5.403 seconds; one of
    // 0.145 seconds is raised to 0.2 and gets 1.203.
    case Instrument::Bell: return 0.003f + BellDecay(note) * 6.0f;
    default: return note.length + ReleaseOf(note.instrument);
    }
}

// Pitch is rounded to hundredths of a semitone and length to milliseconds, so float noise does not
// split equal notes. A bass note at 45 lasting 0.19355 seconds has 4500 and 194 in its key.
// Whatever else Sample comes to depend on must go in here too, or notes that should differ will
// share a sound.
NoteKey KeyOf(const Note& note) {
    return std::make_tuple(static_cast<int>(note.instrument), static_cast<int>(std::lround(note.midi * 100.0f)),
                           static_cast<int>(std::lround(note.length * 1000.0f)));
}

// Gives one stereo frame and steps on, so frames must be taken in order. The slow swells make 2, 3
// and 5 whole cycles per loop, which puts them back at their starting point when the loop ends.
// The noise does not repeat like that, so the seam still needs the fades below.
void Wind::Next(float& left, float& right) {
    float* sides[2] = {&left, &right};
    const float cycle = static_cast<float>(_frame) / static_cast<float>(AMBIENCE_FRAMES);
    for (int side = 0; side < 2; ++side) {
        // The right side runs ahead by a fifth of a cycle in cutoff and a tenth in level, so gusts
        // seem to move across.
        const float offset = side ? 0.2f : 0.0f;
        // The cutoff stays within 80 to 820 Hz, and the level below within 0.25 to 0.85, so the
        // wind neither stops nor turns shrill.
        const float cutoff =
            450.0f + 250.0f * S::SinCycles(2.0f * cycle + offset) + 120.0f * S::SinCycles(5.0f * cycle);
        _filters[side].Process(_noise[side].Next(), cutoff, 1.6f);
        const float level = 0.55f + 0.3f * S::SinCycles(3.0f * cycle + offset * 0.5f);
        *sides[side] = _filters[side].band * level;
    }
    ++_frame;
}

namespace {
// Runs from 0 to a quarter turn over the fade. The squares of sine and cosine add up to 1, so two
// unrelated stretches of noise cross at steady power: halfway, both stand at about 0.707.
float FadeAngle(int frame) {
    return static_cast<float>(frame) / static_cast<float>(WIND_FADE_FRAMES) * 0.5f * S::PI;
}
} // namespace

// At frame 0 this is 0 and WindFadeOut is 1, so the loop opens with the wind that came right after
// its last frame, and the jump back to the start is not heard.
float WindFadeIn(int frame) { return std::sin(FadeAngle(frame)); }
float WindFadeOut(int frame) { return std::cos(FadeAngle(frame)); }

// One seed per note, in the score's order. Sounds are numbered by first appearance, as
// MusicComposer numbers them when it renders: keys A, B, A get numbers 1, 2, 1. Reordering a
// score's notes can therefore change its noise-based sounds.
std::vector<uint32_t> VoiceSeeds(const Score& score) {
    std::map<NoteKey, uint32_t> seeds;
    std::vector<uint32_t> each;
    each.reserve(score.notes.size());
    for (const Note& note : score.notes) {
        // The size is read before the insertion, so the first key gets number 1. For a known key
        // emplace keeps the stored seed and the number just worked out is dropped. The product
        // wraps modulo 2 to the 32nd, which unsigned arithmetic allows.
        const auto [at, added] = seeds.emplace(KeyOf(note), static_cast<uint32_t>(seeds.size() + 1) * 2654435761u);
        each.push_back(at->second);
    }
    return each;
}

Score MusicScore::Menu() {
    // Slow pads in D minor drifting through four chords, a low root, a sparse bell line above.
    Score score;
    // At 72 beats a minute a beat lasts 0.833 seconds and a bar 3.333, so the eight bars loop
    // after 26.67 seconds.
    const float beat = 60.0f / 72.0f;
    const float bar = beat * 4.0f;
    score.loopSeconds = bar * 8.0f;
    score.roomSize = 0.85f;
    score.roomLevel = 0.8f;
    const std::vector<float> chords[4] = {{50.0f, 53.0f, 57.0f, 60.0f, 64.0f},
                                          {46.0f, 50.0f, 53.0f, 57.0f},
                                          {45.0f, 48.0f, 52.0f, 57.0f},
                                          {48.0f, 52.0f, 55.0f, 62.0f}};
    const float roots[4] = {38.0f, 34.0f, 41.0f, 36.0f};
    for (int c = 0; c < 4; ++c) {
        const float start = static_cast<float>(c) * 2.0f * bar;
        // The chord is held 0.3 seconds short of its two bars, but the pad's release of 1.4
        // seconds carries it 1.1 seconds into the next, so the harmony melts over. The last
        // chord's tail runs past the loop's end and is folded back onto the start.
        AddChord(score, start, 2.0f * bar - 0.3f, chords[c], Instrument::Pad, 0.8f, 0.6f);
        score.notes.push_back({.start = start,
                               .length = 2.0f * bar - 0.2f,
                               .midi = roots[c],
                               .velocity = 0.5f,
                               .instrument = Instrument::Pad,
                               .pan = 0.0f,
                               .send = 0.2f});
    }
    static constexpr float PENTATONIC[6] = {74.0f, 77.0f, 79.0f, 81.0f, 84.0f, 86.0f};
    // The fixed seed makes the melody the same on every call. Each draw moves the sequence on, so
    // adding, removing or reordering one changes all the bells after it.
    S::Noise choose(7u);
    for (int half = 0; half < 8 * 8; ++half) {
        // Of the 64 half beats about a third get a bell. A skipped one uses up just this one draw.
        if (choose.Unit() > 0.35f) continue;
        const float start = static_cast<float>(half) * beat * 0.5f;
        // The remainder keeps the index inside the table even if the draw were exactly 1.
        const float note = PENTATONIC[static_cast<int>(choose.Unit() * 6.0f) % 6];
        score.notes.push_back({.start = start,
                               .length = beat,
                               .midi = note,
                               .velocity = 0.35f + 0.25f * choose.Unit(),
                               .instrument = Instrument::Bell,
                               .pan = choose.Next() * 0.7f,
                               .send = 0.9f});
    }
    return score;
}

Score MusicScore::Game() {
    // Driving A minor at 124 BPM: four-on-the-floor, offbeat bass, sixteenth arpeggios, a lead in the second
    // half.
    Score score;
    const float beat = 60.0f / 124.0f;
    const float bar = beat * 4.0f;
    const int bars = 16;
    score.loopSeconds = bar * static_cast<float>(bars);
    score.roomSize = 0.6f;
    score.roomLevel = 0.35f;
    const float chordNotes[4][3] = {
        {57.0f, 60.0f, 64.0f}, {53.0f, 57.0f, 60.0f}, {55.0f, 60.0f, 64.0f}, {55.0f, 59.0f, 62.0f}};
    const float roots[4] = {45.0f, 41.0f, 48.0f, 43.0f};
    static constexpr float MELODY[16] = {76.0f, 74.0f, 72.0f, 71.0f, 72.0f, 69.0f, 72.0f, 74.0f,
                                         76.0f, 79.0f, 77.0f, 76.0f, 74.0f, 72.0f, 71.0f, 74.0f};
    // The track builds up in layers: snare from bar 2, arpeggio from bar 4, lead from bar 8,
    // halfway through the 30.97 seconds. The four chords come round four times.
    for (int b = 0; b < bars; ++b) {
        const int c = b % 4;
        const float t0 = static_cast<float>(b) * bar;
        AddChord(score, t0, bar - 0.05f, {chordNotes[c][0], chordNotes[c][1], chordNotes[c][2]},
                 Instrument::Pad, 0.45f, 0.4f);
        for (int q = 0; q < 4; ++q) {
            const float tq = t0 + static_cast<float>(q) * beat;
            score.notes.push_back({.start = tq,
                                   .length = 0.1f,
                                   .midi = 36.0f,
                                   .velocity = 1.0f,
                                   .instrument = Instrument::Kick,
                                   .pan = 0.0f,
                                   .send = 0.05f});
            if (b >= 2 && (q == 1 || q == 3))
                score.notes.push_back({.start = tq,
                                       .length = 0.1f,
                                       .midi = 60.0f,
                                       .velocity = 0.8f,
                                       .instrument = Instrument::Snare,
                                       .pan = 0.1f,
                                       .send = 0.3f});
            // The bass comes in half a beat after each kick, which leaves the low end to the drum
            // on the beat, and answers itself an octave higher a quarter beat later.
            score.notes.push_back({.start = tq + beat * 0.5f,
                                   .length = beat * 0.4f,
                                   .midi = roots[c],
                                   .velocity = 0.9f,
                                   .instrument = Instrument::Bass,
                                   .pan = 0.0f,
                                   .send = 0.0f});
            score.notes.push_back({.start = tq + beat * 0.75f,
                                   .length = beat * 0.2f,
                                   .midi = roots[c] + 12.0f,
                                   .velocity = 0.6f,
                                   .instrument = Instrument::Bass,
                                   .pan = 0.0f,
                                   .send = 0.0f});
        }
        for (int s = 0; s < 16; ++s) {
            const float ts = t0 + static_cast<float>(s) * beat * 0.25f;
            // The third sixteenth of each beat is the open hat; its 0.2 seconds lie above the 0.1
            // limit that Sample and SoundingLength test, and the closed 0.05 below it.
            const bool open = s % 4 == 2;
            score.notes.push_back({.start = ts,
                                   .length = open ? 0.2f : 0.05f,
                                   .midi = 90.0f,
                                   .velocity = s % 2 ? 0.7f : 0.45f,
                                   .instrument = Instrument::Hat,
                                   .pan = 0.35f,
                                   .send = 0.1f});
            if (b >= 4) {
                // Three chord tones one octave up, then the same three two octaves up. Over the
                // first chord that is 69, 72, 76, 81, 84, 88. The pattern of six does not divide
                // sixteen steps, so its accents shift against the beat until the next bar starts
                // it again.
                const float note = chordNotes[c][s % 3] + (s % 6 < 3 ? 12.0f : 24.0f);
                score.notes.push_back({.start = ts,
                                       .length = beat * 0.2f,
                                       .midi = note,
                                       .velocity = 0.45f,
                                       .instrument = Instrument::Pluck,
                                       .pan = s % 2 ? 0.5f : -0.5f,
                                       .send = 0.5f});
            }
        }
        if (b >= 8) {
            // Two melody notes a bar: bar 8 takes entries 0 and 1, bar 15 entries 14 and 15, so
            // the table is played through exactly once.
            const int m = (b - 8) * 2;
            score.notes.push_back({.start = t0,
                                   .length = beat * 1.8f,
                                   .midi = MELODY[m % 16],
                                   .velocity = 0.7f,
                                   .instrument = Instrument::Lead,
                                   .pan = 0.0f,
                                   .send = 0.5f});
            score.notes.push_back({.start = t0 + beat * 2.0f,
                                   .length = beat * 1.8f,
                                   .midi = MELODY[(m + 1) % 16],
                                   .velocity = 0.7f,
                                   .instrument = Instrument::Lead,
                                   .pan = 0.0f,
                                   .send = 0.5f});
        }
    }
    return score;
}

Score MusicScore::FirstRun() {
    // A brighter E minor march at 138 BPM: syncopated kick and bass, bell triplets, a rising square-wave
    // theme.
    Score score;
    // At 138 beats a minute a bar lasts 1.739 seconds and the sixteen bars 27.83.
    const float beat = 60.0f / 138.0f;
    const float bar = beat * 4.0f;
    const int bars = 16;
    score.loopSeconds = bar * static_cast<float>(bars);
    score.roomSize = 0.7f;
    score.roomLevel = 0.45f;
    const float chordNotes[4][3] = {
        {64.0f, 67.0f, 71.0f}, {60.0f, 64.0f, 67.0f}, {62.0f, 67.0f, 71.0f}, {62.0f, 66.0f, 69.0f}};
    const float roots[4] = {40.0f, 36.0f, 43.0f, 38.0f};
    static constexpr float THEME[8] = {71.0f, 74.0f, 76.0f, 79.0f, 78.0f, 76.0f, 74.0f, 78.0f};
    for (int b = 0; b < bars; ++b) {
        const int c = b % 4;
        const float t0 = static_cast<float>(b) * bar;
        // The lower two tones go down an octave and the top one stays, which opens the chord: 64,
        // 67, 71 becomes 52, 55, 71.
        AddChord(score, t0, bar - 0.05f,
                 {chordNotes[c][0] - 12.0f, chordNotes[c][1] - 12.0f, chordNotes[c][2]}, Instrument::Pad,
                 0.4f, 0.5f);
        for (const float k : {0.0f, 1.5f, 2.0f})
            score.notes.push_back({.start = t0 + k * beat,
                                   .length = 0.1f,
                                   .midi = 36.0f,
                                   .velocity = 1.0f,
                                   .instrument = Instrument::Kick,
                                   .pan = 0.0f,
                                   .send = 0.05f});
        for (const float s : {1.0f, 3.0f})
            score.notes.push_back({.start = t0 + s * beat,
                                   .length = 0.1f,
                                   .midi = 60.0f,
                                   .velocity = 0.75f,
                                   .instrument = Instrument::Snare,
                                   .pan = -0.1f,
                                   .send = 0.35f});
        for (int e = 0; e < 8; ++e)
            score.notes.push_back({.start = t0 + static_cast<float>(e) * beat * 0.5f,
                                   .length = 0.05f,
                                   .midi = 90.0f,
                                   .velocity = e % 2 ? 0.6f : 0.35f,
                                   .instrument = Instrument::Hat,
                                   .pan = -0.3f,
                                   .send = 0.1f});
        for (const float at : {0.0f, 0.75f, 1.5f, 2.5f, 3.0f}) {
            // The note on beat 1.5, together with the syncopated kick, leaps an octave. The exact
            // comparison holds because the value comes straight from the list and 1.5 has an exact
            // float form.
            const float octave = at == 1.5f ? 12.0f : 0.0f;
            score.notes.push_back({.start = t0 + at * beat,
                                   .length = beat * 0.45f,
                                   .midi = roots[c] + octave,
                                   .velocity = 0.9f,
                                   .instrument = Instrument::Bass,
                                   .pan = 0.0f,
                                   .send = 0.0f});
        }
        // Twelve notes in four beats, so each beat runs through the chord once. The sides
        // alternate by twos and the tones by threes, so each tone changes side from one beat to
        // the next.
        for (int tr = 0; tr < 12; ++tr) {
            const float note = chordNotes[c][tr % 3] + 12.0f;
            score.notes.push_back({.start = t0 + static_cast<float>(tr) * beat / 3.0f,
                                   .length = beat / 3.0f,
                                   .midi = note,
                                   .velocity = 0.3f,
                                   .instrument = Instrument::Bell,
                                   .pan = tr % 2 ? 0.6f : -0.6f,
                                   .send = 0.6f});
        }
        if (b >= 4) {
            // The eight theme notes last four bars and are heard three times, in bars 4 to 15. The
            // index is even and at most 6, so the entry after it stays inside the table.
            const int m = ((b - 4) * 2) % 8;
            score.notes.push_back({.start = t0,
                                   .length = beat * 1.9f,
                                   .midi = THEME[m],
                                   .velocity = 0.65f,
                                   .instrument = Instrument::Lead,
                                   .pan = 0.1f,
                                   .send = 0.5f});
            score.notes.push_back({.start = t0 + beat * 2.0f,
                                   .length = beat * 1.9f,
                                   .midi = THEME[m + 1],
                                   .velocity = 0.65f,
                                   .instrument = Instrument::Lead,
                                   .pan = 0.1f,
                                   .send = 0.5f});
        }
    }
    return score;
}

Score MusicScore::Chimes() {
    // The same length as the wind loop, because the two are added sample by sample; MusicComposer
    // gives up on the ambience if the bells come out shorter.
    const float seconds = AMBIENCE_SECONDS;
    Score chimes;
    chimes.loopSeconds = seconds;
    chimes.roomSize = 0.9f;
    chimes.roomLevel = 1.0f;
    static constexpr float NOTES[5] = {81.0f, 84.0f, 86.0f, 88.0f, 91.0f};
    S::Noise choose(303u);
    // Bells follow each other after 1.2 to 3.2 seconds and ring for about 5.4, so they overlap.
    // The gap is drawn after the bell's pitch and pan, from the same seeded sequence, so a change
    // to any draw moves the later bells as well.
    for (float t = 0.5f; t < seconds - 0.5f; t += 1.2f + 2.0f * choose.Unit())
        chimes.notes.push_back({.start = t,
                                .length = 1.0f,
                                .midi = NOTES[static_cast<int>(choose.Unit() * 5.0f) % 5],
                                .velocity = 0.25f,
                                .instrument = Instrument::Bell,
                                .pan = choose.Next() * 0.8f,
                                .send = 1.0f});
    return chimes;
}

} // namespace Quillfen::Content

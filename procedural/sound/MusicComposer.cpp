#include "procedural/sound/MusicComposer.h"

#include "procedural/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace Quillfen::Content {

namespace {

using S = Synth;

enum class Instrument {
    Pad,
    Bass,
    Pluck,
    Bell,
    Lead,
    Kick,
    Snare,
    Hat
};

struct Note {
    float start;  // seconds
    float length; // seconds the key is held
    float midi;
    float velocity;
    Instrument instrument;
    float pan;  // -1 left .. 1 right
    float send; // into the room
};

struct Score {
    float loopSeconds = 0.0f;
    std::vector<Note> notes;
    float roomSize = 0.75f;
    float roomDamping = 0.35f;
    float roomLevel = 0.6f;
};

constexpr float TAIL_SECONDS = 4.0f;
// The few loudest peaks of a track are brought down by this much, so the music
// keeps its level with more room above it for the game's sounds.
constexpr float PEAKS_TAMED_DB = 4.0f;

// Short bells (fast figures) ring briefly, long ones ring on.
float BellDecay(const Note& note) { return std::clamp(note.length * 1.2f, 0.2f, 0.9f); }

float ReleaseOf(Instrument instrument) {
    switch (instrument) {
    case Instrument::Pad: return 1.4f;
    case Instrument::Bell: return 1.6f;
    case Instrument::Lead: return 0.12f;
    case Instrument::Bass: return 0.05f;
    default: return 0.4f;
    }
}

// One note of one instrument, `t` seconds after it was struck.
struct NoteVoice {
    const Note& note;
    S::Oscillator osc[3];
    S::Filter filter;
    S::Noise noise;
    float hz;

    NoteVoice(const Note& n, uint32_t seed) : note(n), noise(seed), hz(S::MidiToHz(n.midi)) {}

    float Sample(float t) {
        const float held = note.length;
        switch (note.instrument) {
        case Instrument::Pad: {
            const float tone =
                osc[0].Saw(hz * 0.996f) + osc[1].Saw(hz * 1.004f) + 0.6f * osc[2].Saw(hz * 0.5f);
            filter.Process(tone, 900.0f + 500.0f * S::SinCycles(t * 0.15f), 0.6f);
            return filter.low * 0.25f *
                   S::Gate(t, 0.7f, ReleaseOf(Instrument::Pad), held + ReleaseOf(Instrument::Pad));
        }
        case Instrument::Bass: {
            const float tone = osc[0].Saw(hz) + 0.8f * osc[1].Square(hz * 0.5f);
            filter.Process(tone, 180.0f + 1600.0f * S::Decay(t, 0.07f), 1.1f);
            return filter.low * 0.5f * S::Gate(t, 0.004f, 0.05f, held + 0.05f) *
                   (0.7f + 0.3f * S::Decay(t, 0.2f));
        }
        case Instrument::Pluck: {
            filter.Process(osc[0].Square(hz, 0.3f), 600.0f + 3500.0f * S::Decay(t, 0.09f), 0.9f);
            return filter.low * 0.35f * S::Pluck(t, 0.002f, 0.14f);
        }
        case Instrument::Bell: {
            const float mod = osc[1].Sine(hz * 3.5f) * 2.2f * S::Decay(t, 0.4f);
            const float tone = S::SinCycles(static_cast<float>(osc[0].phase) + mod / S::TWO_PI);
            osc[0].phase += hz / S::RATE;
            osc[0].phase -= std::floor(osc[0].phase);
            return tone * 0.3f * S::Pluck(t, 0.003f, BellDecay(note));
        }
        case Instrument::Lead: {
            const float vibrato = t > 0.15f ? 1.0f + 0.004f * S::SinCycles(t * 5.5f) : 1.0f;
            const float tone = osc[0].Saw(hz * vibrato) + 0.5f * osc[1].Square(hz * vibrato * 1.003f, 0.4f);
            filter.Process(tone, 2600.0f, 0.8f);
            return filter.low * 0.22f *
                   S::Gate(t, 0.012f, ReleaseOf(Instrument::Lead), held + ReleaseOf(Instrument::Lead));
        }
        case Instrument::Kick: {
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
            return filter.high * 0.25f * S::Decay(t, held > 0.1f ? 0.12f : 0.03f);
        }
        }
        return 0.0f;
    }
};

float SoundingLength(const Note& note) {
    switch (note.instrument) {
    case Instrument::Kick: return 0.9f;
    case Instrument::Snare: return 0.6f;
    case Instrument::Hat: return note.length > 0.1f ? 0.7f : 0.2f;
    case Instrument::Pluck: return 0.8f;
    case Instrument::Bell: return 0.003f + BellDecay(note) * 6.0f;
    default: return note.length + ReleaseOf(note.instrument);
    }
}

// The mean of each channel taken out: a plain subtraction keeps the loop exact,
// where a filter would leave a step at the seam.
void RemoveOffset(std::vector<float>& loop) {
    for (size_t c = 0; c < 2; ++c) {
        double sum = 0.0;
        for (size_t i = c; i < loop.size(); i += 2) sum += loop[i];
        const float mean = static_cast<float>(sum / static_cast<double>(loop.size() / 2));
        for (size_t i = c; i < loop.size(); i += 2) loop[i] -= mean;
    }
}

using NoteKey = std::tuple<int, int, int>;

NoteKey KeyOf(const Note& note) {
    return std::make_tuple(static_cast<int>(note.instrument), static_cast<int>(std::lround(note.midi * 100.0f)),
                           static_cast<int>(std::lround(note.length * 1000.0f)));
}

// The sound of one note, rendered once per distinct instrument, pitch and
// length: a score repeats its notes many times, so this is most of the saving.
// `made` counts the distinct sounds rendered so far; it seeds each one's voice.
const std::vector<float>& NoteSound(const Note& note, std::map<NoteKey, std::vector<float>>& cache, uint32_t& made) {
    const NoteKey key = KeyOf(note);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    Note unit = note;
    unit.velocity = 1.0f;
    NoteVoice voice(unit, ++made * 2654435761u);
    std::vector<float> sound(static_cast<size_t>(SoundingLength(note) * S::RATE));
    for (size_t i = 0; i < sound.size(); ++i) sound[i] = voice.Sample(static_cast<float>(i) / S::RATE);
    S::BlockDc(sound, 1);
    return cache.emplace(key, std::move(sound)).first->second;
}

thread_local const std::atomic<bool>* cancelFlag = nullptr;

bool Cancelled() { return cancelFlag && cancelFlag->load(std::memory_order_relaxed); }

// How many frames a long loop renders between looks at the cancel flag.
constexpr int CANCEL_CHECK_FRAMES = 4096;

// Plays the score into a loop of exactly `loopSeconds`, folding everything that
// rings past the end (note tails, the room) back onto the start.
std::vector<float> Perform(const Score& score) {
    const int loopFrames = static_cast<int>(std::lround(score.loopSeconds * S::RATE));
    const int totalFrames = loopFrames + static_cast<int>(TAIL_SECONDS * S::RATE);
    std::vector<float> dry(static_cast<size_t>(totalFrames) * 2, 0.0f);
    std::vector<float> send(static_cast<size_t>(totalFrames) * 2, 0.0f);
    // A note's sound is kept only until the last note that sounds it.
    std::map<NoteKey, size_t> lastUse;
    for (size_t k = 0; k < score.notes.size(); ++k) lastUse[KeyOf(score.notes[k])] = k;
    std::map<NoteKey, std::vector<float>> cache;
    uint32_t made = 0;
    for (size_t k = 0; k < score.notes.size(); ++k) {
        const Note& note = score.notes[k];
        if (Cancelled()) return {};
        const std::vector<float>& sound = NoteSound(note, cache, made);
        const int first = static_cast<int>(std::lround(note.start * S::RATE));
        const int frames = std::min(static_cast<int>(sound.size()), totalFrames - first);
        const float left = S::Pan(note.pan, false) * note.velocity;
        const float right = S::Pan(note.pan, true) * note.velocity;
        for (int i = 0; i < frames; ++i) {
            const float value = sound[static_cast<size_t>(i)];
            const size_t at = static_cast<size_t>(first + i) * 2;
            dry[at] += value * left;
            dry[at + 1] += value * right;
            send[at] += value * left * note.send;
            send[at + 1] += value * right * note.send;
        }
        if (lastUse[KeyOf(note)] == k) cache.erase(KeyOf(note));
    }
    S::Reverb room(score.roomSize, score.roomDamping);
    for (int i = 0; i < totalFrames; ++i) {
        if (i % CANCEL_CHECK_FRAMES == 0 && Cancelled()) return {};
        const size_t at = static_cast<size_t>(i) * 2;
        room.Process(send[at], send[at + 1], score.roomLevel, dry[at], dry[at + 1]);
    }
    // The tracks are long: each buffer goes as soon as it is done with, and the
    // tail folds onto the loop's start in place (it only ever reads past the loop).
    std::vector<float>().swap(send);
    std::vector<float>& loop = dry;
    const size_t loopValues = static_cast<size_t>(loopFrames) * 2;
    for (size_t i = loopValues; i < loop.size(); ++i) loop[i % loopValues] += loop[i];
    loop.resize(loopValues);
    RemoveOffset(loop);
    S::TameLoopPeaks(loop, 2, PEAKS_TAMED_DB);
    S::Normalize(loop, 0.8f);
    return loop;
}

void AddChord(Score& score, float start, float length, const std::vector<float>& midi, Instrument instrument,
              float velocity, float send) {
    float pan = -0.4f;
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

std::vector<float> MusicComposer::MenuMusic() {
    // Slow pads in D minor drifting through four chords, a low root, a sparse bell line above.
    Score score;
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
    S::Noise choose(7u);
    for (int half = 0; half < 8 * 8; ++half) {
        if (choose.Unit() > 0.35f) continue;
        const float start = static_cast<float>(half) * beat * 0.5f;
        const float note = PENTATONIC[static_cast<int>(choose.Unit() * 6.0f) % 6];
        score.notes.push_back({.start = start,
                               .length = beat,
                               .midi = note,
                               .velocity = 0.35f + 0.25f * choose.Unit(),
                               .instrument = Instrument::Bell,
                               .pan = choose.Next() * 0.7f,
                               .send = 0.9f});
    }
    return Perform(score);
}

std::vector<float> MusicComposer::GameSoundtrack() {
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
            const bool open = s % 4 == 2;
            score.notes.push_back({.start = ts,
                                   .length = open ? 0.2f : 0.05f,
                                   .midi = 90.0f,
                                   .velocity = s % 2 ? 0.7f : 0.45f,
                                   .instrument = Instrument::Hat,
                                   .pan = 0.35f,
                                   .send = 0.1f});
            if (b >= 4) {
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
    return Perform(score);
}

std::vector<float> MusicComposer::FirstRunSoundtrack() {
    // A brighter E minor march at 138 BPM: syncopated kick and bass, bell triplets, a rising square-wave
    // theme.
    Score score;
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
            const float octave = at == 1.5f ? 12.0f : 0.0f;
            score.notes.push_back({.start = t0 + at * beat,
                                   .length = beat * 0.45f,
                                   .midi = roots[c] + octave,
                                   .velocity = 0.9f,
                                   .instrument = Instrument::Bass,
                                   .pan = 0.0f,
                                   .send = 0.0f});
        }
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
    return Perform(score);
}

std::vector<float> MusicComposer::Ambience() {
    // Wind over the empty arena with far-off chimes. The wind's slow swells repeat a whole number of
    // times per loop, and the seam is an equal-power crossfade from the wind's continuation.
    const float seconds = 20.0f;
    const int loopFrames = static_cast<int>(seconds * S::RATE);
    const int fadeFrames = S::RATE;
    std::vector<float> wind(static_cast<size_t>(loopFrames + fadeFrames) * 2);
    S::Noise noise[2] = {S::Noise(101u), S::Noise(202u)};
    S::Filter filters[2];
    for (int i = 0; i < loopFrames + fadeFrames; ++i) {
        if (i % CANCEL_CHECK_FRAMES == 0 && Cancelled()) return {};
        const float cycle = static_cast<float>(i) / static_cast<float>(loopFrames);
        for (int side = 0; side < 2; ++side) {
            const float offset = side ? 0.2f : 0.0f;
            const float cutoff =
                450.0f + 250.0f * S::SinCycles(2.0f * cycle + offset) + 120.0f * S::SinCycles(5.0f * cycle);
            filters[side].Process(noise[side].Next(), cutoff, 1.6f);
            const float level = 0.55f + 0.3f * S::SinCycles(3.0f * cycle + offset * 0.5f);
            wind[static_cast<size_t>(i) * 2 + static_cast<size_t>(side)] = filters[side].band * level;
        }
    }
    std::vector<float> loop(wind.begin(), wind.begin() + static_cast<std::ptrdiff_t>(loopFrames) * 2);
    for (int i = 0; i < fadeFrames; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(fadeFrames) * 0.5f * S::PI;
        for (int side = 0; side < 2; ++side) {
            const size_t at = static_cast<size_t>(i) * 2 + static_cast<size_t>(side);
            loop[at] = wind[at] * std::sin(x) + wind[static_cast<size_t>(loopFrames) * 2 + at] * std::cos(x);
        }
    }
    S::Normalize(loop, 0.5f);

    Score chimes;
    chimes.loopSeconds = seconds;
    chimes.roomSize = 0.9f;
    chimes.roomLevel = 1.0f;
    static constexpr float NOTES[5] = {81.0f, 84.0f, 86.0f, 88.0f, 91.0f};
    S::Noise choose(303u);
    for (float t = 0.5f; t < seconds - 0.5f; t += 1.2f + 2.0f * choose.Unit())
        chimes.notes.push_back({.start = t,
                                .length = 1.0f,
                                .midi = NOTES[static_cast<int>(choose.Unit() * 5.0f) % 5],
                                .velocity = 0.25f,
                                .instrument = Instrument::Bell,
                                .pan = choose.Next() * 0.8f,
                                .send = 1.0f});
    std::vector<float> bells = Perform(chimes);
    if (bells.size() < loop.size()) return {};
    for (size_t i = 0; i < loop.size(); ++i) loop[i] += bells[i] * 0.35f;
    S::Normalize(loop, 0.7f);
    return loop;
}

void MusicComposer::CancelOnThisThreadWhen(const std::atomic<bool>* flag) { cancelFlag = flag; }

} // namespace Quillfen::Content

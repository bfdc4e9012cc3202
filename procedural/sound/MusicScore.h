#pragma once

#include "procedural/sound/Synth.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Quillfen::Content {

// The scores of the game's music: which instrument plays which note when, and
// the room they play in. The composer renders a score whole; the music stream
// renders it as it plays, to the same samples.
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

// How a score becomes a loop: everything that rings past the loop's end (note
// tails, the room) for up to TAIL_SECONDS is folded back onto its start; then
// the offset goes, the few loudest peaks are brought down by PEAKS_TAMED_DB
// (room above the music for the game's sounds), and the peak is LOOP_PEAK.
constexpr float TAIL_SECONDS = 4.0f;
constexpr float PEAKS_TAMED_DB = 4.0f;
constexpr float LOOP_PEAK = 0.8f;

// The menu ambience: wind over the empty arena with far-off chimes, looping
// over AMBIENCE_SECONDS. The wind's seam is an equal-power crossfade over
// WIND_FADE_FRAMES from its continuation; it peaks at WIND_PEAK, the chimes
// join it at CHIMES_LEVEL, and the sum peaks at AMBIENCE_PEAK.
constexpr float AMBIENCE_SECONDS = 20.0f;
constexpr int AMBIENCE_FRAMES = static_cast<int>(AMBIENCE_SECONDS * Synth::RATE);
constexpr int WIND_FADE_FRAMES = Synth::RATE;
constexpr float WIND_PEAK = 0.5f;
constexpr float CHIMES_LEVEL = 0.35f;
constexpr float AMBIENCE_PEAK = 0.7f;

// The wind frame by frame: filtered noise per side whose slow swells repeat a
// whole number of times per loop.
class Wind {
public:
    // Both sides of the next frame.
    void Next(float& left, float& right);

private:
    Synth::Noise _noise[2] = {Synth::Noise(101u), Synth::Noise(202u)};
    Synth::Filter _filters[2];
    int _frame = 0;
};
// Where the wind's seam crossfades it, `frame` frames into the loop (of WIND_FADE_FRAMES).
float WindFadeIn(int frame);
float WindFadeOut(int frame);

// How long a note rings: its sound is this many seconds long.
float SoundingLength(const Note& note);

// The sound of one note of one instrument, sample by sample, from when it is struck.
struct NoteVoice {
    const Note* note;
    Synth::Oscillator osc[3];
    Synth::Filter filter;
    Synth::Noise noise;
    float hz;

    NoteVoice(const Note& n, uint32_t seed) : note(&n), noise(seed), hz(Synth::MidiToHz(n.midi)) {}
    // `t` seconds after the note was struck; called once per frame, in order.
    float Sample(float t);
};

// The notes that sound alike (instrument, pitch, length) share one sound, and
// so one seed for its noise: the seed of the first such note in the score.
using NoteKey = std::tuple<int, int, int>;
NoteKey KeyOf(const Note& note);
// Each note's seed, in the score's order.
std::vector<uint32_t> VoiceSeeds(const Score& score);

class MusicScore {
public:
    static Score Menu();
    static Score Game();
    static Score FirstRun();
    // The far-off chimes over the menu's wind.
    static Score Chimes();
};

} // namespace Quillfen::Content

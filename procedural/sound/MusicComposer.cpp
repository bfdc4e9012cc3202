#include "procedural/sound/MusicComposer.h"

#include "procedural/sound/MusicScore.h"
#include "procedural/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace Quillfen::Content {

namespace {

using S = Synth;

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
    S::Normalize(loop, LOOP_PEAK);
    return loop;
}

} // namespace

std::vector<float> MusicComposer::MenuMusic() { return Perform(MusicScore::Menu()); }

std::vector<float> MusicComposer::GameSoundtrack() { return Perform(MusicScore::Game()); }

std::vector<float> MusicComposer::FirstRunSoundtrack() { return Perform(MusicScore::FirstRun()); }

std::vector<float> MusicComposer::Ambience() {
    const int loopFrames = AMBIENCE_FRAMES;
    const int fadeFrames = WIND_FADE_FRAMES;
    std::vector<float> wind(static_cast<size_t>(loopFrames + fadeFrames) * 2);
    Wind blowing;
    for (int i = 0; i < loopFrames + fadeFrames; ++i) {
        if (i % CANCEL_CHECK_FRAMES == 0 && Cancelled()) return {};
        blowing.Next(wind[static_cast<size_t>(i) * 2], wind[static_cast<size_t>(i) * 2 + 1]);
    }
    std::vector<float> loop(wind.begin(), wind.begin() + static_cast<std::ptrdiff_t>(loopFrames) * 2);
    for (int i = 0; i < fadeFrames; ++i) {
        for (int side = 0; side < 2; ++side) {
            const size_t at = static_cast<size_t>(i) * 2 + static_cast<size_t>(side);
            loop[at] = wind[at] * WindFadeIn(i) + wind[static_cast<size_t>(loopFrames) * 2 + at] * WindFadeOut(i);
        }
    }
    S::Normalize(loop, WIND_PEAK);
    std::vector<float> bells = Perform(MusicScore::Chimes());
    if (bells.size() < loop.size()) return {};
    for (size_t i = 0; i < loop.size(); ++i) loop[i] += bells[i] * CHIMES_LEVEL;
    S::Normalize(loop, AMBIENCE_PEAK);
    return loop;
}

void MusicComposer::CancelOnThisThreadWhen(const std::atomic<bool>* flag) { cancelFlag = flag; }

} // namespace Quillfen::Content

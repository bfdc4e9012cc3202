#include "procedural/sound/MusicStream.h"

#include "procedural/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Quillfen::Content {

namespace {

using S = Synth;

// Frames a reader makes at once.
constexpr int BLOCK = 512;

bool Cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// A score made ready to play: where each note starts and how long it sounds
// (as the whole rendering cuts it), its gains, its voice's seed, and the order
// the notes start in.
struct Prepared {
    Score score;
    std::vector<uint32_t> seeds;
    std::vector<int> first;
    std::vector<int> frames;
    std::vector<float> left;
    std::vector<float> right;
    std::vector<uint32_t> byStart;
    int loopFrames = 0;
    int tailFrames = 0;
    S::Reverb silentRoom;

    explicit Prepared(Score played)
        : score(std::move(played)), silentRoom(score.roomSize, score.roomDamping) {
        loopFrames = static_cast<int>(std::lround(score.loopSeconds * S::RATE));
        tailFrames = static_cast<int>(TAIL_SECONDS * S::RATE);
        const int totalFrames = loopFrames + tailFrames;
        seeds = VoiceSeeds(score);
        for (const Note& note : score.notes) {
            const int start = static_cast<int>(std::lround(note.start * S::RATE));
            const int sounding = static_cast<int>(static_cast<size_t>(SoundingLength(note) * S::RATE));
            first.push_back(start);
            frames.push_back(std::min(sounding, totalFrames - start));
            left.push_back(S::Pan(note.pan, false) * note.velocity);
            right.push_back(S::Pan(note.pan, true) * note.velocity);
        }
        for (uint32_t k = 0; k < score.notes.size(); ++k)
            if (frames[k] > 0) byStart.push_back(k);
        std::stable_sort(byStart.begin(), byStart.end(), [this](uint32_t a, uint32_t b) { return first[a] < first[b]; });
    }
};

// The score played from its first frame on, dry and room together, as the
// whole rendering sums them: each frame adds the notes in the score's order.
class Performance {
public:
    Performance(const Prepared& prepared, size_t voices) : _p(&prepared), _room(prepared.silentRoom) {
        _playing.reserve(voices);
    }

    void Reset() {
        _frame = 0;
        _nextStart = 0;
        _playing.clear();
        _room = _p->silentRoom;
    }

    // The next `frames` (at most BLOCK) frames into `out`, interleaved stereo.
    void Render(float* out, int frames) {
        std::fill(out, out + frames * 2, 0.0f);
        std::fill(_send, _send + frames * 2, 0.0f);
        const int end = _frame + frames;
        while (_nextStart < _p->byStart.size() && _p->first[_p->byStart[_nextStart]] < end) {
            const uint32_t k = _p->byStart[_nextStart++];
            const auto at = std::upper_bound(_playing.begin(), _playing.end(), k,
                                             [](uint32_t note, const Voice& voice) { return note < voice.note; });
            _playing.insert(at, Voice{NoteVoice(_p->score.notes[k], _p->seeds[k]), k, 0, {}});
        }
        _mostPlaying = std::max(_mostPlaying, _playing.size());
        for (Voice& voice : _playing) Play(voice, out, frames);
        std::erase_if(_playing, [this](const Voice& voice) { return voice.age >= _p->frames[voice.note]; });
        const float wet = _p->score.roomLevel;
        for (int j = 0; j < frames; ++j) _room.Process(_send[2 * j], _send[2 * j + 1], wet, out[2 * j], out[2 * j + 1]);
        _frame = end;
    }

    size_t MostPlaying() const { return _mostPlaying; }

private:
    struct Voice {
        NoteVoice voice;
        uint32_t note;
        int age;
        S::DcBlocker dc;
    };

    void Play(Voice& voice, float* out, int frames) {
        const uint32_t k = voice.note;
        const int from = std::max(0, _p->first[k] - _frame);
        const int until = std::min(frames, _p->first[k] + _p->frames[k] - _frame);
        const float left = _p->left[k], right = _p->right[k], send = _p->score.notes[k].send;
        for (int j = from; j < until; ++j) {
            const float value = voice.dc.Process(voice.voice.Sample(static_cast<float>(voice.age) / S::RATE));
            ++voice.age;
            out[2 * j] += value * left;
            out[2 * j + 1] += value * right;
            _send[2 * j] += value * left * send;
            _send[2 * j + 1] += value * right * send;
        }
    }

    const Prepared* _p;
    int _frame = 0;
    size_t _nextStart = 0;
    std::vector<Voice> _playing;
    size_t _mostPlaying = 0;
    S::Reverb _room;
    float _send[BLOCK * 2] = {};
};

// What turns the folded performance into the finished loop: the offset taken
// out, the tamed peaks' gain, the level.
struct Finish {
    float mean[2] = {0.0f, 0.0f};
    bool tamed = false;
    // The frames whose gain must be lower (a peak there or just ahead): the most it may be.
    std::vector<std::pair<int, float>> attack;
    float gainAtStart = 1.0f;
    float release = 0.0f;
    bool scaled = false;
    float scale = 1.0f;
};

class TrackLoop final : public Engine::LoopSource {
public:
    explicit TrackLoop(Score score) : prepared(std::move(score)), atLoopEnd(prepared, 0) {}

    int64_t FrameCount() const override { return prepared.loopFrames; }
    std::unique_ptr<Engine::LoopReader> NewReader() const override;

    Prepared prepared;
    size_t voices = 0;
    // The performance once it has played the loop through: what rings on over the loop's start.
    Performance atLoopEnd;
    Finish finish;
};

// The loop's frames: the performance, with what it plays past the loop's end
// folded onto its start, and finished. Until the loop is finished, the folded
// performance alone.
class TrackReader final : public Engine::LoopReader {
public:
    TrackReader(const TrackLoop& loop, bool finished)
        : _loop(loop), _finished(finished), _main(loop.prepared, loop.voices), _tail(loop.prepared, loop.voices) {
        Restart();
    }

    void Restart() override {
        _main.Reset();
        _tail = _loop.atLoopEnd;
        _frame = 0;
        StartPass();
    }

    void Read(float* out, int frames) override {
        const int loopFrames = _loop.prepared.loopFrames, tailFrames = _loop.prepared.tailFrames;
        while (frames > 0) {
            const int n = std::min({frames, BLOCK, loopFrames - _frame});
            _main.Render(_played, n);
            const int folded = _frame < tailFrames ? std::min(n, tailFrames - _frame) : 0;
            if (folded > 0) _tail.Render(_past, folded);
            for (int j = 0; j < folded * 2; ++j) _played[j] = _played[j] + _past[j];
            if (_finished)
                FinishFrames(out, n);
            else
                std::copy(_played, _played + n * 2, out);
            out += n * 2;
            frames -= n;
            _frame += n;
            if (_frame == loopFrames) {
                _tail = _main;
                _main.Reset();
                _frame = 0;
                StartPass();
            }
        }
    }

private:
    void StartPass() {
        _gain = _loop.finish.gainAtStart;
        _attackAt = 0;
    }

    float NextGain(int frame) {
        const auto& attack = _loop.finish.attack;
        float most = 1.0f;
        if (_attackAt < attack.size() && attack[_attackAt].first == frame) most = attack[_attackAt++].second;
        const float release = _loop.finish.release;
        _gain = std::min(most, _gain + (1.0f - _gain) * release);
        return _gain;
    }

    void FinishFrames(float* out, int frames) {
        const Finish& finish = _loop.finish;
        for (int j = 0; j < frames; ++j) {
            const float gain = finish.tamed ? NextGain(_frame + j) : 1.0f;
            for (int c = 0; c < 2; ++c) {
                float value = _played[2 * j + c] - finish.mean[c];
                if (finish.tamed) value *= gain;
                if (finish.scaled) value *= finish.scale;
                out[2 * j + c] = value;
            }
        }
    }

    const TrackLoop& _loop;
    bool _finished;
    Performance _main;
    Performance _tail;
    int _frame = 0;
    float _gain = 1.0f;
    size_t _attackAt = 0;
    float _played[BLOCK * 2] = {};
    float _past[BLOCK * 2] = {};
};

std::unique_ptr<Engine::LoopReader> TrackLoop::NewReader() const { return std::make_unique<TrackReader>(*this, true); }

// A frame loud enough that it may be among the loudest once the offset is out.
struct Loud {
    int frame;
    float value[2];
};

// Frames under this share of the loudest so far are surely not among the peaks.
constexpr float LOUD_SHARE = 0.4f;

// What one pass through the folded performance tells: per channel its sum
// (for the offset), its extremes, and the frames that may be peaks.
struct Survey {
    double sum[2] = {0.0, 0.0};
    float lowest[2] = {0.0f, 0.0f};
    float highest[2] = {0.0f, 0.0f};
    float loudest = 0.0f;
    std::vector<Loud> loud;

    void Add(int frame, const float* value) {
        for (int c = 0; c < 2; ++c) {
            sum[c] += value[c];
            lowest[c] = frame == 0 ? value[c] : std::min(lowest[c], value[c]);
            highest[c] = frame == 0 ? value[c] : std::max(highest[c], value[c]);
        }
        const float level = std::max(std::fabs(value[0]), std::fabs(value[1]));
        if (level > loudest) {
            if (level > 2.0f * _prunedAt) Prune(level);
            loudest = level;
        }
        if (level > LOUD_SHARE * loudest) loud.push_back({frame, {value[0], value[1]}});
    }

private:
    void Prune(float level) {
        std::erase_if(loud, [level](const Loud& l) {
            return std::max(std::fabs(l.value[0]), std::fabs(l.value[1])) <= LOUD_SHARE * level;
        });
        _prunedAt = level;
    }
    float _prunedAt = 0.0f;
};

// Finds the frames whose gain TameLoopPeaks lowers and how far, from the raw
// gains of the peaks alone: between peaks the gain is 1 and stays so.
std::vector<std::pair<int, float>> AttackBeforePeaks(const std::vector<std::pair<int, float>>& peaks, int frames) {
    const float step = S::PeakAttackStep();
    std::vector<std::pair<int, float>> attack;
    float next = 1.0f;
    for (int round = 0; round < 2; ++round) {
        int peak = static_cast<int>(peaks.size()) - 1;
        for (int i = frames - 1; i >= 0; --i) {
            if (next == 1.0f) {
                if (peak < 0) break;
                i = peaks[static_cast<size_t>(peak)].first;
            }
            float raw = 1.0f;
            if (peak >= 0 && peaks[static_cast<size_t>(peak)].first == i) raw = peaks[static_cast<size_t>(peak--)].second;
            const float g = std::min(raw, next + step);
            if (round == 1 && g < 1.0f) attack.push_back({i, g});
            next = g;
        }
    }
    std::reverse(attack.begin(), attack.end());
    return attack;
}

// Plays the loop through twice to learn its finish; false when it cannot be
// learnt exactly (or the game is closing).
bool LearnFinish(TrackLoop& loop, const std::atomic<bool>* cancel) {
    const Prepared& p = loop.prepared;
    const int loopFrames = p.loopFrames;
    float block[BLOCK * 2];
    {
        Performance played(p, p.score.notes.size());
        for (int f = 0; f < loopFrames; f += BLOCK) {
            if (Cancelled(cancel)) return false;
            played.Render(block, std::min(BLOCK, loopFrames - f));
        }
        loop.atLoopEnd = played;
        for (int f = 0; f < p.tailFrames; f += BLOCK) played.Render(block, std::min(BLOCK, p.tailFrames - f));
        loop.voices = played.MostPlaying();
    }
    Survey survey;
    {
        TrackReader folded(loop, false);
        for (int f = 0; f < loopFrames; f += BLOCK) {
            if (Cancelled(cancel)) return false;
            const int n = std::min(BLOCK, loopFrames - f);
            folded.Read(block, n);
            for (int j = 0; j < n; ++j) survey.Add(f + j, block + 2 * j);
        }
    }
    Finish& finish = loop.finish;
    float largest = 0.0f, offset = 0.0f;
    for (int c = 0; c < 2; ++c) {
        finish.mean[c] = static_cast<float>(survey.sum[c] / static_cast<double>(loopFrames));
        largest = std::max({largest, std::fabs(survey.highest[c] - finish.mean[c]),
                            std::fabs(survey.lowest[c] - finish.mean[c])});
        offset = std::max(offset, std::fabs(finish.mean[c]));
    }
    // No frame left out of the survey comes near a peak.
    const float quietBound = (LOUD_SHARE * survey.loudest + offset) * 1.001f;
    const float ceiling = S::PeakCeiling(largest, PEAKS_TAMED_DB);
    finish.tamed = loopFrames > 0 && ceiling > 0.0f;
    float finished = largest;
    if (finish.tamed) {
        if (!(quietBound < ceiling)) return false;
        std::vector<std::pair<int, float>> peaks;
        for (const Loud& l : survey.loud) {
            float g = 1.0f;
            for (int c = 0; c < 2; ++c) {
                const float magnitude = std::fabs(l.value[c] - finish.mean[c]);
                if (magnitude > ceiling) g = std::min(g, ceiling / magnitude);
            }
            if (g < 1.0f) peaks.push_back({l.frame, g});
        }
        finish.attack = AttackBeforePeaks(peaks, loopFrames);
        finish.release = S::PeakRelease();
        // The gain's recovery runs on round the loop: its second time round is what plays.
        float gain = 1.0f;
        size_t at = 0;
        for (int i = 0; i < loopFrames; ++i) {
            float most = 1.0f;
            if (at < finish.attack.size() && finish.attack[at].first == i) most = finish.attack[at++].second;
            gain = std::min(most, gain + (1.0f - gain) * finish.release);
        }
        finish.gainAtStart = gain;
        at = 0;
        size_t loud = 0;
        finished = 0.0f;
        for (int i = 0; i < loopFrames; ++i) {
            float most = 1.0f;
            if (at < finish.attack.size() && finish.attack[at].first == i) most = finish.attack[at++].second;
            gain = std::min(most, gain + (1.0f - gain) * finish.release);
            if (loud < survey.loud.size() && survey.loud[loud].frame == i) {
                for (int c = 0; c < 2; ++c)
                    finished =
                        std::max(finished, std::fabs((survey.loud[loud].value[c] - finish.mean[c]) * gain));
                ++loud;
            }
        }
        if (!(finished > quietBound)) return false;
    }
    finish.scaled = finished > 0.0f;
    if (finish.scaled) finish.scale = LOOP_PEAK / finished;
    return true;
}

std::unique_ptr<TrackLoop> LearnTrack(Score score, const std::atomic<bool>* cancel) {
    auto loop = std::make_unique<TrackLoop>(std::move(score));
    if (!LearnFinish(*loop, cancel)) return nullptr;
    return loop;
}

// The menu ambience: the wind, crossfaded over its seam from its own
// continuation, at its level, with the chimes over it.
class AmbienceLoop final : public Engine::LoopSource {
public:
    int64_t FrameCount() const override { return AMBIENCE_FRAMES; }
    std::unique_ptr<Engine::LoopReader> NewReader() const override;

    std::unique_ptr<TrackLoop> chimes;
    Wind atLoopEnd;
    bool windScaled = false;
    float windScale = 1.0f;
    bool scaled = false;
    float scale = 1.0f;
};

class AmbienceReader final : public Engine::LoopReader {
public:
    // How far the frames are made: the wind alone, unscaled; wind and chimes, unscaled; finished.
    enum class Stage { Wind, Unscaled, Finished };

    AmbienceReader(const AmbienceLoop& loop, Stage stage) : _loop(loop), _stage(stage), _chimes(*loop.chimes, true) {
        Restart();
    }

    void Restart() override {
        _wind = Wind();
        _ahead = _loop.atLoopEnd;
        _frame = 0;
        _chimes.Restart();
    }

    void Read(float* out, int frames) override {
        while (frames > 0) {
            const int n = std::min({frames, BLOCK, AMBIENCE_FRAMES - _frame});
            if (_stage != Stage::Wind) _chimes.Read(_bells, n);
            for (int j = 0; j < n; ++j) MakeFrame(_frame + j, out + 2 * j, _bells + 2 * j);
            out += n * 2;
            frames -= n;
            _frame += n;
            if (_frame == AMBIENCE_FRAMES) {
                _wind = Wind();
                _ahead = _loop.atLoopEnd;
                _frame = 0;
            }
        }
    }

private:
    void MakeFrame(int frame, float* out, const float* bells) {
        float wind[2];
        _wind.Next(wind[0], wind[1]);
        if (frame < WIND_FADE_FRAMES) {
            float ahead[2];
            _ahead.Next(ahead[0], ahead[1]);
            for (int c = 0; c < 2; ++c) wind[c] = wind[c] * WindFadeIn(frame) + ahead[c] * WindFadeOut(frame);
        }
        for (int c = 0; c < 2; ++c) {
            float value = wind[c];
            if (_stage != Stage::Wind) {
                if (_loop.windScaled) value *= _loop.windScale;
                value += bells[c] * CHIMES_LEVEL;
                if (_stage == Stage::Finished && _loop.scaled) value *= _loop.scale;
            }
            out[c] = value;
        }
    }

    const AmbienceLoop& _loop;
    Stage _stage;
    TrackReader _chimes;
    Wind _wind;
    Wind _ahead;
    int _frame = 0;
    float _bells[BLOCK * 2] = {};
};

std::unique_ptr<Engine::LoopReader> AmbienceLoop::NewReader() const {
    return std::make_unique<AmbienceReader>(*this, AmbienceReader::Stage::Finished);
}

// The largest magnitude of a pass through the loop as `reader` makes it.
float LargestOfPass(Engine::LoopReader& reader, int frames, const std::atomic<bool>* cancel, bool& cancelled) {
    float block[BLOCK * 2];
    float largest = 0.0f;
    for (int f = 0; f < frames; f += BLOCK) {
        if (Cancelled(cancel)) {
            cancelled = true;
            return 0.0f;
        }
        const int n = std::min(BLOCK, frames - f);
        reader.Read(block, n);
        for (int j = 0; j < n * 2; ++j) largest = std::max(largest, std::fabs(block[j]));
    }
    return largest;
}

} // namespace

std::unique_ptr<const Engine::LoopSource> MusicStream::Track(Score score, const std::atomic<bool>* cancel) {
    return LearnTrack(std::move(score), cancel);
}

std::unique_ptr<const Engine::LoopSource> MusicStream::Ambience(const std::atomic<bool>* cancel) {
    auto loop = std::make_unique<AmbienceLoop>();
    loop->chimes = LearnTrack(MusicScore::Chimes(), cancel);
    if (!loop->chimes || loop->chimes->FrameCount() != AMBIENCE_FRAMES) return nullptr;
    Wind blowing;
    float ignored[2];
    for (int i = 0; i < AMBIENCE_FRAMES; ++i) blowing.Next(ignored[0], ignored[1]);
    loop->atLoopEnd = blowing;
    bool cancelled = false;
    AmbienceReader wind(*loop, AmbienceReader::Stage::Wind);
    const float windLargest = LargestOfPass(wind, AMBIENCE_FRAMES, cancel, cancelled);
    loop->windScaled = windLargest > 0.0f;
    if (loop->windScaled) loop->windScale = WIND_PEAK / windLargest;
    AmbienceReader unscaled(*loop, AmbienceReader::Stage::Unscaled);
    const float largest = LargestOfPass(unscaled, AMBIENCE_FRAMES, cancel, cancelled);
    if (cancelled) return nullptr;
    loop->scaled = largest > 0.0f;
    if (loop->scaled) loop->scale = AMBIENCE_PEAK / largest;
    return loop;
}

} // namespace Quillfen::Content

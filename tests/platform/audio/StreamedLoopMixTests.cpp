#include "platform/audio/AudioClip.h"
#include "platform/audio/LoopSource.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::Mixer;

// A stereo loop made in code, frame by frame: the same samples a clip can hold whole.
float LoopValue(int64_t frame, int channel) {
    return 0.4f * std::sin(0.0123f * static_cast<float>(frame) * (channel ? 1.5f : 1.0f)) + 0.001f * channel;
}

class MadeLoop final : public Engine::LoopSource {
public:
    explicit MadeLoop(int64_t frames) : _frames(frames) {}
    int64_t FrameCount() const override { return _frames; }
    std::unique_ptr<Engine::LoopReader> NewReader() const override { return std::make_unique<Reader>(_frames); }

private:
    class Reader final : public Engine::LoopReader {
    public:
        explicit Reader(int64_t frames) : _frames(frames) {}
        void Restart() override { _at = 0; }
        void Read(float* out, int frames) override {
            for (int i = 0; i < frames; ++i, _at = (_at + 1) % _frames)
                for (int c = 0; c < 2; ++c) out[2 * i + c] = LoopValue(_at, c);
        }

    private:
        int64_t _frames;
        int64_t _at = 0;
    };
    int64_t _frames;
};

constexpr int64_t LOOP_FRAMES = 5000; // a few of the windows' blocks, and not a whole number of them

std::shared_ptr<AudioClip> Held() {
    std::vector<float> samples;
    for (int64_t i = 0; i < LOOP_FRAMES; ++i)
        for (int c = 0; c < 2; ++c) samples.push_back(LoopValue(i, c));
    return std::make_shared<AudioClip>("held", 48000, 2, std::move(samples));
}

std::shared_ptr<AudioClip> Streamed() {
    auto clip = std::make_shared<AudioClip>("streamed", 48000, 2);
    clip->PublishLoop(std::make_unique<MadeLoop>(LOOP_FRAMES));
    return clip;
}

// What one mixer plays of `clip` through a script of plays, pitches, stops and restarts.
std::vector<float> Played(const AudioClip& clip, bool loop) {
    Mixer mixer;
    const int voice = mixer.AcquireVoice();
    std::vector<float> out;
    std::vector<float> buffer(2 * 700);
    auto render = [&](int buffers, int frames) {
        for (int b = 0; b < buffers; ++b) {
            mixer.Render(buffer.data(), frames);
            out.insert(out.end(), buffer.begin(), buffer.begin() + 2 * frames);
        }
    };
    mixer.Play(voice, &clip, 0.9f, 1.0f, loop);
    render(12, 512); // past the loop's end and round again
    mixer.SetPitch(voice, 2.7f);
    render(9, 333);
    mixer.SetPitch(voice, 0.45f);
    mixer.SetVolume(voice, 0.3f);
    render(7, 700);
    mixer.Play(voice, &clip, 1.0f, 1.3f, loop); // a restart: the cut-off play fades out beside the new one
    render(15, 256);
    mixer.Stop(voice);
    render(2, 256);
    mixer.Play(voice, &clip, 1.0f, 1.0f, loop);
    render(3, 256);
    return out;
}

TEST(StreamedLoop, MixesToTheSameSamplesAsTheLoopHeldWhole) {
    const auto held = Held();
    const auto streamed = Streamed();
    ASSERT_TRUE(streamed->IsReady());
    EXPECT_EQ(streamed->FrameCount(), LOOP_FRAMES);
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "played once");
        const std::vector<float> fromHeld = Played(*held, loop), fromStream = Played(*streamed, loop);
        ASSERT_EQ(fromHeld.size(), fromStream.size());
        size_t differing = 0;
        for (size_t i = 0; i < fromHeld.size(); ++i) differing += fromHeld[i] != fromStream[i];
        EXPECT_EQ(differing, 0u);
    }
}

// Two voices play it at once (a play and the fading end of one cut off); a
// third waits at its start, silent, until one of them lets its window go.
TEST(StreamedLoop, AsManyVoicesPlayItAsItHasWindowsAndTheRestWait) {
    const auto streamed = Streamed();
    Mixer mixer;
    int voices[AudioClip::LOOP_WINDOWS + 1];
    for (int& voice : voices) {
        voice = mixer.AcquireVoice();
        mixer.Play(voice, streamed.get(), 1.0f, 1.0f, true);
    }
    std::vector<float> buffer(2 * 256);
    mixer.Render(buffer.data(), 256);
    EXPECT_GT(mixer.Position(voices[AudioClip::LOOP_WINDOWS - 1]), 0.0f);
    EXPECT_EQ(mixer.Position(voices[AudioClip::LOOP_WINDOWS]), 0.0f) << "no window for the last voice";
    mixer.Stop(voices[0]);
    for (int b = 0; b < 4; ++b) mixer.Render(buffer.data(), 256); // past the stopped one's fade
    EXPECT_GT(mixer.Position(voices[AudioClip::LOOP_WINDOWS]), 0.0f);
}

// A voice nobody listens to moves on without its loop being made; mixed
// again, it plays from where it has got to.
TEST(StreamedLoop, SkippedThenMixedPlaysFromWhereTheVoiceHasGot) {
    const auto held = Held();
    const auto streamed = Streamed();
    std::vector<float> outs[2];
    for (int i = 0; i < 2; ++i) {
        Mixer mixer;
        const int voice = mixer.AcquireVoice();
        mixer.Play(voice, i == 0 ? held.get() : streamed.get(), 1.0f, 1.0f, true);
        std::vector<float> buffer(2 * 400);
        mixer.Render(buffer.data(), 400);
        mixer.Skip(6000);
        mixer.Render(buffer.data(), 400);
        outs[i] = buffer;
    }
    EXPECT_TRUE(outs[0] == outs[1]);
}

} // namespace

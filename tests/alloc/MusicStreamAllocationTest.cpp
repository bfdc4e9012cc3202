// Counts heap allocations while the mixer plays a streamed track on the
// calling thread, as the audio callback (or, without threads, the frame) does:
// round the loop's seam, restarted (the cut-off play fading out beside the new
// one) and stopped. None of it may take from the heap. Its own program,
// because it replaces operator new.

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "procedural/sound/MusicScore.h"
#include "procedural/sound/MusicStream.h"

#include "alloc/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace Quillfen::Content;

TEST(MusicStreamAllocations, PlayingAStreamedTrackTakesNothingFromTheHeap) {
    auto clip = std::make_shared<Engine::AudioClip>("track", Synth::RATE, 2);
    clip->PublishLoop(MusicStream::Track(MusicScore::Game()));
    ASSERT_TRUE(clip->Loop());
    Engine::Mixer mixer;
    const int voice = mixer.AcquireVoice();
    std::vector<float> buffer(2 * Engine::Mixer::SAMPLE_RATE / 10);
    const int frames = static_cast<int>(buffer.size() / 2);
    mixer.Play(voice, clip.get(), 1.0f, 1.0f, true);
    mixer.Render(buffer.data(), frames);

    Testing::AllocationCounter::Start();
    const int buffersPerPass = static_cast<int>(clip->FrameCount() / frames) + 1;
    for (int b = 0; b < buffersPerPass + 20; ++b) mixer.Render(buffer.data(), frames);
    mixer.SetPitch(voice, 1.5f);
    mixer.Play(voice, clip.get(), 1.0f, 1.0f, true);
    for (int b = 0; b < 20; ++b) mixer.Render(buffer.data(), frames);
    mixer.Stop(voice);
    for (int b = 0; b < 5; ++b) mixer.Render(buffer.data(), frames);
    EXPECT_EQ(Testing::AllocationCounter::Stop(), 0);
}

} // namespace

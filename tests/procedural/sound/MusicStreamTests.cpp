/*
 * Checks that music read piece by piece from a stream matches, sample for sample, the loop
 * MusicComposer renders whole. One parametrised test runs over the table of tracks, reading past
 * the seam into a second pass and then restarting the reader. A separate test checks that a raised
 * closing flag yields no stream.
 */
#include "platform/audio/LoopSource.h"
#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/MusicScore.h"
#include "procedural/sound/MusicStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Quillfen::Content;

// Two ways to make the same music. Both are plain function pointers, so the lambdas in the table
// cannot capture anything.
struct Track {
    const char* name;
    std::vector<float> (*whole)();
    std::unique_ptr<const Engine::LoopSource> (*stream)();
};

const Track TRACKS[] = {
    {"Menu", &MusicComposer::MenuMusic, [] { return MusicStream::Track(MusicScore::Menu()); }},
    {"Ambience", &MusicComposer::Ambience, [] { return MusicStream::Ambience(); }},
    {"Game", &MusicComposer::GameSoundtrack, [] { return MusicStream::Track(MusicScore::Game()); }},
    {"FirstRun", &MusicComposer::FirstRunSoundtrack, [] { return MusicStream::Track(MusicScore::FirstRun()); }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Track's namespace for
// failures to show the name.
void PrintTo(const Track& track, std::ostream* out) { *out << track.name; }

class MusicStreamTrack : public ::testing::TestWithParam<Track> {};

// Read in uneven pieces, through the seam and on into the second pass as far
// as the folded tail and the wind's crossfade reach.
TEST_P(MusicStreamTrack, PlaysTheSamplesOfTheWholeLoopToTheBitPassAfterPass) {
    const std::vector<float> whole = GetParam().whole();
    const auto stream = GetParam().stream();
    ASSERT_TRUE(stream);
    // A frame is a left and right pair, so the vector holds twice as many floats.
    ASSERT_EQ(stream->FrameCount() * 2, static_cast<int64_t>(whole.size()));
    const int64_t frames = stream->FrameCount();
    const int64_t secondPass = frames / 4;
    auto reader = stream->NewReader();
    std::vector<float> played(static_cast<size_t>(frames + secondPass) * 2);
    const int pieces[] = {1, 511, 512, 513, 4000, 77};
    size_t at = 0;
    for (int p = 0; at < played.size(); ++p) {
        // Cut to the frames that remain, so the last read ends exactly at the buffer's end.
        const int n = std::min<int>(pieces[p % 6], static_cast<int>((played.size() - at) / 2));
        reader->Read(played.data() + at, n);
        at += static_cast<size_t>(n) * 2;
    }
    int64_t differing = 0;
    // The modulo wraps the second pass onto the loop's start; counting mismatches gives one figure
    // instead of a failure per sample.
    for (size_t i = 0; i < played.size(); ++i) differing += played[i] != whole[i % whole.size()];
    EXPECT_EQ(differing, 0);

    // A restarted reader starts the loop over.
    reader->Restart();
    std::vector<float> again(1024);
    reader->Read(again.data(), 512);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), whole.begin()));
}

INSTANTIATE_TEST_SUITE_P(Music, MusicStreamTrack, ::testing::ValuesIn(TRACKS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicStream, AStreamBeingLearntStopsWhenTheGameCloses) {
    // Already raised before either call, so both must return null.
    const std::atomic<bool> closing{true};
    EXPECT_FALSE(MusicStream::Track(MusicScore::Game(), &closing));
    EXPECT_FALSE(MusicStream::Ambience(&closing));
}

} // namespace

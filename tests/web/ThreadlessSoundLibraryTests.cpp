#include "platform/audio/AudioClip.h"
#include "procedural/sound/MusicComposer.h"
#include "procedural/sound/SoundLibrary.h"

#include <gtest/gtest.h>

namespace {

using Quillfen::Content::SoundLibrary;

// The browser's library: no worker thread, effects made at once, the long
// sounds handed in from outside.
TEST(ThreadlessSoundLibrary, MakesEveryEffectBeforeTheConstructorReturns) {
    SoundLibrary library(true, false);
    int effects = 0;
    for (const std::string& name : library.Names()) {
        const auto clip = library.Find(name);
        ASSERT_TRUE(clip);
        const bool isLong = name == SoundLibrary::MENU_MUSIC || name == SoundLibrary::AMBIENCE ||
                            name == SoundLibrary::GAME_SOUNDTRACK ||
                            name == SoundLibrary::FIRST_RUN_SOUNDTRACK;
        if (isLong) {
            EXPECT_FALSE(clip->IsReady()) << name;
        } else {
            EXPECT_TRUE(clip->IsReady()) << name;
            EXPECT_GT(clip->FrameCount(), 0) << name;
            ++effects;
        }
    }
    EXPECT_GT(effects, 0);
    // Nothing will make the long sounds here: waiting must not wait for them.
    library.WaitUntilReady();
}

TEST(ThreadlessSoundLibrary, TakesLongSoundsMadeElsewhereByName) {
    SoundLibrary library(true, false);
    EXPECT_FALSE(library.PublishLongSound("NoSuchTrack", {0.0f, 0.0f}));
    EXPECT_FALSE(library.PublishLongSound("", {0.0f, 0.0f}));
    // An effect's name is not a long sound's: effects are the library's own.
    const auto effectNames = library.Names();
    ASSERT_FALSE(effectNames.empty());
    EXPECT_FALSE(library.PublishLongSound(effectNames.front(), {0.0f, 0.0f}));

    EXPECT_TRUE(library.PublishLongSound(SoundLibrary::AMBIENCE, std::vector<float>(960, 0.25f)));
    const auto ambience = library.Find(SoundLibrary::AMBIENCE);
    ASSERT_TRUE(ambience->IsReady());
    EXPECT_EQ(ambience->FrameCount(), 480); // stereo
    EXPECT_FLOAT_EQ(ambience->Sample(0), 0.25f);
    EXPECT_FALSE(library.Find(SoundLibrary::MENU_MUSIC)->IsReady());

    // Only the first filling counts.
    EXPECT_TRUE(library.PublishLongSound(SoundLibrary::AMBIENCE, std::vector<float>(4, 1.0f)));
    EXPECT_EQ(ambience->FrameCount(), 480);
}

} // namespace

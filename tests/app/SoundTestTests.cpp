#include "audio/EventClipType.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using General::Audio::Enums;
using Testing::Game;
using Testing::RunCommand;

TEST(GameExecutable, AMutedSoundTestNamesEverySoundAndPlaysNone) {
    // SDL's file driver stands in for a speaker: whatever would be heard lands in the file.
    const fs::path heard =
        fs::temp_directory_path() / ("quillfen-muted-" + std::to_string(::getpid()) + ".raw");
    // A file left by an earlier process with the same id would look like sound that was played.
    fs::remove(heard);
    const auto result = RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + heard.string() + " " + Game() +
                                   " --sound-test --mute");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    size_t at = 0;
    for (int i = 0; i < General::Audio::EVENT_CLIP_TYPE_COUNT; ++i) {
        const std::string name(General::Audio::EventClipTypeName(static_cast<Enums::EventClipType>(i)));
        // Each search starts at the previous hit, which enforces the order. A hit is the newline
        // before a name, so the newline that ends one name may also begin the next.
        at = result.output.find("\n" + name + "\n", at);
        ASSERT_NE(at, std::string::npos) << name << " is not named, in order:\n" << result.output;
    }
    EXPECT_NE(result.output.find("on the virtual audio device"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(heard)) << "something was played";
    fs::remove(heard);
}

// Playing on a speaker, the test reads no SDL events, so a quit event made of
// the signal would never be seen. (The timeout only keeps a failing run from
// holding up the suite; the test takes half a minute to its end.)
TEST(GameExecutable, SigtermEndsASoundTestThatPlays) {
    const fs::path out = fs::temp_directory_path() / ("quillfen-sound-test-" + std::to_string(::getpid()) + ".txt");
    const std::string script = "SDL_AUDIODRIVER=dummy " + Game() + " --sound-test >" + out.string() +
                               " 2>&1 & game=$!; "
                               "until grep -q \"audio device\" " + out.string() + "; do sleep 0.05; done; "
                               "kill -TERM $game; wait $game; echo \"status=$?\"";
    const auto result = RunCommand("timeout 120 sh -c '" + script + "'");
    fs::remove(out);
    EXPECT_NE(result.output.find("status=143"), std::string::npos) << "not ended by the signal: " << result.output;
}

} // namespace

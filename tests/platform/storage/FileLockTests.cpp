/*
 * Checks that a folder's lock has one holder at a time, is let go when its holder is destroyed,
 * and is not held when the folder does not exist.
 */
#include "platform/storage/FileLock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Engine::FileLock;
using namespace std::chrono_literals;

TEST(FileLock, IsHeldByOneAtATimeAndLetGoWithItsHolder) {
    const fs::path folder = fs::temp_directory_path() / ("quillfen-lock-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    {
        // Both locks live in one process, so the exclusion has to work there too. Leaving this
        // block destroys them before the folder is tried again.
        const FileLock first(folder.string());
        EXPECT_TRUE(first.Held());
        const FileLock second(folder.string(), 0ms);
        EXPECT_FALSE(second.Held()) << "the first holds it";
    }
    const FileLock again(folder.string(), 0ms);
    EXPECT_TRUE(again.Held()) << "let go with the first";
    fs::remove_all(folder);
}

TEST(FileLock, OfNothingIsNotHeld) {
    const FileLock lock("/proc/quillfen-no-such-folder", 0ms);
    EXPECT_FALSE(lock.Held());
}

} // namespace

/*
 * Writes small pictures to disk, makes some of the writes fail, and checks that WritePng reports
 * it and that the earlier file keeps its bytes. One test sets a byte limit in AtomicFile, the
 * other writes to a device that is full.
 */
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each start value gives other pixels, so a picture that was replaced can be told from the one
// before.
Engine::Image Filled(uint8_t value) {
    Engine::Image image(5, 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(value + i);
    return image;
}

// A full disk once cut pictures short without a word: a picture is written
// whole, or not at all and the write says so.
TEST(PngFile, AFailedWriteSaysSoAndLeavesTheEarlierPictureWhole) {
    const fs::path folder = fs::temp_directory_path() / ("quillfen-png-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "01-menu.png";
    ASSERT_TRUE(Engine::WritePng(path.string(), Filled(1)));
    const std::string before = Bytes(path);
    ASSERT_EQ(before.substr(1, 3), "PNG");

    // Fails at the very first byte, early on, and one byte short of the earlier picture's size.
    for (const size_t failAfter : {size_t{0}, size_t{8}, before.size() - 1}) {
        Engine::AtomicFile::FailWritesAfterBytesForTests(failAfter);
        EXPECT_FALSE(Engine::WritePng(path.string(), Filled(2))) << failAfter;
        // Lifts the limit, which would otherwise still hold for the last write below.
        Engine::AtomicFile::FailWritesAfterBytesForTests(std::nullopt);
        EXPECT_EQ(Bytes(path), before) << failAfter;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "nothing left beside it";
    }
    ASSERT_TRUE(Engine::WritePng(path.string(), Filled(2)));
    EXPECT_NE(Bytes(path), before);
    fs::remove_all(folder);
}

// On Linux this device can be opened, but writes to it fail for lack of space.
TEST(PngFile, AWriteToADeviceWithNoRoomLeftFails) {
    ASSERT_TRUE(fs::exists("/dev/full"));
    EXPECT_FALSE(Engine::WritePng("/dev/full", Filled(1)));
}

} // namespace

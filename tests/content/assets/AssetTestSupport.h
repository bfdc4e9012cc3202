#pragma once

// Shared helpers of the tuning-asset tests: a scratch folder to write asset
// files into, and the message a broken asset is refused with.

#include "platform/assets/AssetObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace AssetTests {

// The message of the AssetError `load` throws, or "" when it loads.
template <typename Load> std::string AssetErrorOf(Load&& load) {
    try {
        load();
    } catch (const Engine::AssetError& error) {
        return error.what();
    }
    return "";
}

// A test whose assets live in a folder below the system's temporary folder, emptied before and after
// each case. One folder per suite and process, as ctest runs the cases side by side.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        folder =
            std::filesystem::temp_directory_path() / ("quillfen-" + suite + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes `text` to `file` inside the folder, making the folders on the way.
    void Write(const std::filesystem::path& file, const std::string& text) const {
        const std::filesystem::path path = folder / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    std::filesystem::path folder;
};

} // namespace AssetTests

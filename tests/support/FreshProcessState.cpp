// Every test of the program starts from the same process-wide state, whatever
// the tests before it left there, so the suite passes in any order in one
// process (--gtest_shuffle) as it does one test a process under ctest.

#include "core/Constants.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The game's high-score folder is chosen by the program's first use of it.
// Chosen here, before any test, it is a folder of this process's: never none
// (where a test that saves results would save nothing) and never inside a
// scratch folder that its test removes.
class GameDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        Engine::DataFolder::ResetForTests();
        Engine::DataFolder::SetOverride(_folder.string());
        Quillfen::Constants::DATA_PATH();
        Engine::DataFolder::ResetForTests();
        Engine::SettingsStore::Reload();
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

private:
    fs::path _folder = fs::temp_directory_path() / ("quillfen-tests-" + std::to_string(::getpid()));
};

class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // The game names its layers and sets which of them collide.
        Engine::PhysicsLayers::Reset();
        // A result saved by one test is no other test's.
        std::error_code ignored;
        if (!Quillfen::Constants::DATA_PATH().empty()) fs::remove_all(Quillfen::Constants::DATA_PATH(), ignored);
    }
};

const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new GameDataFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest);
    return true;
}();

} // namespace

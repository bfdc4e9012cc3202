/*
 * Opens an SDL host in its window and checks how the render device it is handed is created and
 * destroyed. The fixture picks SDL drivers before the host is created, and the callback given to
 * Create builds the device or reports why it cannot. Machines that cannot open a GL window skip
 * these tests instead of failing them.
 */
#include "platform/backend/sdl/SdlHost.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Notes whether the window's GL context was still there when it went.
struct ProbeDevice final : Engine::RenderDevice {
    // Points at a local of the test, which has to outlive the host, since the destructor writes
    // through it.
    bool* contextAtEnd;
    explicit ProbeDevice(bool* flag) : contextAtEnd(flag) {}
    ~ProbeDevice() override { *contextAtEnd = SDL_GL_GetCurrentContext() != nullptr; }
    void Draw(const Engine::RenderFrame&, const Engine::SpriteAtlas&, const Engine::Screen&) override {}
    bool ReadPixels(Engine::Image&) override { return false; }
    Engine::RenderStats LastStats() const override { return {}; }
};

struct SdlHostTest : ::testing::Test {
    // Pad mappings from a temporary folder, not the player's saved data.
    Engine::SdlWindow::Settings settings;
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so a run can still
        // choose its own.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        settings.mappingFolder = ::testing::TempDir();
    }
};

TEST_F(SdlHostTest, TheRenderDeviceIsMadeWithTheContextAndGoesBeforeIt) {
    bool contextAtEnd = false;
    bool madeWithContext = false;
    std::string error;
    auto host = Engine::SdlHost::Create(
        settings,
        [&](Engine::SdlWindow&, std::string&) -> std::unique_ptr<Engine::RenderDevice> {
            madeWithContext = SDL_GL_GetCurrentContext() != nullptr;
            return std::make_unique<ProbeDevice>(&contextAtEnd);
        },
        error);
    if (!host) GTEST_SKIP() << "No window with a GL context can be opened here: " << error;
    EXPECT_TRUE(madeWithContext);
    EXPECT_FALSE(host->IsHeadless());
    EXPECT_EQ(&host->GetWindow(), static_cast<Engine::Window*>(&host->Sdl()));
    auto audio = host->OpenAudioDevice();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->IsAudible());
    audio.reset();
    // Destroys the probe device with the host, which fills in contextAtEnd for the check below.
    host.reset();
    EXPECT_TRUE(contextAtEnd);
}

TEST_F(SdlHostTest, ARenderDeviceThatCannotStartIsAMessageNotACrash) {
    std::string error;
    auto host = Engine::SdlHost::Create(
        settings,
        [](Engine::SdlWindow&, std::string& reason) -> std::unique_ptr<Engine::RenderDevice> {
            reason = "shaders did not compile";
            return nullptr;
        },
        error);
    // Only the message tells a machine without a display from the failure under test. A null host
    // alone would not do, as both cases give one.
    if (error.find("Cannot open") != std::string::npos || error.find("No display") != std::string::npos ||
        error.find("No OpenGL") != std::string::npos)
        GTEST_SKIP() << "No window with a GL context can be opened here: " << error;
    EXPECT_EQ(host, nullptr);
    EXPECT_NE(error.find("shaders did not compile"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

} // namespace

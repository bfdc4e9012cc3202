/*
 * Tests the host that runs without a display or speaker: its scripted window, its recording render
 * device and its folder for saved data. Events pushed by a test, and those caused by focus or size
 * changes, share one queue that a pump empties in order. Drawing leaves only counts behind, and a
 * folder the host made itself goes away with the host.
 */
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Engine::InputEvent;
using Engine::InputEventType;

InputEvent EventOf(InputEventType type, int64_t id = 0) {
    InputEvent e;
    e.type = type;
    e.id = id;
    return e;
}

TEST(HeadlessHostTest, TheWindowHandsOutScriptedEventsOnceInOrder) {
    Engine::HeadlessHost host;
    Engine::HeadlessWindow& window = host.Headless();
    Engine::InputEvents events;
    window.Push(EventOf(InputEventType::TouchDown, 1));
    window.Push(EventOf(InputEventType::TouchUp, 1));
    // The focus change queues an event of its own behind the two touches, which makes the third.
    window.SetFocused(false);
    ASSERT_TRUE(host.GetWindow().PumpEvents(events));
    ASSERT_EQ(events.Size(), 3u);
    EXPECT_EQ(events.All()[0].type, InputEventType::TouchDown);
    EXPECT_EQ(events.All()[1].type, InputEventType::TouchUp);
    EXPECT_EQ(events.All()[2].type, InputEventType::FocusLost);
    EXPECT_FALSE(window.GetScreen().focused);
    // Emptied so that the next count shows only what the second pump hands out.
    events.Clear();
    ASSERT_TRUE(window.PumpEvents(events));
    EXPECT_EQ(events.Size(), 0u);

    window.Resize(800, 600);
    window.Push(EventOf(InputEventType::QuitRequested));
    // The pump reports the quit by returning false but still delivers the events of that round,
    // the resize included.
    EXPECT_FALSE(window.PumpEvents(events));
    ASSERT_EQ(events.Size(), 2u);
    EXPECT_EQ(events.All()[0].type, InputEventType::Resized);
    EXPECT_EQ(window.GetScreen().width, 800);
    EXPECT_EQ(window.GetScreen().drawableHeight, 600);
    events.Clear();
    EXPECT_FALSE(window.PumpEvents(events)); // quitting is for good
}

TEST(HeadlessHostTest, TheRenderDeviceKeepsTheLastFramesCountsAndNoPixels) {
    Engine::HeadlessHost host;
    Engine::RenderFrame frame;
    Engine::SpriteAtlas atlas;
    frame.sprites.resize(12);
    frame.particleCount = 5;
    host.GetRenderDevice().Draw(frame, atlas, host.GetWindow().GetScreen());
    // Clearing resets the particle count as well as the sprites, so the second frame has 3 sprites
    // and 0 particles.
    frame.Clear();
    frame.sprites.resize(3);
    host.GetRenderDevice().Draw(frame, atlas, host.GetWindow().GetScreen());
    const Engine::RenderStats stats = host.GetRenderDevice().LastStats();
    EXPECT_EQ(stats.sprites, 3u);
    EXPECT_EQ(stats.particles, 0u);
    EXPECT_EQ(stats.drawCalls, 0u);
    // The statistics describe the last frame only, while the recorder counts both draws.
    EXPECT_EQ(host.Recorder().FramesDrawn(), 2);
    Engine::Image image;
    EXPECT_FALSE(host.GetRenderDevice().ReadPixels(image));
    EXPECT_TRUE(host.IsHeadless());
    EXPECT_EQ(host.OpenAudioDevice(), nullptr);
}

TEST(HeadlessHostTest, SavedDataGoesToATemporaryFolderUnlessOneIsGiven) {
    // Lives outside the block so that the path can still be checked once the host that made it is
    // gone.
    std::string temporary;
    {
        Engine::HeadlessHost host;
        temporary = host.GetPaths().PreferencePath();
        ASSERT_FALSE(temporary.empty());
        EXPECT_EQ(temporary.back(), '/');
        EXPECT_TRUE(std::filesystem::is_directory(temporary));
        // Asking again must give the same folder, or data saved earlier in the run would be lost
        // from view.
        EXPECT_EQ(host.GetPaths().PreferencePath(), temporary);
        Engine::HeadlessHost other;
        // Both hosts are alive here, so two in one process must not share a folder.
        EXPECT_NE(other.GetPaths().PreferencePath(), temporary);
    }
    EXPECT_FALSE(std::filesystem::exists(temporary));

    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path given =
        std::filesystem::temp_directory_path() / ("quillfen-given-" + std::to_string(getpid()));
    std::filesystem::create_directories(given);
    {
        Engine::HeadlessHost host(given.string());
        // The path gets a closing slash if it lacks one, so callers can append a file name
        // directly.
        EXPECT_EQ(host.GetPaths().PreferencePath(), given.string() + "/");
    }
    // A folder the player gave is never removed.
    EXPECT_TRUE(std::filesystem::is_directory(given));
    std::filesystem::remove_all(given);
}

} // namespace

/*
 * Plays the game without a window, with a bot at the controls, and prints what came of it. The
 * game takes its input from the recorder, which wraps the attract mode, which wraps the bot.
 * Frames of fixed length are ticked until the limit, a quit or a stop signal; then the recording
 * is finished, and the summary and any report are written. The exit code is 1 when a session was
 * cut short, the report could not be written or the recording failed, and 0 otherwise, also after
 * a stop signal.
 */
#include "app/HeadlessArena.h"

#include "app/RunRecording.h"
#include "app/RunReportFile.h"
#include "app/StatsLine.h"
#include "app/StopSignals.h"

#include "bot/AttractMode.h"
#include "bot/SessionBot.h"
#include "content/GameScene.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/RunTimings.h"
#include "report/RecordedGame.h"
#include "screens/Application.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Quillfen::App {

namespace {
// A session of a number of games runs until they are played, but not for ever.
constexpr int MAX_SECONDS_PER_GAME = 30 * 60;

// Without a given time, three games get 3 * 1800 = 5400 seconds, which is 324000 frames at 1/60.
// The product is taken as a double, so many games do not overflow an int.
int64_t FrameLimit(const Options& options) {
    if (options.games == 0 || options.secondsGiven) return options.FrameCount();
    const double seconds = static_cast<double>(MAX_SECONDS_PER_GAME) * options.games;
    return std::llround(seconds / static_cast<double>(options.frameDt));
}

// True only when the frame limit ended the session: a quit, a stop signal or a time the user gave
// counts as a proper end.
bool SessionCutShort(const Options& options, const Content::SessionBot& bot) {
    return options.games > 0 && !options.secondsGiven && !General::Application::IsQuitting() &&
           !StopSignals::Received() && bot.EndScreensSeen() < options.games;
}
} // namespace

int RunHeadlessArena(const Options& options, std::ostream& out, std::ostream& errors) {
    if (!options.captureDir.empty())
        errors << "quillfen: --capture needs a window; a headless run takes no pictures\n";
    Engine::HeadlessHost host;
    host.Recorder().SetWantsFrames(options.stats); // the stats line counts what frames hold
    Content::RecordedGame game(
        host, {.seed = options.seed, .mute = options.mute, .firstScene = "", .gunLevel = options.gunLevel});
    Content::SessionBot bot(game.World(), {.seed = options.seed,
                                           .arenaHalfSize = Content::GameScene::HALF_SIZE - 1.0f,
                                           .games = options.games,
                                           .giveUpSeconds = static_cast<float>(options.giveUpSeconds)});
    // Built over the bot, as the recorder is over this, so the order of these declarations must
    // stay.
    Content::AttractMode attract(game.World(), bot, options.seed);
    Replay::GameRecorder recorder(game.World(), attract, RecordingSettings(options));
    game.SetInputSource(&recorder);
    Engine::RenderWorld::Of(game.World()).SetFramesAreSeen(false);
    // After the recorder, which records the run from its start.
    game.World().Scenes().LoadFirstScene(options.scene);

    // The menu's exit button ends the run early, and so does a stop signal.
    const int64_t frameLimit = FrameLimit(options);
    int64_t frames = 0;
    {
        // Lives for the loop alone; the signal received is still asked for afterwards.
        const StopSignals stopSignals;
        for (; frames < frameLimit && !General::Application::IsQuitting() && !StopSignals::Received();
             ++frames)
            game.Tick(options.frameDt);
    }
    Engine::RunTimings::ExitBegins();
    if (const int signal = StopSignals::Received())
        errors << "quillfen: stopped by " << StopSignals::Name(signal) << " after " << frames << " frames\n";
    recorder.Finish();
    if (!recorder.RecordError().empty()) errors << "quillfen: " << recorder.RecordError() << "\n";
    // Returns before the summary and the report, so a session cut short leaves neither.
    if (SessionCutShort(options, bot)) {
        errors << "quillfen: --games " << options.games << ": only " << bot.EndScreensSeen()
               << " games ended within " << MAX_SECONDS_PER_GAME * options.games << " seconds\n";
        return 1;
    }

    Engine::Runtime& world = game.World();
    const Engine::SceneObject* craft = Content::GameScene::FindCraft(world);
    // A run may end where there is no craft; position and angle are then printed as zeros.
    const Engine::Vector2 position = craft ? craft->GetTransform().Position() : Engine::Vector2{};
    const float angle = craft ? craft->GetTransform().Angle() : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames=%lld physics_steps=%llu craft_position=(%.6f, %.6f) craft_angle=%.6f",
                  static_cast<long long>(frames), static_cast<unsigned long long>(world.PhysicsStepCount()),
                  position.x, position.y, angle);
    out << line << "\n";
    if (options.stats) out << StatsLine(game.Loop().Statistics()) << "\n";
    Content::RunReport report = game.Report();
    // Replaces the report's own final score with the recorder's, so it must come before the report
    // is written.
    report.scoreFinal = recorder.LastScore();
    if (!options.reportPath.empty() && !WriteRunReport(options.reportPath, report, errors)) return 1;
    // A failed recording does not hold back the summary or the report; it shows only in the exit
    // code and the message above.
    return recorder.RecordError().empty() ? 0 : 1;
}

} // namespace Quillfen::App

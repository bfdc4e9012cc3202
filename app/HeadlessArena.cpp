#include "app/HeadlessArena.h"

#include "app/RunReportFile.h"
#include "app/StatsLine.h"

#include "content/BotInput.h"
#include "content/GameBoot.h"
#include "content/GameScene.h"
#include "platform/backend/headless/HeadlessHost.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <cstdio>

namespace Quillfen::App {

int RunHeadlessArena(const Options& options, std::ostream& out, std::ostream& errors) {
    Engine::HeadlessHost host;
    Content::GameBoot game(host, {.seed = options.seed,
                                  .mute = options.mute,
                                  .firstScene = options.scene,
                                  .gunLevel = options.gunLevel});
    Content::BotInput bot(game.World(), options.seed, Content::GameScene::HALF_SIZE - 1.0f);
    game.SetInputSource(&bot);

    const int64_t frames = options.FrameCount();
    for (int64_t i = 0; i < frames; ++i) game.Tick(options.frameDt);

    Engine::Runtime& world = game.World();
    const Engine::SceneObject* craft = Content::GameScene::FindCraft(world);
    const Engine::Vector2 position = craft ? craft->GetTransform().Position() : Engine::Vector2{};
    const float angle = craft ? craft->GetTransform().Angle() : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames=%lld physics_steps=%llu craft_position=(%.6f, %.6f) craft_angle=%.6f",
                  static_cast<long long>(frames), static_cast<unsigned long long>(world.PhysicsStepCount()),
                  position.x, position.y, angle);
    out << line << "\n";
    if (options.stats) out << StatsLine(game.Loop().Statistics()) << "\n";
    if (!options.reportPath.empty() && !WriteRunReport(options.reportPath, game.Report(), errors)) return 1;
    return 0;
}

} // namespace Quillfen::App

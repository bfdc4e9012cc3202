#include "content/GameManagerBuilder.h"

#include "content/GameAssets.h"
#include "game/GameManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

namespace {

// Bullet time looks cold and slowed: a blue cast, harder contrast, washed-out
// colour, a wider fringe and a stronger glow. Flashes are short and gentle, a
// brightening of the picture rather than a white screen: an unlock flashes
// cyan-white, a hit red.
GameManagerSettings Settings() {
    return GameManagerSettings{
        .PostProcessingBulletTimeColor = {0.72f, 0.86f, 1.25f, 1.0f},
        .PostProcessingBulletTimeContrast = 30.0f,
        .PostProcessingBulletTimeSaturation = -45.0f,
        .PostProcessingBulletTimeHueShift = -8.0f,
        .PostProcessingBulletTimeChromaticIntensity = 0.45f,
        .PostProcessingBloomIntensity = 1.8f,
        .PostProcessingAnimationDuration = 0.6f,
        .ScreenFadeAnimationDuration = GameManagerBuilder::FADE_SECONDS,
        .FadeExposure = GameManagerBuilder::FADE_EXPOSURE,
        .ScreenFlashColor = {0.9f, 1.1f, 1.2f, 1.0f},
        .ScreenflashExposure = 1.0f,
        .ScreenFlashLerpAnimationDuration = 0.12f,
        .ScreenFlashAnimationDuration = 0.35f,
        .HitFlashColor = {1.4f, 0.55f, 0.5f, 1.0f},
        .HitFlashExposure = 0.8f,
    };
}

} // namespace

GameManager* GameManagerBuilder::Build(Engine::Runtime& world, const GameAssets& assets,
                                       CharacterShooter* mainCharacter) {
    auto* manager =
        world.CreateObject("GameManager")->AddComponent<GameManager>(Settings(), assets.gameParams);
    manager->SetMainCharacter(mainCharacter);
    return manager;
}

} // namespace Quillfen::Content

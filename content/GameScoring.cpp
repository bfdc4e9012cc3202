/*
 * Puts the scoring component on an object of its own, gives it the label it counts on and hands it
 * to the game manager.
 */
#include "content/GameScoring.h"

#include "game/GameManager.h"
#include "game/GameScoreManager.h"
#include "game/ScoreManager.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"

namespace Quillfen::Content {

Quillfen::GameScoreManager* GameScoring::Build(Engine::Runtime& world, Quillfen::GameManager* manager,
                                               General::Score::ScoreManager* label) {
    Engine::SceneObject* object = world.CreateObject("GameScoreManager");
    // With no canvas label, a counter is added to the scoring object itself, so the settings below
    // carry one either way.
    if (!label) label = object->AddComponent<General::Score::ScoreManager>();
    Quillfen::GameScoreManagerSettings settings;
    settings.scoreManager = label;
    auto* scoring = object->AddComponent<Quillfen::GameScoreManager>(settings);
    if (manager) manager->SetScoreManager(scoring);
    return scoring;
}

} // namespace Quillfen::Content

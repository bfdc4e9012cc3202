#pragma once

namespace Engine {
class Runtime;
}

namespace General::Score {
class ScoreManager;
}

namespace Quillfen {
class GameManager;
class GameScoreManager;
} // namespace Quillfen

namespace Quillfen::Content {

// The game scene's "GameScoreManager": the scoring rules of one game, counting
// on the score label of the game's canvas, saving a scored game's result to the
// table of the best ten in the player's data folder, driven by the game manager.
class GameScoring {
public:
    // `label` none: the score is still kept, on a running total of its own that
    // nothing shows. Hands the scoring to `manager` when there is one.
    static Quillfen::GameScoreManager* Build(Engine::Runtime& world, Quillfen::GameManager* manager,
                                             General::Score::ScoreManager* label);
};

} // namespace Quillfen::Content

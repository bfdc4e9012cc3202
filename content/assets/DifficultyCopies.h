#pragma once

#include "game/GameParamsInfo.h"

#include <string>

namespace Quillfen::Content {

// "SpawnParamsInfo.json" and "ScoreParamsInfo.json" repeat columns of the
// difficulty table, level by level: the green, purple, blue and white spawn
// delays, and the score levels. They are read with the table at start-up, so
// that an edit made to one and not the other stops the game instead of leaving
// the designers' copies telling a different story from the game.
class DifficultyCopies {
public:
    // Throws Engine::AssetError naming the copy's file and the field that is
    // broken or that differs from the table.
    static void Require(const std::string& assetFolder, const GameParamsInfo& table);
};

} // namespace Quillfen::Content

#pragma once

#include "enemies/BaseSawGruntInfo.h"

namespace Quillfen {

// A blue grunt's record: its death starts bullet time.
class BlueSawGruntInfo : public BaseSawGruntInfo {
public:
    BlueSawGruntInfo() = default;
    // Every base field copied; the blue fields are left for the spawner to fill.
    explicit BlueSawGruntInfo(const BaseSawGruntInfo& baseData) : BaseSawGruntInfo(baseData) {}

    // BulletTime
    float BulletTimeDuration = 0.0f; // seconds
};

} // namespace Quillfen

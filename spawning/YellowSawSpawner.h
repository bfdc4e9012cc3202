#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the yellow grunts, each with its gun's tuning in its record.
class YellowSawSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

    // A YellowSawGruntInfo drawn from one of the spawner's YellowSawGruntProfiles.
    SawGruntInfoRecord GetSawGruntVariant(const BaseSawGruntProfile*& profile) override;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

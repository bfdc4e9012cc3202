#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the blue grunts, each with its bullet time in its record.
class BlueSawGruntSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

    // A BlueSawGruntInfo drawn from one of the spawner's BlueSawGruntProfiles.
    SawGruntInfoRecord GetSawGruntVariant(const BaseSawGruntProfile*& profile) override;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

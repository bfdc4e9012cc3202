#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the red grunts, each with its explosion in its record.
class RedSawGruntSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

    // A RedSawGruntInfo drawn from one of the spawner's RedSawGruntProfiles.
    SawGruntInfoRecord GetSawGruntVariant(const BaseSawGruntProfile*& profile) override;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

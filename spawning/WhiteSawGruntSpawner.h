#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the white grunts, whose deaths unlock the craft's guns.
class WhiteSawGruntSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

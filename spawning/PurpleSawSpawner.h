#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the purple grunts, from the purple pool.
class PurpleSawSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

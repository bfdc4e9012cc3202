#pragma once

#include "spawning/BaseTransformBoundSawGruntSpawner.h"

namespace Quillfen {

// Sends out the green grunts, from the green pool.
class GreenSawSpawner : public BaseTransformBoundSawGruntSpawner {
public:
    using BaseTransformBoundSawGruntSpawner::BaseTransformBoundSawGruntSpawner;

protected:
    void InitializeSawPool() override;
};

} // namespace Quillfen

#pragma once

#include "enemies/BaseSawGruntBody.h"

namespace Quillfen {

// A blue grunt: once its kill is scored, its death starts bullet time for the
// length its record gives.
class BlueSawGruntBody : public BaseSawGruntBody {
public:
    using BaseSawGruntBody::BaseSawGruntBody;

protected:
    void RightBeforeDeath() override;
};

} // namespace Quillfen

#pragma once

#include "enemies/BaseSawGruntBody.h"
#include "platform/routine/Routine.h"

namespace Quillfen {

// A white grunt: the frame after its death the player gets the next gun, or
// the spike shield once every gun is unlocked.
class WhiteSawGruntBody : public BaseSawGruntBody {
public:
    using BaseSawGruntBody::BaseSawGruntBody;

protected:
    void RightBeforeDeath() override;

private:
    Engine::Routine UnlockGun();
};

} // namespace Quillfen

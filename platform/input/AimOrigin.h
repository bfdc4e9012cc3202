#pragma once

#include "platform/scene/Component.h"

namespace Engine {

// Put on the craft: late in each frame, tells the devices
// where the craft is on screen, so the mouse aims from it toward the pointer.
// While disabled the mouse aims from the screen centre.
class AimOrigin : public Component {
public:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace Engine

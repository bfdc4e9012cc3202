#pragma once

#include "platform/scene/Component.h"

namespace Quillfen::Content {

// A way to look at the craft's higher gun levels without playing up to them:
// on its first frame it unlocks the craft's guns up to `level`, one unlock at a
// time as a white grunt's kill would, then stays idle.
class StartingGunLevel : public Engine::Component {
public:
    explicit StartingGunLevel(int level) : _level(level) {}

protected:
    void Update() override;

private:
    int _level;
};

} // namespace Quillfen::Content

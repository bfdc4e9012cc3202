#pragma once

#include "platform/host/Paths.h"

namespace Engine {

// SDL's preference path for the game (the XDG data home on Linux), asked once.
class SdlPaths final : public Paths {
public:
    std::string PreferencePath() override;

private:
    bool _asked = false;
    std::string _path;
};

} // namespace Engine

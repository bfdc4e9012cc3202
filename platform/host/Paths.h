#pragma once

#include <string>

namespace Engine {

// Where the platform keeps an application's saved data: SDL's preference path
// on the desktop, a temporary folder headless (when nothing overrides it).
class Paths {
public:
    virtual ~Paths() = default;
    // The folder, with a trailing separator, or empty when there is none.
    virtual std::string PreferencePath() = 0;
};

} // namespace Engine

#pragma once

namespace Engine {
class Runtime;
}

namespace Quillfen {
class SettingsUIManager;
}

namespace Quillfen::Content {

// The settings screen, hidden at first: a dimmed backdrop, a panel with one
// row per setting (a bar with a step down and up for each percentage, an
// on/off button for each toggle) and a back button, and the manager that runs
// it. `sortOrder` puts it above the screen it is opened from. Its objects
// start once it is built.
class SettingsCanvas {
public:
    static SettingsUIManager* Build(Engine::Runtime& world, int sortOrder);
};

} // namespace Quillfen::Content

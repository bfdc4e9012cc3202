#pragma once

namespace Quillfen {

// What the pause panel asks of the game it pauses.
class IPausableGame {
public:
    virtual ~IPausableGame() = default;

    // The game is over or on its way to another scene: it is no longer paused.
    virtual bool IsEnding() const = 0;
    // The world's time is stopped (true) or runs again (false). The game holds
    // whatever it counts in real time meanwhile, so a pause takes nothing from it.
    virtual void SetPaused(bool paused) = 0;
    // Leave the game the way its end screen does: fade out, then load the scene.
    virtual void RestartGame() = 0;
    virtual void BackToMainMenu() = 0;
};

} // namespace Quillfen

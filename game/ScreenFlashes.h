#pragma once

#include "platform/math/Color.h"
#include "platform/routine/Routine.h"
#include "platform/routine/WaitObject.h"

namespace Engine {
class Component;
}

namespace Quillfen {

// A flash's colour and brightness.
struct FlashLook {
    Engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Exposure = 0.0f;
};

// The game's two flashes of the whole screen: a screen flash for unlocks and
// the shield, a hit flash for demotions and death. One flash is on screen at a
// time: it rises, is held, then falls. Its routines run on the owner.
class ScreenFlashes {
public:
    // The flash rises and falls in `riseSeconds` and is held for `holdSeconds`.
    ScreenFlashes(Engine::Component& owner, FlashLook screenFlash, FlashLook hitFlash, float riseSeconds,
                  float holdSeconds)
        : _owner(owner), _screenFlash(screenFlash), _hitFlash(hitFlash), _riseSeconds(riseSeconds),
          _holdSeconds(holdSeconds) {}

    bool IsFlashing() const { return _isFlashing; }
    // Ignored while a flash is on screen.
    void ScreenFlash();
    // During a flash, holds the flash on screen, whatever its colour, longer, counted from now.
    void HitFlash();
    // The scene goes in the middle of a flash: the run-long screen must not
    // carry it into the next scene. Nothing happens without a flash.
    void Abandon();

private:
    Engine::Routine Flash(FlashLook look);
    void End();

    Engine::Component& _owner;
    FlashLook _screenFlash;
    FlashLook _hitFlash;
    float _riseSeconds;
    float _holdSeconds;
    bool _isFlashing = false;
    Engine::WaitObject _holdWait{0.0f};
    // The flash on screen, for its way down.
    FlashLook _onScreen;
};

} // namespace Quillfen

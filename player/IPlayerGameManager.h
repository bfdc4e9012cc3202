#pragma once

#include "core/InterfaceRef.h"

namespace Engine {
class SceneObject;
}

namespace Quillfen {

// What the craft and its spike shield report to the game they are played in,
// and ask of it: levels, hits, demotion and death, the shield, the flashes,
// the trigger. The game manager serves it from the moment it wakes until it
// is destroyed; without one (tests, tools) the craft looks after itself.
class IPlayerGameManager {
public:
    virtual ~IPlayerGameManager() = default;

    static IPlayerGameManager* Instance() { return _instance.Get(); }

    virtual bool IsPlayerAlive() const = 0;
    virtual void OnGunUnlocked(int index) = 0;
    // A hit on the craft, passed on to it only while the player lives;
    // `hitter` is what touched it (a grunt's body or bullet), when known.
    virtual void OnCharacterHit(const Engine::SceneObject* hitter = nullptr) = 0;
    virtual void OnPlayerDemoted() = 0;
    virtual void OnPlayerDied() = 0;
    virtual void ActivateCharacterShield(bool value) = 0;
    virtual void ScreenFlash() = 0;
    virtual void HitFlash() = 0;
    virtual void SetIsFiring(bool value) = 0;

protected:
    template <typename Server> static void Serve(Server* server) { _instance.Set(server); }

private:
    inline static General::InterfaceRef<IPlayerGameManager> _instance;
};

} // namespace Quillfen

#pragma once

#include "enemies/BaseSawGruntBody.h"

namespace General::Movement {
class TopDownRotation;
}

namespace Quillfen {

class BaseGruntGun;
class YellowSawGruntInfo;

struct YellowSawGruntBodySettings {
    BaseSawGruntBodySettings body;
    // The gun's rotating mount, and the gun on it.
    General::Movement::TopDownRotation* gunPivot = nullptr;
    BaseGruntGun* gun = nullptr;
};

// A yellow grunt: it turns its gun toward the player and holds the trigger
// while the player is inside its record's radius, from its revival to the
// killing blow. Every shot's recoil pushes the grunt. The gun and its bullets
// take their tuning from each spawn's record, the bullets its body colour.
class YellowSawGruntBody : public BaseSawGruntBody {
public:
    explicit YellowSawGruntBody(const YellowSawGruntBodySettings& settings = {});

    void OnInstantiated() override;
    void ApplyInfoParameters(const BaseSawGruntInfo& info) override;
    void Reset() override;

    BaseGruntGun* Gun() const { return _gun; }
    bool WasTargetInActiveArea() const { return _wasTargetInActiveArea; }

protected:
    void RightBeforeDeath() override;
    void Fade(bool show) override;
    void FixedUpdate() override;

private:
    const YellowSawGruntInfo* YellowInfo() const;
    void RotateGun();
    void CheckIfToFire();

    General::Movement::TopDownRotation* _gunPivot;
    BaseGruntGun* _gun;
    bool _wasTargetInActiveArea = false;
};

} // namespace Quillfen

#pragma once

#include <string>
#include <vector>

namespace Quillfen::Content {

// The game's short sounds, synthesized when the game starts. Each is designed to be told apart at once: the
// player's bright laser against the yellow grunt's round buzz, the metallic
// crunch of a grunt against the glassy tick of a spike, and so on.
class SoundEffects {
public:
    // One effect: the name the audio event assets use, and how to make it (mono).
    struct Recipe {
        const char* name;
        std::vector<float> (*render)();
    };
    static const std::vector<Recipe>& Recipes();

    static std::vector<float> BulletShoot(int variant);
    static std::vector<float> BulletTravel();
    static std::vector<float> SpikeKill();
    static std::vector<float> GruntKill(int variant);
    static std::vector<float> BulletTimeStart();
    static std::vector<float> BulletTimeEnd();
    static std::vector<float> GunUnlock();
    static std::vector<float> PlayerHit();
    static std::vector<float> ButtonPress();
    static std::vector<float> PlayerDeath();
    static std::vector<float> ShieldActive();
    static std::vector<float> ShieldHit();
    static std::vector<float> ShieldDestroyed();
    static std::vector<float> EnemyBulletShoot();
    static std::vector<float> BulletHitBullet();
};

} // namespace Quillfen::Content

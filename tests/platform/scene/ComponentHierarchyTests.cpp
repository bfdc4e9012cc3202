// Game components come in hierarchies (guns, bullets, grunts, spawners): the
// lifecycle calls may be protected at every level, and each level's tuning is a
// settings struct that holds its base's, so designated initialisers work all
// the way down.
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GunSettings {
    float fireRate = 60.0f;
    float recoil = 0.1f;
};
// Holds the base settings as a member instead of deriving from them, because a designated
// initialiser can't name a base class's fields but can nest into a member.
struct BoundGunSettings {
    GunSettings gun;
    float orbitRadius = 1.0f;
};
struct AnimatedGunSettings {
    BoundGunSettings bound;
    float animationTime = 0.25f;
};

// Three levels, each hiding its calls the way game code does.
class Gun : public Engine::Component {
public:
    explicit Gun(GunSettings settings, std::vector<std::string>& calls)
        : _calls(calls), _settings(settings) {}
    const GunSettings& Settings() const { return _settings; }

protected:
    void Awake() override { _calls.push_back("Gun.Awake"); }
    void Update() override { _calls.push_back("Gun.Update"); }

    // A reference to the test's own vector. The tests declare that vector after their world, so it
    // is destroyed first, and no call made while the world is torn down may record into it.
    std::vector<std::string>& _calls;

private:
    GunSettings _settings;
};

class BoundGun : public Gun {
public:
    // The gun part goes to Gun and also stays inside _bound. Settings() reads Gun's copy, so a
    // change to one would not reach the other.
    BoundGun(BoundGunSettings settings, std::vector<std::string>& calls)
        : Gun(settings.gun, calls), _bound(settings) {}
    float OrbitRadius() const { return _bound.orbitRadius; }

protected:
    void FixedUpdate() override { _calls.push_back("BoundGun.FixedUpdate"); }

private:
    BoundGunSettings _bound;
};

class AnimatedGun final : public BoundGun {
public:
    AnimatedGun(AnimatedGunSettings settings, std::vector<std::string>& calls)
        : BoundGun(settings.bound, calls), _animationTime(settings.animationTime) {}
    float AnimationTime() const { return _animationTime; }

private:
    // Private here although Gun has it protected; the engine still reaches it through the virtual
    // call. The qualified Gun::Update() runs the base version first, where a plain Update() would
    // call itself without end.
    void Update() override {
        Gun::Update();
        _calls.push_back("AnimatedGun.Update");
    }
    void LateUpdate() override { _calls.push_back("AnimatedGun.LateUpdate"); }

    float _animationTime;
};

class Idle final : public Engine::Component {};

} // namespace

TEST(ComponentHierarchy, HiddenOverridesAreFoundAtEveryLevel) {
    // The mask covers the per-frame calls only: Gun also overrides Awake, yet shows just
    // CALL_UPDATE. BoundGun declares no Update of its own but has the bit through Gun.
    static_assert(Engine::OverriddenCalls<Idle>() == 0);
    static_assert(Engine::OverriddenCalls<Gun>() == Engine::CALL_UPDATE);
    static_assert(Engine::OverriddenCalls<BoundGun>() == (Engine::CALL_UPDATE | Engine::CALL_FIXED_UPDATE));
    static_assert(Engine::OverriddenCalls<AnimatedGun>() ==
                  (Engine::CALL_UPDATE | Engine::CALL_FIXED_UPDATE | Engine::CALL_LATE_UPDATE));

    Testing::TestWorld test;
    std::vector<std::string> calls;
    test.Create("Gun")->AddComponent<AnimatedGun>(AnimatedGunSettings{}, calls);
    test.RunFrames(1);
    // Within the frame the fixed step comes before Update, and LateUpdate comes last.
    const std::vector<std::string> expected{"Gun.Awake", "BoundGun.FixedUpdate", "Gun.Update",
                                            "AnimatedGun.Update", "AnimatedGun.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST(ComponentHierarchy, SettingsChainFromBaseToDerived) {
    Testing::TestWorld test;
    std::vector<std::string> calls;
    auto* gun = test.Create("Gun")->AddComponent<AnimatedGun>(
        AnimatedGunSettings{.bound = {.gun = {.fireRate = 300.0f}, .orbitRadius = 2.5f},
                            .animationTime = 0.5f},
        calls);
    // The 300 passes through two constructors, as settings.bound and then settings.gun, before it
    // reaches Gun.
    EXPECT_EQ(gun->Settings().fireRate, 300.0f);
    EXPECT_EQ(gun->Settings().recoil, 0.1f); // untouched fields keep their defaults
    EXPECT_EQ(gun->OrbitRadius(), 2.5f);
    EXPECT_EQ(gun->AnimationTime(), 0.5f);
}

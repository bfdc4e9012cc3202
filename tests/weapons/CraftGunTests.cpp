/*
 * Tests a gun whose scale and angle can be animated, and a gun that draws an aim laser, by running
 * a small world in fixed physics steps and reading the state back. Two fixtures build the gun
 * trees and run one step, so a test starts with a gun that is set up. The animation figures rest
 * on one timing rule: the nth step after the call shows progress (n - 1) / length, so an animation
 * of 8 steps ends on the ninth. Shots are counted through the recoil event, which a shot raises.
 */
#include "WeaponTestSupport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "weapons/BaseAimableGun.h"
#include "weapons/BaseAnimatableGun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using General::Base::BaseAimableGun;
using General::Base::BaseAimableGunSettings;
using General::Base::BaseAnimatableGun;
using General::Base::BaseAnimatableGunSettings;
using Testing::Weapons::STEP;
using Testing::Weapons::WeaponWorld;

// A craft gun as the craft carries one: the gun object turns, a scale pivot
// below it grows and shrinks, and the fire point sits on the scale pivot.
struct CraftGun {
    WeaponWorld weapons;
    // A member, because the settings take its address and the pointer has to stay good for as long
    // as the fixture lives.
    const Engine::ObjectTemplate flashTemplate = Testing::Weapons::EffectTemplate("Flash");
    BaseAnimatableGun* gun = nullptr;
    Engine::Transform* scalePivot = nullptr;
    int shots = 0;

    CraftGun() {
        Engine::SceneObject* object = weapons.test.Create("Gun");
        object->GetTransform().SetPosition({2.0f, 1.0f});
        scalePivot = &weapons.test.Create("ScalePivot", &object->GetTransform())->GetTransform();
        Engine::SceneObject* firePoint = weapons.test.Create("FirePoint", scalePivot);
        // One unit up from the pivot, so the pivot's scale is also the fire point's distance from
        // the gun: at scale 3 it sits 3 units away.
        firePoint->GetTransform().SetLocalPosition({0.0f, 1.0f});
        BaseAnimatableGunSettings settings;
        // 60 / STEP shots a minute is a period of one physics step. Held down, the trigger then
        // fires on steps 1, 3, 4, 5 and so on, with the second step skipped.
        settings.gun = {.firePoint = &firePoint->GetTransform(),
                        .fireRate = 60.0f / STEP,
                        .muzzleFlashTemplate = &flashTemplate};
        settings.scalePivot = scalePivot;
        settings.rotationPivot = &object->GetTransform();
        gun = object->AddComponent<BaseAnimatableGun>(settings);
        // The lambda holds this, so the fixture must stay where it was built; the deleted copy of
        // WeaponWorld sees to that.
        gun->OnRecoilAdded.Subscribe([this](Engine::Vector2) { ++shots; });
        // The gun looks up its bullet pool before the first frame, so a test can expect a shot on
        // the first step it runs itself.
        weapons.Steps(1);
    }

    // Runs `steps` physics steps and tells how many of them fired.
    int ShotsIn(int steps) {
        const int before = shots;
        weapons.Steps(steps);
        return shots - before;
    }
};

TEST(AnimatableGun, AScaleAnimationEndingOnAnActivatingGunLetsItFire) {
    CraftGun craft;
    craft.scalePivot->SetLocalScale({0.0f, 0.0f});
    // The trigger is held from the start, so the first shot waits for nothing but the activation
    // at the end of the animation.
    craft.gun->OnTriggerPressed();
    craft.gun->SetIsActivating(true);
    craft.gun->ScaleTo({1.0f, 2.0f}, 16 * STEP);
    EXPECT_TRUE(craft.gun->IsAnimatingScale() && craft.gun->IsAnimating());

    EXPECT_EQ(craft.ShotsIn(8), 0);
    EXPECT_NEAR(craft.scalePivot->LocalScale().x, 7.0f / 16.0f, 1e-5f); // t = 7/16 on the eighth step
    EXPECT_NEAR(craft.scalePivot->LocalScale().y, 14.0f / 16.0f, 1e-5f);
    EXPECT_FALSE(craft.gun->IsActive());

    // Step 16 shows progress 15/16, so the animation is still open here and ends on step 17.
    EXPECT_EQ(craft.ShotsIn(8), 0) << "fired before the animation ended";
    EXPECT_EQ(craft.ShotsIn(1), 0) << "fired on the step that ended the animation";
    EXPECT_FALSE(craft.gun->IsAnimating());
    EXPECT_TRUE(craft.gun->IsActive());
    EXPECT_FLOAT_EQ(craft.scalePivot->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(craft.scalePivot->LocalScale().y, 2.0f);
    // Within a step the gun fires before its animation moves on, so a gun activated on step 17
    // gets its first chance on step 18.
    EXPECT_EQ(craft.ShotsIn(1), 1);
}

TEST(AnimatableGun, AGunScaledAwayWithoutActivatingFiresUntilTheAnimationEnds) {
    CraftGun craft;
    craft.gun->SetIsActive(true);
    craft.gun->OnTriggerPressed();
    // With activating false, the end of the scale animation switches the gun off; until then it
    // keeps its active state and goes on firing.
    craft.gun->SetIsActivating(false);
    craft.gun->ScaleTo({0.0f, 0.0f}, 8 * STEP);
    EXPECT_EQ(craft.ShotsIn(8), 7); // every step but the second
    EXPECT_EQ(craft.ShotsIn(1), 1) << "the step that ends the animation fires first";
    EXPECT_FALSE(craft.gun->IsActive());
    // The trigger is still held, so the silence comes from the gun being inactive.
    EXPECT_EQ(craft.ShotsIn(5), 0);
}

TEST(AnimatableGun, StoppedAnimationsFreezeWithoutTouchingActivation) {
    for (const bool active : {false, true}) {
        CraftGun craft;
        craft.gun->SetIsActive(active);
        // Activating is the opposite of active, so if stopping applied the pending activation,
        // IsActive would flip in both passes.
        craft.gun->SetIsActivating(!active);
        craft.gun->ScaleTo({2.0f, 2.0f}, 8 * STEP);
        craft.gun->RotateTo(80.0f, 8 * STEP);
        // After three of eight steps progress is 2/8: the scale stands near 1.25 and the angle
        // near 20 degrees, well short of their targets.
        craft.weapons.Steps(3);
        craft.gun->StopOngoingAnimation();
        EXPECT_FALSE(craft.gun->IsAnimating());
        const Engine::Vector2 scale = craft.scalePivot->LocalScale();
        const float angle = craft.gun->GetTransform().LocalAngle();
        // Both animations would have ended on their ninth step, so ten more steps would show one
        // that was still running.
        craft.weapons.Steps(10);
        EXPECT_EQ(craft.gun->IsActive(), active);
        EXPECT_FLOAT_EQ(craft.scalePivot->LocalScale().x, scale.x);
        EXPECT_FLOAT_EQ(craft.gun->GetTransform().LocalAngle(), angle);

        // A turn started afterwards does not wake the frozen scale animation.
        craft.gun->RotateTo(0.0f, 2 * STEP);
        // A turn of 2 steps ends on its third, so these four steps include its end, the moment at
        // which a scale animation would set the activation.
        craft.weapons.Steps(4);
        EXPECT_FLOAT_EQ(craft.scalePivot->LocalScale().x, scale.x);
        EXPECT_EQ(craft.gun->IsActive(), active) << "a turn alone changed activation";
    }
}

TEST(AnimatableGun, TurnsStraightBetweenTheTwoAnglesWithoutWrapping) {
    struct Case {
        float from;
        float to;
        float halfway;
    };
    // The start angle is brought into one turn, the target is taken as given, and the path between
    // them is a straight line. From 400 to 30, the start becomes 40 and halfway is (40 + 30) / 2 =
    // 35.
    const Case cases[]{
        {350.0f, 10.0f, 180.0f}, // down through 340 degrees
        {-10.0f, 10.0f, 180.0f}, // -10 is read as 350
        {90.0f, 450.0f, 270.0f}, // a whole turn the long way up
        {400.0f, 30.0f, 35.0f},  // 400 is read as 40
    };
    for (const Case& c : cases) {
        CraftGun craft;
        craft.gun->GetTransform().SetLocalAngle(c.from);
        craft.gun->RotateTo(c.to, 8 * STEP);
        EXPECT_TRUE(craft.gun->IsAnimatingRotation());
        craft.weapons.Steps(5); // t = 4/8 on the fifth step
        EXPECT_NEAR(craft.gun->GetTransform().LocalAngle(), c.halfway, 1e-3f) << c.from << " to " << c.to;
        craft.weapons.Steps(4);
        EXPECT_FALSE(craft.gun->IsAnimatingRotation());
        // The angle is compared with the target as written, so after a turn to 450 the gun must
        // report 450 and not 90.
        EXPECT_NEAR(craft.gun->GetTransform().LocalAngle(), c.to, 1e-4f);
    }
}

TEST(AnimatableGun, TheMuzzleFlashStaysOnTheFirePointWhileTheGunScalesAndTurns) {
    CraftGun craft;
    Engine::ParticleEffect* flash = craft.gun->MuzzleFlash();
    ASSERT_NE(flash, nullptr);
    craft.gun->ScaleTo({3.0f, 3.0f}, 8 * STEP);
    // The lengths differ so that the flash is followed with both animations running, with the
    // scale alone once the turn ends on step 7, and at rest after step 9.
    craft.gun->RotateTo(120.0f, 6 * STEP);
    for (int step = 0; step < 10; ++step) {
        craft.weapons.Steps(1);
        const Engine::Vector2 firePoint = craft.gun->FirePoint()->Position();
        EXPECT_NEAR(flash->GetTransform().Position().x, firePoint.x, 1e-4f) << "step " << step;
        EXPECT_NEAR(flash->GetTransform().Position().y, firePoint.y, 1e-4f) << "step " << step;
    }
    // The fire point ends 3 units from the gun at (2, 1), and up turned by 120 degrees has x =
    // -sin 120, so x is 2 - 2.598 = -0.598. This proves that the gun moved; the loop would also
    // pass if nothing had.
    EXPECT_NEAR(craft.gun->FirePoint()->Position().x, 2.0f - 3.0f * std::sin(120.0f * 3.14159265f / 180.0f),
                1e-4f);
}

TEST(AnimatableGun, AnimationsRunOnScaledTime) {
    CraftGun craft;
    // Slow motion as the game makes it: half speed, physics steps of half length.
    craft.weapons.test.world.GetClock().timeScale = 0.5f;
    // Halving the step along with the time scale keeps one physics step to a frame: a frame of
    // STEP moves game time on by STEP / 2.
    craft.weapons.test.world.GetClock().fixedDeltaTime = STEP / 2;
    craft.gun->ScaleTo({2.0f, 2.0f}, 8 * STEP);
    craft.weapons.test.RunFrames(8, STEP);
    EXPECT_TRUE(craft.gun->IsAnimatingScale());
    // Eight half steps give progress 7 * (STEP / 2) / (8 * STEP) = 7/16 on the way from scale 1 to
    // 2.
    EXPECT_NEAR(craft.scalePivot->LocalScale().x, 1.0f + 7.0f / 16.0f, 1e-4f);
}

// An aimable gun at the origin aiming along +x (its aim point's up), with a
// laser of reach 6 stopped by layer 3 only.
struct AimedGun {
    static constexpr int WALLS = 3;
    WeaponWorld weapons;
    const Engine::ObjectTemplate laserTemplate{
        "Laser", [](Engine::SceneObject& root) { root.AddComponent<Engine::LineRenderer>(); }};
    BaseAimableGun* gun = nullptr;

    explicit AimedGun(bool withLaser = true) {
        Engine::SceneObject* object = weapons.test.Create("AimableGun");
        // Up turned by -90 degrees is +x, so walls placed on the x axis stand in the laser's way.
        object->GetTransform().SetAngle(-90.0f);
        BaseAimableGunSettings settings;
        settings.aimLaserTemplate = withLaser ? &laserTemplate : nullptr;
        settings.maxAimDistance = 6.0f;
        settings.aimableLayers = Engine::LayerMask::Of(WALLS);
        gun = object->AddComponent<BaseAimableGun>(settings);
        weapons.Steps(1);
    }
    Engine::SceneObject* Wall(float x, int layer) {
        Engine::SceneObject* wall = weapons.test.Create("Wall");
        wall->SetLayer(layer);
        wall->GetTransform().SetPosition({x, 0.0f});
        // The box is 1 wide and centred on x, so the laser meets its near face at x - 0.5: a wall
        // at 3 stops it at 2.5.
        wall->AddComponent<Engine::BoxCollider>(Engine::Vector2{1.0f, 4.0f});
        return wall;
    }
    Engine::Vector2 End() const { return gun->AimLaser()->GetPosition(1); }
};

TEST(AimableGun, TheLaserReachesTheFirstObstacleOnItsLayersOrItsFullReach) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, int>> walls; // x of each wall's centre and its layer
        float endX;
    };
    // The farther of the two walls is made first, so a laser that went by creation order would end
    // at 4.5. The wall at 7 has its near face at 6.5, just past the reach of 6.
    const std::vector<Case> cases{
        {"nothing in reach", {}, 6.0f},
        {"a wall in reach", {{3.0f, AimedGun::WALLS}}, 2.5f},
        {"the nearer of two", {{5.0f, AimedGun::WALLS}, {3.0f, AimedGun::WALLS}}, 2.5f},
        {"a wall on another layer", {{3.0f, 0}}, 6.0f},
        {"a wall beyond the reach", {{7.0f, AimedGun::WALLS}}, 6.0f},
    };
    for (const Case& c : cases) {
        AimedGun aimed;
        for (const auto& [x, layer] : c.walls) aimed.Wall(x, layer);
        aimed.gun->ShowAimLaser(true);
        aimed.weapons.Steps(1);
        EXPECT_TRUE(aimed.gun->AimLaser()->Enabled());
        EXPECT_NEAR(aimed.gun->AimLaser()->GetPosition(0).x, 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(aimed.End().x, c.endX, 1e-4f) << c.name;
        EXPECT_NEAR(aimed.End().y, 0.0f, 1e-4f) << c.name;
    }
}

TEST(AimableGun, AHiddenLaserIsNotDrawnNorFollowed) {
    AimedGun aimed;
    EXPECT_FALSE(aimed.gun->IsAimLaserShowing());
    EXPECT_FALSE(aimed.gun->AimLaser()->Enabled());
    aimed.gun->ShowAimLaser(true);
    // One step with nothing in the way puts the end at 6, the value that has to survive the hidden
    // steps.
    aimed.weapons.Steps(1);
    aimed.gun->ShowAimLaser(false);
    EXPECT_FALSE(aimed.gun->AimLaser()->Enabled());
    // Placed while the laser is hidden: if the line were still followed, its end would drop to
    // 2.5.
    aimed.Wall(3.0f, AimedGun::WALLS);
    aimed.weapons.Steps(2);
    EXPECT_NEAR(aimed.End().x, 6.0f, 1e-4f);
    aimed.gun->ShowAimLaser(true);
    aimed.weapons.Steps(1);
    EXPECT_NEAR(aimed.End().x, 2.5f, 1e-4f);
}

TEST(AimableGun, WithoutALaserTemplateItSaysSoAndStillWorks) {
    AimedGun aimed(false);
    EXPECT_EQ(aimed.weapons.test.log.Count(Engine::LogLevel::Error,
                                           "BaseAimableGun: aim laser template not provided."),
              1);
    aimed.gun->ShowAimLaser(true);
    aimed.weapons.Steps(2);
    // This reports what was asked for, so it is true although there is no line to draw. The two
    // steps before it exercise the update without a laser.
    EXPECT_TRUE(aimed.gun->IsAimLaserShowing());
}

} // namespace

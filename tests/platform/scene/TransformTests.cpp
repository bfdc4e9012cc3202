/*
 * Checks how local and world poses are derived from each other along a chain of parents, when the
 * change flag goes up, and how child order and activity follow reparenting. Tests build small
 * chains with Make, set poses and compare the results with values worked out by hand, within a
 * small tolerance. Several read a pose, move an ancestor and read again, because a world pose kept
 * from the first read must not outlive the move.
 */
#include "platform/math/MathOps.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Engine::Transform;
using Engine::Vector2;

// A failure is reported at these lines and not at the caller, so what has to tell which check it
// was.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

struct Transforms : ::testing::Test {
    Testing::TestWorld t;
    // Without a parent the object becomes a root of the scene. The reference is good for as long
    // as that object exists.
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return t.Create(name, parent)->GetTransform();
    }
};

// One row of the table: the parent's pose, the child's local pose, then the world pose expected of
// the child. Angles are in degrees and turn counterclockwise, so 90 takes {1, 0} to {0, 1}.
struct PoseCase {
    const char* name;
    Vector2 parentPosition;
    float parentAngle;
    Vector2 parentScale;
    Vector2 childLocal;
    float childLocalAngle;
    Vector2 expectedWorld;
    float expectedAngle;
    Vector2 expectedUp;
};

TEST_F(Transforms, ChildWorldPoseFollowsItsParent) {
    // Sine and cosine of 45 degrees: in the last row {0, 2} turned by 45 becomes {-2h, 2h}, about
    // {-1.41, 1.41}.
    const float h = std::sqrt(0.5f);
    // A local point is scaled, then turned, then moved. In the rotated and scaled row {1, 0}
    // becomes {2, 0}, then {0, 2}, and with {1, 2} added {1, 4}.
    const PoseCase cases[] = {
        {"identity parent", {0, 0}, 0, {1, 1}, {1, 2}, 0, {1, 2}, 0, {0, 1}},
        {"moved parent", {3, -1}, 0, {1, 1}, {1, 2}, 10, {4, 1}, 10, Engine::Rotate({0, 1}, 10)},
        {"rotated parent", {0, 0}, 90, {1, 1}, {1, 0}, 0, {0, 1}, 90, {-1, 0}},
        {"rotated and scaled parent", {1, 2}, 90, {2, 2}, {1, 0}, 0, {1, 4}, 90, {-1, 0}},
        {"stretched parent", {0, 0}, 0, {2, 3}, {1, 1}, 0, {2, 3}, 0, {0, 1}},
        {"both rotated", {0, 0}, 45, {1, 1}, {0, 2}, 45, {-2 * h, 2 * h}, 90, {-1, 0}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = Make("Parent");
        Transform& child = Make("Child", &parent);
        // The parent is posed after the child was attached, so the child has to follow it and not
        // keep the pose it had then.
        parent.SetLocalPosition(c.parentPosition);
        parent.SetLocalAngle(c.parentAngle);
        parent.SetLocalScale(c.parentScale);
        child.SetLocalPosition(c.childLocal);
        child.SetLocalAngle(c.childLocalAngle);
        ExpectNear(child.Position(), c.expectedWorld, "position");
        EXPECT_NEAR(child.Angle(), c.expectedAngle, 1e-4f);
        ExpectNear(child.Up(), c.expectedUp, "up");
        // The child's own origin must map to its position, and the parent's inverse must lead back
        // to the local position.
        ExpectNear(child.TransformPoint({0, 0}), c.expectedWorld, "transform point");
        ExpectNear(parent.InverseTransformPoint(child.Position()), c.childLocal, "inverse");
    }
}

TEST_F(Transforms, WorldSettersUnderARotatedScaledParentComputeTheLocalPose) {
    Transform& parent = Make("Parent");
    parent.SetPosition({5, 5});
    parent.SetAngle(30);
    parent.SetLocalScale({2, 2});
    Transform& child = Make("Child", &parent);
    child.SetPosition({-1, 4});
    child.SetAngle(-60);
    ExpectNear(child.Position(), {-1, 4}, "world position");
    EXPECT_NEAR(child.Angle(), -60.0f, 1e-4f);
    // The world angle of -60 less the parent's 30.
    EXPECT_NEAR(child.LocalAngle(), -90.0f, 1e-4f);
    ExpectNear(parent.TransformPoint(child.LocalPosition()), {-1, 4}, "local position maps back");
    // The child's own scale is still 1, so the 2 comes from the parent alone.
    ExpectNear(child.LossyScale(), {2, 2}, "lossy scale");
}

TEST_F(Transforms, MovingAParentMovesItsChildrenLazily) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    Transform& grandchild = Make("Grandchild", &child);
    grandchild.SetLocalPosition({0, 1});
    // This read matters: it gives the transform a chance to keep a world pose that the two moves
    // below must make stale.
    ExpectNear(grandchild.Position(), {0, 1}, "before");
    parent.SetPosition({10, 0});
    child.SetLocalAngle(-90);
    // The child stands at {10, 0} and is turned by -90, which takes the local {0, 1} to {1, 0},
    // giving {11, 0}.
    ExpectNear(grandchild.Position(), {11, 0}, "after");
    ExpectNear(grandchild.Up(), {1, 0}, "up after");
}

TEST_F(Transforms, AChildsTurnIsSeenAfterItsParentMovedWhileItKeptItsAngle) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 1});
    child.SetLocalAngle(90);
    Transform& tip = Make("Tip", &child);
    tip.SetLocalPosition({0, 1});
    for (float x : {1.0f, 2.0f}) {
        parent.SetPosition({x, 0});
        // The child is at {x, 1}, and its turn of 90 takes the tip's {0, 1} to {-1, 0}. Only the
        // parent moves here, so the child's angle can be reused from one round to the next.
        ExpectNear(tip.Position(), {x - 1, 1}, "on a moving parent");
    }
    // After those rounds a new angle must replace the old one: the offset is now {1, 0} from {2,
    // 1}.
    child.SetLocalAngle(-90);
    ExpectNear(tip.Position(), {3, 1}, "turned");
    // Negative zero equals zero in a comparison but has other bits; the turn back from -90 must
    // take effect all the same.
    child.SetLocalAngle(-0.0f);
    ExpectNear(tip.Position(), {2, 2}, "at -0");
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& holder = Make("Holder");
    holder.SetPosition({4, 0});
    holder.SetAngle(90);
    holder.SetLocalScale({2, 2});

    Transform& kept = Make("Kept");
    kept.SetPosition({1, 1});
    kept.SetAngle(10);
    // With true the local pose is recomputed so that nothing moves in the world: under a scale of
    // 2 the local scale has to become 0.5.
    kept.SetParent(&holder, true);
    EXPECT_EQ(kept.Parent(), &holder);
    ExpectNear(kept.Position(), {1, 1}, "world position stays");
    EXPECT_NEAR(kept.Angle(), 10.0f, 1e-4f);
    ExpectNear(kept.LossyScale(), {1, 1}, "world scale stays");
    ExpectNear(kept.LocalScale(), {0.5f, 0.5f}, "local scale compensates");

    Transform& local = Make("Local");
    local.SetPosition({1, 0});
    local.SetAngle(10);
    // With false the local values stay and the world pose changes: {1, 0} doubled is {2, 0},
    // turned by 90 is {0, 2}, and with {4, 0} added is {4, 2}. The angle becomes 10 + 90.
    local.SetParent(&holder, false);
    ExpectNear(local.LocalPosition(), {1, 0}, "local position stays");
    ExpectNear(local.Position(), {4, 2}, "so the world one moves");
    EXPECT_NEAR(local.Angle(), 100.0f, 1e-4f);

    kept.SetParent(nullptr, true);
    EXPECT_EQ(kept.Parent(), nullptr);
    ExpectNear(kept.Position(), {1, 1}, "back at the root");
    auto& roots = t.world.ActiveScene().roots;
    // Leaving a parent puts the object back in the scene's root list, exactly once.
    EXPECT_EQ(std::count(roots.begin(), roots.end(), &kept.Object()), 1);
}

TEST_F(Transforms, SetParentIgnoresADestroyedParent) {
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    Transform& gone = Make("Gone");
    t.world.Destroy(&gone.Object());
    // The call is dropped as a whole: b stays under a and does not become a root.
    b.SetParent(&gone);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(b.IsChildOf(a));
    EXPECT_FALSE(a.IsChildOf(b));
}

TEST_F(Transforms, ChangeFlagIsRaisedByOwnAndAncestorMovesButNotBySilentPoses) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child", &parent);
    EXPECT_TRUE(child.HasChanged()) << "a new transform counts as moved";
    // New transforms start out flagged, so both have to be cleared before a raised flag means
    // anything.
    parent.ClearHasChanged();
    child.ClearHasChanged();

    child.SetWorldPoseSilently({3, 0}, 45);
    EXPECT_FALSE(child.HasChanged());
    ExpectNear(child.Position(), {3, 0}, "silent pose applied");

    // The silent pose was given while the parent sat unturned at the origin, so it amounts to a
    // local {3, 0}. Turning the parent by 90 carries it to {0, 3}: the pose is not pinned in the
    // world.
    parent.SetLocalAngle(90);
    EXPECT_TRUE(parent.HasChanged());
    EXPECT_TRUE(child.HasChanged());
    ExpectNear(child.Position(), {0, 3}, "silent pose then parent turn");

    child.ClearHasChanged();
    child.SetLocalScale({2, 2});
    EXPECT_TRUE(child.HasChanged());
}

// A parent moved again and again marks what is below it only once while it
// stays marked; every way for a transform below to stop being moved and dirty
// (read, cleared, taken in, made) must make the next move reach it again.
TEST_F(Transforms, RepeatedMovesStillReachEveryTransformBelowThatWasReadClearedOrTakenIn) {
    struct Case {
        const char* name;
        // Brings the chain into the state to be tested and returns the transform that the next
        // move has to reach.
        std::function<Transform&(Transforms&, Transform& root, Transform& leaf)> between;
    };
    const Case cases[] = {
        {"a leaf read", [](Transforms&, Transform&, Transform& leaf) -> Transform& {
             (void)leaf.Position();
             return leaf;
         }},
        {"a leaf's flag cleared", [](Transforms&, Transform&, Transform& leaf) -> Transform& {
             leaf.ClearHasChanged();
             return leaf;
         }},
        {"a clean object taken in", [](Transforms& self, Transform&, Transform& leaf) -> Transform& {
             Transform& outsider = self.Make("Outsider");
             (void)outsider.Position();
             outsider.ClearHasChanged();
             // Attaching can itself mark the outsider, so it is read and cleared again below to
             // enter the chain clean.
             outsider.Object().GetTransform().SetParent(&leaf, false);
             (void)outsider.Position();
             outsider.ClearHasChanged();
             return outsider;
         }},
        {"a child made below a new one", [](Transforms& self, Transform&, Transform& leaf) -> Transform& {
             Transform& made = self.Make("Made", &leaf);
             Transform& below = self.Make("Below", &made);
             (void)below.Position();
             // Just the lower of the two is read and cleared; the one between it and the leaf is
             // left as it was made, and the mark has to get past it.
             below.ClearHasChanged();
             return below;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& root = Make("Root");
        Transform& middle = Make("Middle", &root);
        Transform& leaf = Make("Leaf", &middle);
        root.SetLocalPosition({1, 0});
        root.SetLocalPosition({2, 0}); // marked below already: nothing new to mark
        Transform& watched = c.between(*this, root, leaf);
        // Read and cleared in every case, so that the flag checked below can come only from the
        // next move.
        const Vector2 before = watched.Position();
        watched.ClearHasChanged();
        // From x = 2 to x = 5 with no turn or scale in the chain, hence the expected shift of {3,
        // 0}.
        root.SetLocalPosition({5, 0});
        EXPECT_TRUE(watched.HasChanged()) << "the move reached it";
        ExpectNear(watched.Position(), before + Vector2{3, 0}, "and it moved along");
        t.world.Destroy(&root.Object());
    }
}

TEST_F(Transforms, ChildrenKeepTheirOrderThroughReparentingAndDestruction) {
    Transform& parent = Make("Parent");
    Transform& a = Make("A", &parent);
    Transform& b = Make("B", &parent);
    Transform& c = Make("C", &parent);
    EXPECT_EQ(parent.ChildCount(), 3);
    EXPECT_EQ(b.SiblingIndex(), 1);
    EXPECT_EQ(parent.GetChild(2), &c);

    // Detaching closes the gap, so b drops from index 1 to 0; attaching again does not give a its
    // old place back.
    a.SetParent(nullptr);
    a.SetParent(&parent);
    EXPECT_EQ(a.SiblingIndex(), 2) << "a new child goes last";
    EXPECT_EQ(b.SiblingIndex(), 0);

    // c is in the middle by now, so a has to move up from index 2 to 1 behind b.
    t.world.Destroy(&c.Object());
    ASSERT_EQ(parent.ChildCount(), 2);
    EXPECT_EQ(parent.GetChild(0), &b);
    EXPECT_EQ(parent.GetChild(1), &a);
}

TEST_F(Transforms, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    Transform& hidden = Make("Hidden");
    hidden.Object().SetActive(false);
    Transform& child = Make("Child");
    // Activity in the hierarchy is worked out anew on reparenting, while the child's own flag
    // stays on. That is why moving it back to the root is enough to switch it on again.
    child.SetParent(&hidden);
    EXPECT_TRUE(child.Object().ActiveSelf());
    EXPECT_FALSE(child.Object().ActiveInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.Object().ActiveInHierarchy());
}

} // namespace

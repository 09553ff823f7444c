// Placement of objects: world matrices through parents, re-parenting that keeps the world
// placement, and the flat (depth scale 0) objects the game's data is full of.
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/GameObject.h"

namespace salon {
namespace {

struct Placement {
    Vector3 position;
    float degrees = 0;
    Vector3 scale{1, 1, 1};
};

void Place(Transform& t, const Placement& p) {
    t.SetLocalPosition(p.position);
    t.SetLocalRotation(Quaternion::FromZ(p.degrees));
    t.SetLocalScale(p.scale);
}

bool Finite(const Affine& m) {
    for (auto& row : m.m)
        for (float v : row)
            if (!std::isfinite(v)) return false;
    return std::isfinite(m.t.x) && std::isfinite(m.t.y) && std::isfinite(m.t.z);
}

// The view-plane part of two world matrices (what is drawn and what colliders use), and depth
// unless a flat parent takes it.
::testing::AssertionResult SamePlacement(const Affine& a, const Affine& b, bool depth,
                                         float tol = 1e-4f) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            if (std::fabs(a.m[r][c] - b.m[r][c]) > tol)
                return ::testing::AssertionFailure()
                       << "m[" << r << "][" << c << "] " << a.m[r][c] << " vs " << b.m[r][c];
    if (std::fabs(a.t.x - b.t.x) > tol || std::fabs(a.t.y - b.t.y) > tol ||
        (depth && std::fabs(a.t.z - b.t.z) > tol))
        return ::testing::AssertionFailure()
               << "translation (" << a.t.x << ", " << a.t.y << ", " << a.t.z << ") vs (" << b.t.x
               << ", " << b.t.y << ", " << b.t.z << ")";
    return ::testing::AssertionSuccess();
}

TEST(Transform, WorldMatrixComposesParentRotationAndScale) {
    GameObject parent("P", 1), child("C", 2);
    Place(parent.Node(), {{2, 1, 0}, 90, {2, 3, 1}});
    child.Node().SetParent(&parent.Node(), false);
    Place(child.Node(), {{1, 1, 0}, 0, {1, 1, 1}});
    // Local (1, 1) scaled to (2, 3), turned 90 degrees to (-3, 2), moved by (2, 1).
    Vector3 p = child.Node().Position();
    EXPECT_NEAR(p.x, -1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    Vector3 back = parent.Node().InverseTransformPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 1.0f, 1e-5f);
    // Moving the parent moves the child.
    parent.Node().SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(child.Node().Position().x, -3.0f, 1e-5f);
}

struct ReparentCase {
    const char* name;
    Placement oldParent, child, newParent;
    bool depthKept = true;  // false where a flat parent decides depth
};
void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformReparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(TransformReparent, KeepsTheWorldPlacement) {
    const ReparentCase& k = GetParam();
    GameObject a("A", 1), b("B", 2), c("C", 3);
    Place(a.Node(), k.oldParent);
    Place(b.Node(), k.newParent);
    c.Node().SetParent(&a.Node(), false);
    Place(c.Node(), k.child);
    const Affine before = c.Node().WorldMatrix();

    c.Node().SetParent(&b.Node(), true);
    EXPECT_EQ(c.Node().Parent(), &b.Node());
    ASSERT_TRUE(Finite(c.Node().WorldMatrix()));
    EXPECT_TRUE(SamePlacement(c.Node().WorldMatrix(), before, k.depthKept)) << "to the new parent";

    c.Node().SetParent(nullptr, true);
    EXPECT_TRUE(SamePlacement(c.Node().WorldMatrix(), before, k.depthKept)) << "to the root";
    c.Node().SetParent(&a.Node(), true);
    EXPECT_TRUE(SamePlacement(c.Node().WorldMatrix(), before, k.depthKept)) << "back again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformReparent,
    ::testing::Values(
        ReparentCase{"Plain", {{1, 2, 0}}, {{3, 0, 0}}, {{-4, 1, 0}}},
        ReparentCase{"Rotated", {{1, 2, 0}, 35}, {{3, 0, 0}, 20}, {{-4, 1, 0}, -70}},
        ReparentCase{"UniformScale",
                     {{1, 2, 0}, 35, {2, 2, 1}},
                     {{1, 1, 0}, 10, {0.5f, 0.5f, 1}},
                     {{-4, 1, 0}, 0, {0.25f, 0.25f, 1}}},
        // A child turned a quarter inside a parent stretched along x is stretched along its own
        // y in the world: the new local scale must follow the child's axes, not the parent's.
        ReparentCase{"StretchedParentTurnedChild",
                     {{0, 0, 0}, 0, {2, 1, 1}},
                     {{1, 0, 0}, 90, {1, 1, 1}},
                     {{0, 0, 0}}},
        ReparentCase{"StretchedBoth",
                     {{0, 1, 0}, 0, {3, 1, 1}},
                     {{1, 0, 0}, 90, {0.5f, 2, 1}},
                     {{2, 0, 0}, 90, {1, 2, 1}}},
        ReparentCase{"Mirrored",
                     {{1, 0, 0}, 0, {-1, 1, 1}},
                     {{1, 1, 0}, 30, {1, 2, 1}},
                     {{0, 0, 0}, 0, {1, -1, 1}}},
        ReparentCase{"FlatParents",
                     {{1, 2, 5}, 30, {2, 2, 0}},
                     {{1, 0, 0}, 15, {1, 1, 1}},
                     {{-1, 0, 3}, -20, {0.5f, 0.5f, 0}},
                     false},
        ReparentCase{"FlatChild",
                     {{1, 2, 0}, 30, {1, 1, 1}},
                     {{1, 0, 2}, 15, {1.5f, 0.5f, 0}},
                     {{0, 0, 0}, 45, {2, 2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, FlatParentKeepsEverythingFiniteAndInvertible) {
    GameObject parent("P", 1), child("C", 2);
    Place(parent.Node(), {{1, 2, 4}, 30, {2, 0.5f, 0}});
    child.Node().SetParent(&parent.Node(), false);
    Place(child.Node(), {{0.5f, 1, 7}, 0, {1, 1, 1}});

    const Affine& m = child.Node().WorldMatrix();
    ASSERT_TRUE(Finite(m));
    ASSERT_TRUE(Finite(m.Inverse()));
    // A sprite's corners drawn with that matrix are finite and where the view-plane part puts
    // them.
    Vector3 corner = m.Point({1, 1, 0});
    Quaternion r = Quaternion::FromZ(30);
    Vector3 expect = r.Rotate({(0.5f + 1) * 2, (1 + 1) * 0.5f, 0}) + Vector3{1, 2, 0};
    EXPECT_NEAR(corner.x, expect.x, 1e-4f);
    EXPECT_NEAR(corner.y, expect.y, 1e-4f);

    // World to local and back on the view plane.
    Vector3 local = parent.Node().InverseTransformPoint({3, -1, 0});
    ASSERT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    Vector3 again = parent.Node().TransformPoint(local);
    EXPECT_NEAR(again.x, 3.0f, 1e-4f);
    EXPECT_NEAR(again.y, -1.0f, 1e-4f);

    // Placing the child in world space keeps its local depth (a flat parent cannot place it).
    child.Node().SetPosition({-2, 5, 100});
    EXPECT_NEAR(child.Node().Position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(child.Node().Position().y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(child.Node().LocalPosition().z, 7.0f);
}

TEST(Transform, LossyScaleFollowsTheObjectsOwnAxes) {
    GameObject parent("P", 1), child("C", 2);
    Place(parent.Node(), {{0, 0, 0}, 0, {2, 1, 0}});
    child.Node().SetParent(&parent.Node(), false);
    Place(child.Node(), {{0, 0, 0}, 90, {1, 3, 1}});
    // The child's x axis runs along the parent's y (scale 1), its y along the parent's x (2).
    Vector3 s = child.Node().LossyScale();
    EXPECT_NEAR(s.x, 1.0f, 1e-5f);
    EXPECT_NEAR(s.y, 6.0f, 1e-5f);
    EXPECT_NEAR(s.z, 0.0f, 1e-5f);
}

TEST(Transform, ReparentingUnderItsOwnChildIsIgnored) {
    GameObject a("A", 1), b("B", 2);
    b.Node().SetParent(&a.Node(), false);
    a.Node().SetParent(&b.Node(), true);
    EXPECT_EQ(a.Node().Parent(), nullptr);
    EXPECT_EQ(b.Node().Parent(), &a.Node());
}

TEST(Transform, WorldVersionChangesWithAnyAncestor) {
    GameObject a("A", 1), b("B", 2), c("C", 3);
    b.Node().SetParent(&a.Node(), false);
    c.Node().SetParent(&b.Node(), false);
    uint32_t v = c.Node().WorldVersion();
    a.Node().SetLocalPosition({1, 0, 0});
    EXPECT_NE(c.Node().WorldVersion(), v);
    EXPECT_NEAR(c.Node().Position().x, 1.0f, 1e-6f);
    v = c.Node().WorldVersion();
    c.Node().Position();  // reading changes nothing
    EXPECT_EQ(c.Node().WorldVersion(), v);
}

}  // namespace
}  // namespace salon

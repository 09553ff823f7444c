#include "platform/backends/box2d/TriggerWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <vector>

#include "tests/support/AllocationCounter.h"

namespace salon::physics {

void PrintTo(const ShapePair& p, std::ostream* os) {
    *os << "(" << p.a << "," << p.b << ")";
}

namespace {

using Pairs = std::vector<ShapePair>;
using Ids = std::vector<ShapeId>;

constexpr float kDt = 1.0f / 60.0f;

class TriggerWorldTest : public ::testing::Test {
protected:
    // A horizontal polyline from x0 to x1 at height y with points every `step`.
    static std::vector<Vector2> Line(float x0, float x1, float y, float step = 0.5f) {
        std::vector<Vector2> points;
        for (float x = x0; x <= x1 + 1e-4f; x += step) points.push_back({x, y});
        return points;
    }

    Ids Query(Vector2 p) const {
        Ids out{999};  // must be cleared by the query
        world.QueryPoint(p, out);
        return out;
    }

    void StepTimes(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }

    TriggerWorld world{32};
};

TEST_F(TriggerWorldTest, BoxOverlapBeginsContinuesAndEnds) {
    // Created in descending id order: pairs are still reported with a < b.
    world.SetBox(7, {0, 0}, 0, {1, 1});
    world.SetBox(3, {5, 0}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_TRUE(world.Touching().empty());

    // Both boxes sat still for many steps before one moves onto the other.
    StepTimes(200);
    world.SetBox(3, {1.5f, 0.5f}, 0, {1, 1});
    EXPECT_TRUE(world.Touching().empty()) << "the touching set changes only in Step";
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{3, 7}}));

    // Repeating the same values and idling keep the pair.
    world.SetBox(3, {1.5f, 0.5f}, 0, {1, 1});
    StepTimes(200);
    EXPECT_EQ(world.Touching(), (Pairs{{3, 7}}));

    world.SetBox(3, {2.5f, 0.5f}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_TRUE(world.Touching().empty());

    // Growing a still box in place reaches its neighbour on the next Step; shrinking leaves it.
    world.SetBox(7, {0, 0}, 0, {2, 1});
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{3, 7}}));
    world.SetBox(7, {0, 0}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_TRUE(world.Touching().empty());
}

TEST_F(TriggerWorldTest, RotatedBoxTouchesOnlyAlongItsAxis) {
    // A long thin bar along the diagonal y = x; its bounding box covers both probes.
    world.SetBox(0, {0, 0}, 0.25f * kPi, {3, 0.1f});
    world.SetBox(1, {1.5f, 1.5f}, 0, {0.2f, 0.2f});
    world.SetBox(2, {1.5f, -1.5f}, 0, {0.2f, 0.2f});
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{0, 1}}));

    // Turning the bar onto the other diagonal swaps the partner.
    world.SetBox(0, {0, 0}, -0.25f * kPi, {3, 0.1f});
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{0, 2}}));
}

TEST_F(TriggerWorldTest, ChainCrossingBoxesIsOnePairPerBox) {
    world.SetBox(5, {-2, 0}, 0, {1, 1});
    world.SetBox(6, {2, 0}, 0, {1, 1});
    world.SetBox(7, {0, 5}, 0, {1, 1});  // away from the line
    // Points every 0.25: several edges of the chain lie inside each box.
    const std::vector<Vector2> line = Line(-5, 5, 0, 0.25f);
    world.SetChain(0, line);
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{0, 5}, {0, 6}}));

    // A chain with an id above the boxes' still orders pairs by id.
    world.Remove(0);
    world.SetChain(9, line);
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{5, 9}, {6, 9}}));
}

TEST_F(TriggerWorldTest, ReplacedChainPointsFollowTheNewGeometry) {
    world.SetBox(1, {-2, 0}, 0, {1, 1});
    world.SetBox(2, {2, 0}, 0, {1, 1});
    world.SetBox(3, {2, 4}, 0, {1, 1});
    world.SetChain(10, Line(-3, 3, 0));
    world.Step(kDt);
    ASSERT_EQ(world.Touching(), (Pairs{{1, 10}, {2, 10}}));

    struct Case {
        const char* what;
        std::vector<Vector2> points;
        Pairs expected;
    };
    const std::vector<Case> cases = {
        {"same count, moved off box 1", Line(0.5f, 6.5f, 0), {{2, 10}}},
        {"longer, back over both", Line(-3, 4, 0), {{1, 10}, {2, 10}}},
        {"shorter, only box 1", Line(-3, -1, 0), {{1, 10}}},
        {"bent up to box 3 through box 2",
         {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}},
         {{2, 10}, {3, 10}}},
        {"appended point keeps the rest",
         {{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {9, 9}},
         {{2, 10}, {3, 10}}},
        {"too few points to touch", {{2, 0}}, {}},
        {"back to a line over both", Line(-3, 3, 0), {{1, 10}, {2, 10}}},
    };
    for (const Case& c : cases) {
        world.SetChain(10, c.points);
        world.Step(kDt);
        EXPECT_EQ(world.Touching(), c.expected) << c.what;
        EXPECT_TRUE(world.Exists(10)) << c.what;
    }

    // A trail that sweeps across box 2 step by step: the box is never dropped while crossed.
    world.SetChain(10, Line(-3, 3, 0));
    world.Step(kDt);
    for (int i = 0; i < 40; ++i) {
        const float y = -0.8f + 0.04f * static_cast<float>(i);
        world.SetChain(10, Line(1, 3, y, 0.1f));
        world.Step(kDt);
        ASSERT_EQ(world.Touching(), (Pairs{{2, 10}})) << "at y=" << y;
    }
}

TEST_F(TriggerWorldTest, DisablingDropsThePairAtOnce) {
    world.SetBox(1, {0, 0}, 0, {1, 1});
    world.SetBox(2, {1, 0}, 0, {1, 1});
    world.SetChain(3, Line(-3, 3, 0.5f));
    world.Step(kDt);
    ASSERT_EQ(world.Touching(), (Pairs{{1, 2}, {1, 3}, {2, 3}}));

    world.SetEnabled(2, false);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}})) << "before the next Step";
    EXPECT_EQ(Query({1.5f, 0}), Ids{}) << "a disabled box contains no point";
    world.SetBox(2, {0.5f, 0}, 0, {1.2f, 1});  // changed while disabled
    StepTimes(3);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}}));
    EXPECT_TRUE(world.Exists(2));

    world.SetEnabled(3, false);
    EXPECT_TRUE(world.Touching().empty());

    world.SetEnabled(2, true);
    world.SetEnabled(3, true);
    EXPECT_TRUE(world.Touching().empty()) << "re-enabled shapes touch from the next Step on";
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(Query({1.5f, 0}), (Ids{2}));
}

TEST_F(TriggerWorldTest, QuietShapesPairOnlyWithListeningOnes) {
    // Three overlapping boxes and a chain across them; 1 and 2 are quiet (set before they exist),
    // 3 and the chain listen.
    world.SetListening(1, false);
    world.SetListening(2, false);
    world.SetBox(1, {0, 0}, 0, {1, 1});
    world.SetBox(2, {1, 0}, 0, {1, 1});
    world.SetBox(3, {0.5f, 0.5f}, 0, {1, 1});
    world.SetChain(4, Line(-3, 3, 0));
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
    Ids quiet{999};
    world.QueryQuietOverlaps(1, quiet);
    EXPECT_EQ(quiet, (Ids{2})) << "the pair left out of Touching is still found on request";
    world.QueryQuietOverlaps(3, quiet);
    EXPECT_TRUE(quiet.empty()) << "a listening shape has all its pairs in Touching";

    // Turning quiet drops pairs with other quiet shapes at once; listening again finds them at
    // the next Step. Removing the shape forgets its setting.
    world.SetListening(3, false);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 4}, {2, 4}, {3, 4}}));
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 4}, {2, 4}, {3, 4}}));
    world.QueryQuietOverlaps(3, quiet);
    EXPECT_EQ(quiet, (Ids{1, 2}));
    world.SetListening(1, true);
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 2}, {1, 3}, {1, 4}, {2, 4}, {3, 4}}));
    world.SetEnabled(2, false);
    world.QueryQuietOverlaps(3, quiet);
    EXPECT_TRUE(quiet.empty()) << "a disabled shape overlaps nothing";
    world.Remove(3);
    world.SetBox(3, {0.5f, 0.5f}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}, {1, 4}, {3, 4}}));
}

TEST_F(TriggerWorldTest, RemovedShapeLeavesAtOnceAndItsIdIsReusable) {
    world.SetBox(1, {0, 0}, 0, {1, 1});
    world.SetBox(2, {1, 0}, 0, {1, 1});
    world.SetChain(4, Line(-3, 3, 0));
    world.Step(kDt);
    ASSERT_EQ(world.Touching(), (Pairs{{1, 2}, {1, 4}, {2, 4}}));

    world.Remove(1);
    EXPECT_FALSE(world.Exists(1));
    EXPECT_EQ(world.Touching(), (Pairs{{2, 4}}));
    world.Remove(4);
    EXPECT_TRUE(world.Touching().empty());
    world.Remove(4);  // twice is harmless
    world.SetEnabled(4, true);
    EXPECT_FALSE(world.Exists(4));
    world.Step(kDt);
    EXPECT_TRUE(world.Touching().empty());
    EXPECT_EQ(Query({0.5f, 0}), (Ids{2}));

    // The id comes back as a different kind of shape, enabled.
    world.SetChain(1, Line(-3, 3, 0.5f));
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 2}}));
}

TEST_F(TriggerWorldTest, ReplacingAShapeWithTheOtherKind) {
    world.SetBox(1, {0, 0}, 0, {1, 1});
    world.SetBox(2, {4, 4}, 0, {0.5f, 0.5f});
    world.SetChain(3, Line(-3, 3, 0));
    world.Step(kDt);
    ASSERT_EQ(world.Touching(), (Pairs{{1, 3}}));

    // The chain becomes a box far from the old line, the box becomes a chain.
    world.SetBox(3, {4, 3.2f}, 0.3f, {0.5f, 0.5f});  // overlaps box 2, below the new chain
    world.SetChain(1, Line(3.5f, 4.5f, 4));
    EXPECT_EQ(Query({4, 3}), (Ids{3}));
    EXPECT_EQ(Query({0, 0}), Ids{}) << "the old box is gone";
    world.Step(kDt);
    EXPECT_EQ(world.Touching(), (Pairs{{1, 2}, {2, 3}}));
}

TEST_F(TriggerWorldTest, QueryPointUsesTheCurrentPoseBeforeAnyStep) {
    world.SetBox(4, {10, 5}, 0.5f * kPi, {2, 0.5f});  // standing upright: 1 wide, 4 tall
    world.SetBox(2, {10, 5}, 0, {0.5f, 0.5f});
    world.SetBox(6, {0, 0}, 0.25f * kPi, {1, 1});
    world.SetChain(1, Line(8, 12, 5, 0.25f));  // lies on the queried points

    struct Case {
        Vector2 point;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {{10, 5}, {2, 4}},   // inside both, in ascending order
        {{10, 6.8f}, {4}},   // inside the upright box only
        {{11.2f, 5}, {}},    // inside its unrotated extent only, and on the chain
        {{1.3f, 0}, {6}},    // the diamond reaches sqrt(2) along x
        {{0.9f, 0.9f}, {}},  // inside the diamond's bounding box, outside the diamond
        {{8, 5}, {}},        // a chain point
        {{-50, -50}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Query(c.point), c.expected) << c.point.x << "," << c.point.y;
    }

    // Moved and resized after a Step: the query follows before the next one.
    world.Step(kDt);
    world.SetBox(6, {20, 0}, 0, {1, 1});
    world.SetBox(2, {10, 5}, 0, {3, 0.5f});
    EXPECT_EQ(Query({0, 0}), Ids{});
    EXPECT_EQ(Query({20.9f, 0.9f}), (Ids{6}));
    EXPECT_EQ(Query({12.5f, 5}), (Ids{2}));
}

TEST_F(TriggerWorldTest, DegenerateInputsDoNotAbort) {
    world.SetBox(1, {0, 0}, 0, {1, 1});

    // Points closer than the merge distance: a tight cluster has no segment at all...
    world.SetChain(2, std::vector<Vector2>{{0.2f, 0.2f}, {0.201f, 0.2f}, {0.2f, 0.2015f}});
    // ...while a dense trail still crosses what it passes over.
    std::vector<Vector2> dense;
    for (int i = 0; i <= 4000; ++i) dense.push_back({-2.0f + 0.001f * i, 0.5f});
    world.SetChain(3, dense);
    world.SetChain(4, std::vector<Vector2>{});

    // Zero, flat and mirrored boxes.
    world.SetBox(5, {0.5f, 0}, 0, {0, 0});
    world.SetBox(6, {-0.5f, 0}, 0, {0, 2});  // mid-flip: flat but still spanning box 1
    world.SetBox(7, {10, 10}, 0, {-1, -1});
    world.SetBox(8, {3, 3}, 0, {1e-9f, 1e-9f});

    world.Step(kDt);
    EXPECT_TRUE(world.Exists(2));
    EXPECT_TRUE(world.Exists(4));
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}, {1, 5}, {1, 6}, {3, 6}}));
    EXPECT_EQ(Query({10.5f, 9.5f}), (Ids{7})) << "a mirrored box covers its area";

    // A collapsed box grows back in place.
    world.SetBox(8, {3, 3}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_EQ(Query({3.9f, 3.9f}), (Ids{8}));

    // Non-finite values leave the shape as it was; ids beyond the capacity are ignored.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    world.SetBox(1, {nan, 0}, 0, {1, 1});
    world.SetBox(1, {0, 0}, inf, {1, 1});
    world.SetBox(1, {0, 0}, 0, {1, nan});
    world.SetChain(3, std::vector<Vector2>{{-5, 0}, {nan, 0}, {5, 0}});
    world.SetBox(9, {nan, nan}, 0, {1, 1});
    world.SetBox(32, {0, 0}, 0, {1, 1});
    world.SetChain(1000, Line(-3, 3, 0));
    world.SetEnabled(32, false);
    world.Remove(32);
    world.Step(std::nanf(""));
    EXPECT_FALSE(world.Exists(9));
    EXPECT_FALSE(world.Exists(32));
    EXPECT_EQ(world.Touching(), (Pairs{{1, 3}, {1, 5}, {1, 6}, {3, 6}}));
    EXPECT_EQ(Query({0.9f, 0.9f}), (Ids{1}));
    EXPECT_EQ(Query({nan, 0}), Ids{});
}

// Room made for a chain before it first runs: a trail that grows point by point over a row of
// boxes and then slides on allocates nothing, while a second chain, for which no room was made,
// does.
TEST_F(TriggerWorldTest, AChainWithRoomMadeFirstRunsWithoutAllocating) {
    if (!test::AllocationCounting())
        GTEST_SKIP() << "the sanitizer owns operator new in this build";
    for (ShapeId id = 0; id < 20; ++id)
        world.SetBox(id, {static_cast<float>(id) * 0.5f, 0}, 0, {0.2f, 0.2f});
    world.ReserveChain(11);
    StepTimes(2);
    auto stroke = [&](ShapeId chain) {
        std::vector<Vector2> trail;
        trail.reserve(12);
        const uint64_t before = test::AllocationCount();
        for (int i = 0; i < 30; ++i) {
            trail.push_back({static_cast<float>(i) * 0.3f, 0.1f});
            if (trail.size() > 11) trail.erase(trail.begin());
            world.SetChain(chain, trail);
            world.Step(kDt);
        }
        EXPECT_FALSE(world.Touching().empty()) << "the trail lies over the boxes";
        return test::AllocationCount() - before;
    };
    EXPECT_EQ(stroke(20), 0u);
    EXPECT_GT(stroke(21), 0u) << "room was made for one chain only";
}

// The runtime makes its world for 65,536 collider ids and uses a few hundred: room for ids never
// used costs no memory (64 bytes and more a slot: 4 MB if every slot were made), and the highest
// id still works.
TEST(TriggerWorldMemory, RoomForIdsNeverUsedCostsNoMemory) {
#if defined(__linux__)
    auto resident = [] {
        long pages = 0, residentPages = 0;
        std::ifstream("/proc/self/statm") >> pages >> residentPages;
        return residentPages * sysconf(_SC_PAGESIZE);
    };
    const long before = resident();
    TriggerWorld world(1u << 16);
    for (ShapeId id = 0; id < 300; ++id)
        world.SetBox(id, {2.0f * static_cast<float>(id), 0}, 0, {0.5f, 0.5f});
    world.Step(kDt);
    EXPECT_LT(resident() - before, 1 << 20);
    EXPECT_TRUE(world.Exists(299));
    EXPECT_FALSE(world.Exists(300));
    EXPECT_FALSE(world.Exists(65535));
    world.SetListening(65535, false);
    world.SetBox(65535, {0, 0}, 0, {1, 1});
    world.SetBox(65534, {0, 0}, 0, {1, 1});
    world.Step(kDt);
    EXPECT_TRUE(world.Exists(65535));
    EXPECT_EQ(world.Touching(), (Pairs{{0, 65534}, {0, 65535}, {65534, 65535}}));
#else
    GTEST_SKIP() << "resident memory is read from /proc";
#endif
}

}  // namespace
}  // namespace salon::physics

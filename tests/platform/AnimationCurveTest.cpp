#include "platform/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace salon {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Three keys over two segments of different lengths; the first segment's tangents are non-zero so
// that the scaling by the segment length shows.
AnimationCurve ThreeKeys() {
    return AnimationCurve({
        {0.0f, 0.0f, 0.0f, 2.0f},
        {2.0f, 1.0f, -1.0f, 0.0f},
        {3.0f, 5.0f, 0.0f, 0.0f},
    });
}

TEST(AnimationCurveTest, HitsEveryKeyValue) {
    const AnimationCurve curve = ThreeKeys();
    for (const Keyframe& key : curve.keys) {
        EXPECT_FLOAT_EQ(curve.Evaluate(key.time), key.value) << "at " << key.time;
    }
}

TEST(AnimationCurveTest, BetweenKeysFollowsHermiteWithTangentsScaledBySegmentLength) {
    const AnimationCurve curve = ThreeKeys();
    // Segment 0: dt = 2, so the scaled tangents are 4 and -2.
    // s = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.140625f * 4 + 0.15625f * 1 + -0.046875f * -2);
    // s = 0.5: h10 = 0.125, h01 = 0.5, h11 = -0.125 -> 1.25 (0.875 without the scaling).
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.25f);
    // Segment 1 has flat tangents: halfway is the mean of its two values.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 3.0f);
    // s = 0.25 in segment 1: h00 = 0.84375, h01 = 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(2.25f), 0.84375f * 1 + 0.15625f * 5);
}

TEST(AnimationCurveTest, EndValuesHoldOutsideTheKeys) {
    // Sloped end tangents: an extrapolating curve would leave 0..1 here.
    const AnimationCurve curve = AnimationCurve::Linear(0, 1, 1, 0);
    EXPECT_EQ(curve.Evaluate(1.02f), 0.0f);
    EXPECT_EQ(curve.Evaluate(-0.01f), 1.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(-kInf), 1.0f);
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
}

TEST(AnimationCurveTest, ZeroAndOneKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve one({{0.3f, 7.0f, 5.0f, -5.0f}});
    for (float t : {-1.0f, 0.3f, 0.5f, 9.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << "at " << t;
}

TEST(AnimationCurveTest, NonFiniteTangentHoldsTheLeftValueUntilTheNextKey) {
    const float nan = std::nanf("");
    struct Case {
        float outTangent, inTangent;
    };
    for (const Case c : {Case{kInf, 0}, Case{0, -kInf}, Case{-kInf, kInf}, Case{nan, 0}}) {
        const AnimationCurve curve({{0, 2, 0, c.outTangent}, {1, 5, c.inTangent, 0}, {2, 5, 0, 0}});
        for (float t : {0.0f, 0.001f, 0.5f, 0.999f}) {
            EXPECT_EQ(curve.Evaluate(t), 2.0f)
                << "out " << c.outTangent << " in " << c.inTangent << " at " << t;
        }
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    }
    // A finite tangent that overflows once scaled by a long segment is a step too, not NaN.
    const AnimationCurve huge({{0, 0, 0, 3e38f}, {10, 1, 0, 0}});
    EXPECT_EQ(huge.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(huge.Evaluate(5.0f), 0.0f);
}

TEST(AnimationCurveTest, EqualTimesMakeAJumpWithoutDividingByZero) {
    const AnimationCurve curve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
    EXPECT_EQ(curve.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(curve.Validate(), "");

    const AnimationCurve atStart({{0, 0, 0, 0}, {0, 5, 0, 0}, {1, 5, 0, 0}});
    EXPECT_EQ(atStart.Evaluate(-0.1f), 0.0f);
    EXPECT_EQ(atStart.Evaluate(0.0f), 5.0f);
}

TEST(AnimationCurveTest, HelpersShapeTheirSegment) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 1, 1, 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.84375f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);

    const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 3);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 2.5f);

    // Equal times: no infinite slope, the later key from its time on.
    const AnimationCurve jump = AnimationCurve::Linear(1, 0, 1, 4);
    EXPECT_EQ(jump.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.0f), 4.0f);
}

TEST(AnimationCurveTest, ValidateNamesTheBadKey) {
    EXPECT_EQ(AnimationCurve().Validate(), "");
    EXPECT_EQ(ThreeKeys().Validate(), "");
    // Step tangents are data, not faults.
    EXPECT_EQ(AnimationCurve({{0, 0, 0, kInf}, {1, 1, -kInf, 0}}).Validate(), "");

    const std::string unsorted =
        AnimationCurve({{0, 0, 0, 0}, {2, 1, 0, 0}, {1, 0, 0, 0}}).Validate();
    EXPECT_NE(unsorted.find("key 2"), std::string::npos) << unsorted;
    EXPECT_NE(unsorted.find("sorted"), std::string::npos) << unsorted;

    const std::string badTime = AnimationCurve({{0, 0, 0, 0}, {std::nanf(""), 1, 0, 0}}).Validate();
    EXPECT_NE(badTime.find("key 1"), std::string::npos) << badTime;
    EXPECT_NE(badTime.find("time"), std::string::npos) << badTime;

    const std::string badValue = AnimationCurve({{0, kInf, 0, 0}}).Validate();
    EXPECT_NE(badValue.find("key 0"), std::string::npos) << badValue;
    EXPECT_NE(badValue.find("value"), std::string::npos) << badValue;
    EXPECT_EQ(badValue.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace salon

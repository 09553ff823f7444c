/*
 * Draws the pattern for times 0.0 and 0.5, expects different pictures, and checks that the first
 * is fully opaque.
 */
#include "platform/backends/camera/TestPatternCamera.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace salon {
namespace {

TEST(TestPatternCamera, PictureIsOpaqueAndChangesWithTime) {
    std::vector<uint8_t> a(TestPatternCamera::kWidth * TestPatternCamera::kHeight * 4), b(a.size());
    TestPatternCamera::DrawPattern(0.0, a.data());
    TestPatternCamera::DrawPattern(0.5, b.data());
    EXPECT_NE(a, b);
    // Alpha is the fourth byte of each pixel.
    for (size_t i = 3; i < a.size(); i += 4) ASSERT_EQ(a[i], 255);
}

}  // namespace
}  // namespace salon

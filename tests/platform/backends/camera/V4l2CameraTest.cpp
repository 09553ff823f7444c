/*
 * Checks that a device folder without real cameras yields no devices, and that YUYV pixels convert
 * to opaque RGBA for known colours, row strides and odd widths.
 */
#include "platform/backends/camera/V4l2Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "tests/support/TempFiles.h"

namespace salon {
namespace {

TEST(V4l2Camera, NodesThatAreNoCamerasAreAbsent) {
    // Ordinary files under node-like names: the name alone must not make a camera.
    test::TempFolder folder;
    folder.Write("video0", "not a device");
    folder.Write("video12", "");
    folder.Write("videoX", "");
    V4l2Camera cameras(folder.Path());
    EXPECT_TRUE(cameras.Devices().empty());
    EXPECT_EQ(cameras.Create("video0"), nullptr);
    EXPECT_TRUE(V4l2Camera(folder.Path("missing")).Devices().empty());
}

TEST(V4l2Camera, YuyvBecomesRgba) {
    // Luma runs from 16 (black) to 235 (white), so 126 gives (126 - 16) * 255 / 219, about 128.
    // Luma 0 and 255 lie outside that range and must clamp, not wrap.
    struct Case {
        uint8_t y, u, v;
        uint8_t r, g, b;
    } cases[] = {
        {16, 128, 128, 0, 0, 0},  {235, 128, 128, 255, 255, 255}, {81, 90, 240, 255, 0, 0},
        {145, 54, 34, 0, 255, 1}, {41, 240, 110, 0, 0, 255},      {126, 128, 128, 128, 128, 128},
        {0, 128, 128, 0, 0, 0},   {255, 128, 128, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.u) << "," << int(c.v));
        uint8_t yuyv[4] = {c.y, c.u, c.y, c.v};  // two pixels sharing U and V
        uint8_t rgba[8] = {};
        ConvertYuyvToRgba(yuyv, 2, 1, 4, rgba);
        for (int p = 0; p < 2; ++p) {
            EXPECT_NEAR(rgba[p * 4 + 0], c.r, 2);
            EXPECT_NEAR(rgba[p * 4 + 1], c.g, 2);
            EXPECT_NEAR(rgba[p * 4 + 2], c.b, 2);
            EXPECT_EQ(rgba[p * 4 + 3], 255);
        }
    }
}

TEST(V4l2Camera, YuyvRowsFollowTheStrideAndOddWidths) {
    // Width 3 (the last pair half used), rows 8 bytes apart: row 0 black, row 1 white.
    uint8_t yuyv[16] = {16, 128, 16, 128, 16, 128, 16, 128, 235, 128, 235, 128, 235, 128, 235, 128};
    // Six pixels take 24 bytes; the 4 spare ones keep the value 7 unless the conversion overruns.
    uint8_t rgba[3 * 2 * 4 + 4];
    std::fill(std::begin(rgba), std::end(rgba), uint8_t{7});
    ConvertYuyvToRgba(yuyv, 3, 2, 8, rgba);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rgba[p * 4], 0);
        // Output rows are packed, so row 1 starts at byte 3 * 4 = 12.
        EXPECT_EQ(rgba[12 + p * 4], 255);
    }
    EXPECT_EQ(rgba[24], 7);  // nothing written past the picture
}

}  // namespace
}  // namespace salon

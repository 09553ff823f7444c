// The size and pivot read from a sprite's SVG root, and the texture size it is rasterised at.
#include "platform/runtime/SvgHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace salon {
namespace {

// Splices root attributes into a document whose inner element has attributes of its own, then
// compares exactly, which works because every expected number is exact in a float. The roots
// without data-pivot expect the centre, (0.5, 0.5), and the last one shows that data-width must
// not be taken for width.
TEST(SvgHeader, ReadsSizeAndPivotWithinTheLimits) {
    struct Case {
        const char* root;
        Vector2 size, pivot;
    };
    const Case cases[] = {
        {R"(width="50" height="20")", {50, 20}, {0.5f, 0.5f}},
        {R"(height="20" width="4096" data-pivot="0.25 1")", {4096, 20}, {0.25f, 1}},
        {R"(width = "8" height="9" data-pivot=" -1  2 ")", {8, 9}, {-1, 2}},
        // The size is the root's own: an inner element's width does not count.
        {R"(data-width="7" width="3" height="4")", {3, 4}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // The inner width of 9999 would show up in sizePixels if a nested element were read. Its
        // dash pattern of 8 7 must not make the header fail.
        std::string text =
            std::string("<svg ") + c.root + R"(><rect width="9999" stroke-dasharray="8 7"/></svg>)";
        SvgHeader h;
        std::string why;
        ASSERT_TRUE(ReadSvgHeader(text, &h, &why)) << c.root << ": " << why;
        EXPECT_EQ(h.sizePixels.x, c.size.x) << c.root;
        EXPECT_EQ(h.sizePixels.y, c.size.y) << c.root;
        EXPECT_EQ(h.pivot.x, c.pivot.x) << c.root;
        EXPECT_EQ(h.pivot.y, c.pivot.y) << c.root;
    }
}

TEST(SvgHeader, DashPatternsOfAtLeastOneUnitPass) {
    // The limit is on the whole pattern, not on each dash: 0.5 + 0.5 = 1 passes, while 0.1 + 0.2 =
    // 0.3 below is refused. A pattern of 0 or none passes as well, although neither reaches one
    // unit.
    for (const char* dash : {R"(stroke-dasharray="1")", R"(stroke-dasharray="0.5, 0.5")",
                             R"(style="stroke-dasharray: 4px 2px")", R"(stroke-dasharray="0")",
                             R"(stroke-dasharray="none")"}) {
        std::string text = std::string(R"(<svg width="10" height="10"><path )") + dash +
                           R"( d="M0 0 L9 9"/></svg>)";
        SvgHeader h;
        std::string why;
        EXPECT_TRUE(ReadSvgHeader(text, &h, &why)) << dash << ": " << why;
    }
    SvgHeader h;
    std::string why;
    EXPECT_FALSE(ReadSvgHeader(
        R"(<svg width="10" height="10"><path style="stroke-dasharray:0.1,0.2"/></svg>)", &h, &why));
    // The reason has to name the attribute, so a refusal for some other cause does not count.
    EXPECT_NE(why.find("stroke-dasharray"), std::string::npos) << why;
}

TEST(SpriteTexture, IsOneAndAHalfTimesTheViewNeedAndBounded) {
    struct Case {
        Vector2 units;
        float pixelsPerUnit;
        int width, height;
    };
    // Fractions are dropped, not rounded: 10.8 * 108 * 1.5 = 1749.6 gives 1749. In the last row
    // the cap shrinks both sides, and the 8-pixel minimum still holds for the height afterwards.
    const Case cases[] = {
        {{0.5f, 0.2f}, 108, 81, 32},          // 0.5 * 108 * 1.5 = 81
        {{0.01f, 0.01f}, 108, 8, 8},          // never under 8 pixels a side
        {{18, 10.8f}, 108, 2916, 1749},       // the largest shipped art at 1080 lines
        {{40.96f, 20.48f}, 216, 4096, 2048},  // capped, keeping the aspect
        {{40.96f, 0.01f}, 216, 4096, 8},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        SpriteTextureSize(c.units, c.pixelsPerUnit, &w, &h);
        EXPECT_EQ(w, c.width) << c.units.x << " x " << c.units.y;
        EXPECT_EQ(h, c.height) << c.units.x << " x " << c.units.y;
    }
}

}  // namespace
}  // namespace salon

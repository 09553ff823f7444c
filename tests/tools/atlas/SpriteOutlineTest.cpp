// The outline the art build writes for a sprite, on small pictures made texel by texel: it holds
// every texel that can show grown by one texel, inside the sprite, as a convex polygon of at most
// eight corners that a fan from its first corner covers once; a picture that fills (nearly) all
// of its rectangle keeps the rectangle, and one that shows nothing is blank.
#include "tools/atlas/SpriteOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace salon::atlas {
namespace {

// A w x h RGBA picture whose alpha at (x, y) is `alpha(x, y)`, with a row pitch wider than
// the row so that a reader that ignores the pitch reads the wrong texels.
struct Picture {
    int w, h, pitch;
    std::vector<uint8_t> rgba;
    Picture(int w_, int h_, const std::function<int(int, int)>& alpha)
        : w(w_), h(h_), pitch(w_ * 4 + 12), rgba(static_cast<size_t>(pitch) * h_, 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[static_cast<size_t>(y * pitch + x * 4)];
                p[0] = 200, p[1] = 100, p[2] = 50;
                p[3] = static_cast<uint8_t>(alpha(x, y));
            }
        // The padding past each row looks opaque: it must not count.
        for (int y = 0; y < h; ++y)
            std::fill_n(&rgba[static_cast<size_t>(y * pitch + w * 4)], 12, uint8_t{255});
    }
    int Alpha(int x, int y) const { return rgba[static_cast<size_t>(y * pitch + x * 4 + 3)]; }
    SpriteOutline Outline() const { return OutlineOf(rgba.data(), w, h, pitch); }
};

double Cross(SpriteOutline::Corner o, SpriteOutline::Corner a, SpriteOutline::Corner b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

double Area(const std::vector<SpriteOutline::Corner>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto &a = p[i], &b = p[(i + 1) % p.size()];
        twice += a.u * b.v - a.v * b.u;
    }
    return std::fabs(twice) / 2;
}

// Whether (u, v) lies in the convex polygon (or on its edge, within the corners' rounding).
bool Inside(const std::vector<SpriteOutline::Corner>& p, double u, double v) {
    const double sign = Cross(p[0], p[1], p[2]) > 0 ? 1 : -1;
    for (size_t i = 0; i < p.size(); ++i)
        if (sign * Cross(p[i], p[(i + 1) % p.size()], {u, v}) < -1e-5) return false;
    return true;
}

// Everything the runtime relies on: few corners, inside the sprite, convex with clear turns all
// the same way, and every texel that can show, grown by one on each side, inside.
void ExpectSoundOutline(const Picture& pic, const SpriteOutline& outline, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(outline.blank);
    const auto& p = outline.points;
    ASSERT_GE(p.size(), 3u);
    EXPECT_LE(p.size(), static_cast<size_t>(Sprite::kMaxOutline));
    for (const auto& c : p) {
        EXPECT_TRUE(c.u >= 0 && c.u <= 1 && c.v >= 0 && c.v <= 1) << c.u << ", " << c.v;
    }
    const double first = Cross(p[0], p[1], p[2]);
    for (size_t i = 0; i < p.size(); ++i) {
        const double turn = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        EXPECT_GT(std::fabs(turn), 1e-6) << "corner " << (i + 1) % p.size() << " barely turns";
        EXPECT_EQ(turn > 0, first > 0) << "corner " << (i + 1) % p.size() << " turns back";
    }
    int missed = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            if (pic.Alpha(x, y) == 0) continue;
            for (int dy : {-1, 2})
                for (int dx : {-1, 2}) {
                    const double u = std::clamp(x + dx, 0, pic.w) / double(pic.w);
                    const double v = std::clamp(y + dy, 0, pic.h) / double(pic.h);
                    if (!Inside(p, u, v) && missed++ < 5)
                        ADD_FAILURE() << "texel " << x << "," << y << " grown to " << u * pic.w
                                      << "," << v * pic.h << " is outside";
                }
        }
    EXPECT_LE(Area(p), kMostOfTheRectangle) << "an outline saving this little is not written";
}

TEST(SpriteOutlineTest, HoldsEveryTexelThatCanShowGrownByOneInAFewCorners) {
    const auto disc = [](int x, int y) {
        const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
        return dx * dx + dy * dy <= 28.0 * 28.0 ? 255 : 0;
    };
    struct Case {
        const char* what;
        Picture pic;
        double mostArea;  // a share of the rectangle this picture's outline stays under
    } cases[] = {
        {"a disc with a margin", Picture(64, 64, disc), 0.8},
        {"a strand tapering to its tip",
         Picture(30, 90,
                 [](int x, int y) {
                     return std::fabs(x + 0.5 - 15) <= 14 * std::sqrt((y + 0.5) / 90) ? 255 : 0;
                 }),
         0.85},
        {"a thin diagonal stroke",
         Picture(80, 60, [](int x, int y) { return std::abs(x * 3 - y * 4) < 6 ? 255 : 0; }), 0.3},
        {"a faint fringe of alpha 1 far out in a corner",
         Picture(64, 64, [&](int x, int y) { return x == 60 && y == 3 ? 1 : disc(x, y); }), 0.9},
        {"visible pixels touching the left and bottom edges",
         Picture(50, 40, [](int x, int y) { return x + (39 - y) < 30 ? 180 : 0; }), 0.35},
        {"one texel in a corner", Picture(30, 30, [](int x, int y) { return x + y == 0; }), 0.02},
        {"one texel in the middle",
         Picture(31, 17, [](int x, int y) { return x == 15 && y == 8 ? 40 : 0; }), 0.05},
        {"two specks far apart",
         Picture(40, 40, [](int x, int y) { return (x == 2 && y == 30) || (x == 35 && y == 5); }),
         0.4},
    };
    for (const Case& c : cases) {
        const SpriteOutline outline = c.pic.Outline();
        ExpectSoundOutline(c.pic, outline, c.what);
        if (!outline.points.empty()) {
            EXPECT_LT(Area(outline.points), c.mostArea) << c.what << ": saves too little";
        }
    }
}

TEST(SpriteOutlineTest, APictureThatFillsItsRectangleKeepsItAndOneThatShowsNothingIsBlank) {
    struct Case {
        const char* what;
        Picture pic;
        bool blank;
    } cases[] = {
        {"fully opaque", Picture(40, 30, [](int, int) { return 255; }), false},
        {"faint everywhere", Picture(40, 30, [](int, int) { return 3; }), false},
        {"a pill, its round ends all it leaves out",
         Picture(20, 90,
                 [](int x, int y) {
                     const double cx = x + 0.5 - 10, cy = std::clamp(y + 0.5, 10.0, 80.0);
                     return cx * cx + (y + 0.5 - cy) * (y + 0.5 - cy) <= 81 ? 255 : 0;
                 }),
         false},
        {"small rounded corners",
         Picture(40, 40,
                 [](int x, int y) {
                     const int dx = std::min(x, 39 - x), dy = std::min(y, 39 - y);
                     return dx + dy < 3 ? 0 : 255;
                 }),
         false},
        {"a margin of one texel",
         Picture(40, 40, [](int x, int y) { return x > 0 && y > 0 && x < 39 && y < 39 ? 255 : 0; }),
         false},
        {"fully transparent", Picture(40, 30, [](int, int) { return 0; }), true},
        {"one texel wide, transparent", Picture(1, 5, [](int, int) { return 0; }), true},
        {"one texel wide, visible", Picture(1, 5, [](int, int) { return 255; }), false},
    };
    for (const Case& c : cases) {
        const SpriteOutline outline = c.pic.Outline();
        EXPECT_EQ(outline.blank, c.blank) << c.what;
        EXPECT_TRUE(outline.points.empty()) << c.what << ": drawn as its rectangle";
    }
}

}  // namespace
}  // namespace salon::atlas

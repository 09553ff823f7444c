// Textured triangles cut for SDL's software rasteriser: when a cut is needed, and that the pieces
// cover the triangle exactly with the same texture mapping.
#include "platform/backends/sdl/SdlTriangleSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace salon::sdl {
namespace {

SDL_Vertex V(float x, float y, float u, float v, Uint8 a = 255) {
    return {{x, y}, {255, 255, 255, a}, {u, v}};
}

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return 0.5 * ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                  (b.position.y - a.position.y) * (c.position.x - a.position.x));
}

TEST(SdlTriangleSplit, LevelGrowsWithScreenAreaAndTextureSize) {
    struct Case {
        float side;       // the triangle's legs in pixels
        int textureSide;  // texels
        int level;
    } cases[] = {
        {100, 4096, 0},   // a hair strand
        {400, 1024, 0},   // 4 x 160000 x 1024 = 0.66e9: fits
        {652, 1472, 1},   // the turned photo spotlight: 4 x 425104 x 1472 = 2.5e9
        {1080, 4096, 3},  // a full-height quad of the largest texture
    };
    for (const Case& c : cases) {
        SDL_Vertex t[3] = {V(0, 0, 0, 0), V(c.side, 0, 1, 0), V(0, c.side, 0, 1)};
        EXPECT_EQ(SoftwareSplitLevel(t, 3, nullptr, 0, c.textureSide), c.level)
            << c.side << " px, " << c.textureSide << " texels";
    }
    // Indexed: the largest triangle of the list decides.
    SDL_Vertex quad[4] = {V(0, 0, 0, 0), V(40, 0, 1, 0), V(900, 900, 1, 1), V(0, 900, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(SoftwareSplitLevel(quad, 4, indices, 3, 1472), 0) << "the thin one alone";
    EXPECT_EQ(SoftwareSplitLevel(quad, 4, indices, 6, 1472), 2);
}

// Every piece maps position to texture coordinate exactly as the whole triangle does, and the
// pieces add up to the whole area without overlap.
TEST(SdlTriangleSplit, PiecesCoverTheTriangleWithItsOwnMapping) {
    const SDL_Vertex quad[4] = {V(210, 40, 0, 0), V(820, 190, 1, 0, 217), V(600, 1010, 1, 1),
                                V(-30, 860, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> out;
    for (int level = 0; level <= 3; ++level) {
        SplitTriangles(quad, 4, indices, 6, level, &out);
        ASSERT_EQ(out.size(), 6u * static_cast<size_t>(std::pow(4, level))) << level;
        for (int t = 0; t < 2; ++t) {
            const SDL_Vertex &a = quad[indices[3 * t]], &b = quad[indices[3 * t + 1]],
                             &c = quad[indices[3 * t + 2]];
            const double whole = Area(a, b, c);
            const size_t per = out.size() / 2;
            double sum = 0;
            for (size_t k = t * per; k < (t + 1) * per; k += 3) {
                const double piece = Area(out[k], out[k + 1], out[k + 2]);
                EXPECT_GT(piece * whole, 0) << "a piece keeps the triangle's winding";
                sum += piece;
                for (size_t j = k; j < k + 3; ++j) {
                    // Barycentric coordinates of the piece's corner in the whole triangle.
                    const SDL_Vertex& p = out[j];
                    const double wa = Area(p, b, c) / whole;
                    const double wb = Area(a, p, c) / whole;
                    const double wc = Area(a, b, p) / whole;
                    EXPECT_GE(std::min({wa, wb, wc}), -1e-5) << "inside the triangle";
                    const double u = wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x;
                    const double v = wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y;
                    EXPECT_NEAR(out[j].tex_coord.x, u, 1e-5);
                    EXPECT_NEAR(out[j].tex_coord.y, v, 1e-5);
                }
            }
            EXPECT_NEAR(sum, whole, std::fabs(whole) * 1e-6) << "level " << level;
        }
    }
}

TEST(SdlTriangleSplit, OnlyTwoXAndTwoYMakeAnUprightRectangle) {
    const SDL_Vertex upright[4] = {V(10, 20, 0, 0), V(90, 20, 1, 0), V(90, 70, 1, 1),
                                   V(10, 70, 0, 1)};
    const SDL_Vertex turned[4] = {V(10, 20, 0, 0), V(90, 25, 1, 0), V(85, 75, 1, 1),
                                  V(5, 70, 0, 1)};
    const SDL_Vertex flat[4] = {V(10, 20, 0, 0), V(90, 20, 1, 0), V(90, 20, 1, 1), V(10, 20, 0, 1)};
    EXPECT_TRUE(IsUprightRectangle(upright, 4));
    EXPECT_FALSE(IsUprightRectangle(turned, 4));
    EXPECT_FALSE(IsUprightRectangle(flat, 4));
    EXPECT_FALSE(IsUprightRectangle(upright, 3));
}

}  // namespace
}  // namespace salon::sdl

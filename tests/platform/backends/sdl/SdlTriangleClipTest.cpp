// Textured triangles that reach far outside the target: when they are clipped for SDL's software
// rasteriser, that the clipped pieces keep the texture mapping, and that the quads which read
// outside the texture before now draw only the texture's own colour.
#include "platform/backends/sdl/SdlTriangleClip.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "tests/support/TempFiles.h"

namespace salon::sdl {
namespace {

SDL_Vertex V(float x, float y, float u, float v) {
    return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

TEST(SdlTriangleClip, OnlyTrianglesNoCutsCanBringIntoRangeNeedIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        SDL_FPoint corner;  // the third corner; the others are (0, 0) and (1000, 0)
        int textureSide;
        bool clip;
    } cases[] = {
        {{500, 900}, 4096, false},    // on the target
        {{-530, 2870}, 4096, false},  // off it, but the cuts suffice
        {{500, 60000}, 1024, false},  // 4 x 6e7 x 1024 / 4096 cuts = 6e7: the cuts suffice
        {{500, 60000}, 4096, false},  // 2.4e8
        {{500, 900000}, 4096, true},  // 3.6e9: beyond what six cuts bring down
        {{4e12f, 5}, 64, true},       // beyond the range of an int
        {{nan, 5}, 64, true},
    };
    for (const Case& c : cases) {
        SDL_Vertex t[3] = {V(0, 0, 0, 0), V(1000, 0, 1, 0), V(c.corner.x, c.corner.y, 0, 1)};
        EXPECT_EQ(SoftwareNeedsClipping(t, 3, nullptr, 0, c.textureSide), c.clip)
            << c.corner.x << ", " << c.corner.y << " with " << c.textureSide << " texels";
    }
}

// The texture coordinate of the whole triangle (a, b, c) at point p.
SDL_FPoint MappedAt(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, SDL_FPoint p) {
    auto cross = [](SDL_FPoint o, SDL_FPoint q, SDL_FPoint r) {
        return static_cast<double>(q.x - o.x) * (r.y - o.y) -
               static_cast<double>(q.y - o.y) * (r.x - o.x);
    };
    const double area = cross(a.position, b.position, c.position);
    const double wa = cross(b.position, c.position, p) / area;
    const double wb = cross(c.position, a.position, p) / area;
    const double wc = 1 - wa - wb;
    return {static_cast<float>(wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x),
            static_cast<float>(wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y)};
}

TEST(SdlTriangleClip, PiecesLieOnTheTargetAndKeepTheMapping) {
    const SDL_Vertex quad[4] = {V(-40000, -30000, 0, 0), V(50000, -35000, 1, 0),
                                V(45000, 60000, 1, 1), V(-42000, 55000, 0, 1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> out;
    ClipTriangles(quad, 4, indices, 6, 1080, 1920, 2, &out);
    ASSERT_FALSE(out.empty());
    ASSERT_EQ(out.size() % 3, 0u);
    double area = 0;
    for (size_t i = 0; i < out.size(); i += 3) {
        const SDL_FPoint a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
        area += 0.5 * std::fabs((b.x - a.x) * static_cast<double>(c.y - a.y) -
                                (b.y - a.y) * static_cast<double>(c.x - a.x));
    }
    // The quad covers the whole target: the pieces cover the target and its margin, once.
    EXPECT_NEAR(area, 1084.0 * 1924.0, 1.0);
    for (const SDL_Vertex& v : out) {
        EXPECT_GE(v.position.x, -2.01f);
        EXPECT_LE(v.position.x, 1082.01f);
        EXPECT_GE(v.position.y, -2.01f);
        EXPECT_LE(v.position.y, 1922.01f);
        // Which half of the quad the point is in does not matter: the quad is one affine map.
        const SDL_FPoint want = MappedAt(quad[0], quad[1], quad[2], v.position);
        EXPECT_NEAR(v.tex_coord.x, want.x, 1e-4) << v.position.x << ", " << v.position.y;
        EXPECT_NEAR(v.tex_coord.y, want.y, 1e-4) << v.position.x << ", " << v.position.y;
    }

    // Inside, a triangle passes whole; wholly outside or not finite, it draws nothing.
    const SDL_Vertex inside[3] = {V(10, 10, 0, 0), V(900, 40, 1, 0), V(300, 1800, 0, 1)};
    ClipTriangles(inside, 3, nullptr, 0, 1080, 1920, 2, &out);
    ASSERT_EQ(out.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(out[k].position.x, inside[k].position.x);
        EXPECT_EQ(out[k].position.y, inside[k].position.y);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SDL_Vertex away[6] = {V(5000, 10, 0, 0), V(9000, 40, 1, 0), V(7000, 1800, 0, 1),
                                V(nan, 10, 0, 0),  V(900, 40, 1, 0),  V(300, 1800, 0, 1)};
    ClipTriangles(away, 6, nullptr, 0, 1080, 1920, 2, &out);
    EXPECT_TRUE(out.empty());
}

// Quads that made SDL 2.26's software renderer read outside its texture on a 1080 x 1920 target
// (a crash, or stray colours): each now draws the texture's one colour and nothing else.
TEST(SdlTriangleClip, QuadsThatReadOutsideTheTextureDrawOnlyItsColour) {
    struct Quad {
        const char* name;
        SDL_FPoint corners[4];
        int textureSide;
        bool coversTarget;
    } quads[] = {
        {"turned across the lower edge",
         {{205, 1310}, {640, 973}, {869, 1600}, {434, 1933}},
         512,
         false},
        {"turned past the lower left corner",
         {{819.8f, 978.3f}, {1329.2f, 1963.5f}, {318.6f, 2486.0f}, {-190.8f, 1500.8f}},
         512,
         false},
        {"scaled far past the screen",
         {{-40000, -30000}, {50000, -35000}, {45000, 60000}, {-42000, 55000}},
         4096,
         true},
        {"a corner beyond the int range",
         {{-3e12f, -2e12f}, {3e12f, -2e12f}, {3e12f, 2e12f}, {-3e12f, 2e12f}},
         64,
         true},
    };
    std::string error;
    std::unique_ptr<RenderDevice> device = CreateSoftwareDevice(1080, 1920, &error);
    ASSERT_TRUE(device) << error;
    test::TempFolder folder;
    for (const Quad& q : quads) {
        SCOPED_TRACE(q.name);
        TextureId texture = device->CreateStreamingTexture(q.textureSide, q.textureSide);
        ASSERT_NE(texture, kNoTexture);
        std::vector<uint8_t> rgba(static_cast<size_t>(q.textureSide) * q.textureSide * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 0xff;
            rgba[i + 1] = 0x80;
            rgba[i + 2] = 0x40;
            rgba[i + 3] = 0xff;
        }
        device->UpdateTexture(texture, rgba.data(), q.textureSide * 4);
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        RenderVertex v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = {{q.corners[k].x, q.corners[k].y}, Color::White(), uv[k]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device->BeginFrame({0, 0, 0, 1});
        device->DrawTriangles(texture, v, 4, indices, 6);
        device->EndFrame();
        const std::string png = folder.Path("frame.png");
        ASSERT_TRUE(device->SavePng(png, &error)) << error;
        device->DestroyTexture(texture);

        SDL_Surface* loaded = IMG_Load(png.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        int drawn = 0, stray = 0;
        for (int y = 0; y < frame->h; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
            for (int x = 0; x < frame->w; ++x) {
                const uint8_t* p = row + 4 * x;
                const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
                const bool colour = p[0] == 0xff && p[1] == 0x80 && p[2] == 0x40;
                drawn += colour;
                stray += !black && !colour;
            }
        }
        const int all = frame->w * frame->h;
        SDL_FreeSurface(frame);
        EXPECT_EQ(stray, 0) << "pixels of colours the texture does not have";
        if (q.coversTarget)
            EXPECT_EQ(drawn, all);
        else
            EXPECT_GT(drawn, all / 10);
    }
}

}  // namespace
}  // namespace salon::sdl

// In a window, an image uploaded in parts and bigger than a part is held as bands of rows: every
// way the game draws with an image (sprites upright, turned, squeezed, mirrored, tinted, magnified
// so that filtering shows across the seams, outlines' fans, particles' overlapping quads, plain
// triangle lists, opaque draws) shows the picture the same image held whole does, but for a
// rounding step in rare pixels; a convex draw goes to the renderer once per band it touches; and
// an opaque image held as bands still sets every pixel it is said to cover.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlWindowDevice.h"
#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempFiles.h"
#include "tests/support/WindowTests.h"

namespace salon {
namespace {

using test::PngPixels;
using test::Rgb;

constexpr int kWidth = 160, kHeight = 120;
constexpr int kImageWidth = 96, kImageHeight = 84;
// Nine rows a part: bands of two parts, fourteen rows of their own and one beyond each edge.
constexpr int64_t kPart = int64_t{kImageWidth} * 4 * 9;
constexpr int kBands = 6, kBandRows = 14;

class SdlBandCutTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        std::string error;
        window = test::OpenWindow(kWidth, kHeight, &error);
        ASSERT_NE(window, nullptr) << error;
        if (!window->DrawsByBatches()) GTEST_SKIP() << "SDL's software renderer keeps images whole";
        // Every frame drawn whole, so that its draw calls can be counted.
        window->SetFrameCache(false);
    }
    void TearDown() override { window.reset(); }

    // Rows of their own colours with sharp steps inside them and some see-through texels, so
    // that a texel taken from the wrong row, or filtered with the wrong neighbour, shows.
    std::string WriteImage(const std::string& name, bool opaque) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImageWidth, kImageHeight, 32,
                                                            SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x) {
                auto* p = static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                const bool block = (x / 6 + y / 5) % 2 == 0;
                p[0] = static_cast<uint8_t>(y * 3);
                p[1] = static_cast<uint8_t>(block ? 230 : 20 + x);
                p[2] = static_cast<uint8_t>((y * 53 + x * 7) % 256);
                p[3] = opaque || y % 4 != 1 ? 255 : 96;
            }
        const std::string path = _dir.Path(name);
        EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        return path;
    }
    // The image decoded in the background and made a texture part by part.
    TextureId InParts(const std::string& path) {
        EXPECT_TRUE(window->PrefetchImage(path, 0));
        for (int i = 0; i < 5000 && !window->ImageReady(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        int parts = 0;
        while (!window->UploadImagePart(path, kPart, {}) && parts < 1000) ++parts;
        return window->LoadImage(path, 0, 0, nullptr);
    }
    PngPixels Frame(const std::function<void()>& draw) {
        window->KeepNextFrame();
        window->BeginFrame({0.25f, 0.5f, 0.75f, 1});
        draw();
        window->EndFrame();
        return test::ReadBackFrame(*window, _dir.Path("frame.png"));
    }

    std::unique_ptr<SdlWindowDevice> window;
    test::TempFolder _dir;
};

// A quad: its corners on screen and the image's texture coordinates at each.
struct Quad {
    Vector2 corner[4];
    Vector2 uv[4];
};

Quad Placed(Vector2 middle, Vector2 size, float degrees, Vector2 uv0, Vector2 uv1) {
    const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    const Vector2 half[4] = {{-size.x / 2, -size.y / 2},
                             {size.x / 2, -size.y / 2},
                             {size.x / 2, size.y / 2},
                             {-size.x / 2, size.y / 2}};
    Quad q;
    for (int i = 0; i < 4; ++i)
        q.corner[i] = {middle.x + half[i].x * c - half[i].y * s,
                       middle.y + half[i].x * s + half[i].y * c};
    q.uv[0] = uv0;
    q.uv[1] = {uv1.x, uv0.y};
    q.uv[2] = uv1;
    q.uv[3] = {uv0.x, uv1.y};
    return q;
}

void DrawQuads(RenderDevice& device, TextureId texture, const std::vector<Quad>& quads,
               const std::vector<Color>& colors, bool opaque = false) {
    std::vector<RenderVertex> v;
    std::vector<int> idx;
    for (size_t k = 0; k < quads.size(); ++k) {
        const int base = static_cast<int>(v.size());
        for (int i = 0; i < 4; ++i) v.push_back({quads[k].corner[i], colors[k], quads[k].uv[i]});
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
    if (opaque)
        device.DrawOpaqueTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(),
                                   static_cast<int>(idx.size()));
    else
        device.DrawTriangles(texture, v.data(), static_cast<int>(v.size()), idx.data(),
                             static_cast<int>(idx.size()));
}

// An outline's fan: a convex octagon inside the quad, each corner placed and textured as the
// quad maps its point.
void DrawOctagon(RenderDevice& device, TextureId texture, const Quad& q, Color color) {
    const Vector2 points[8] = {{0.3f, 0.02f}, {0.75f, 0.05f}, {0.97f, 0.35f}, {0.95f, 0.8f},
                               {0.6f, 0.98f}, {0.2f, 0.93f},  {0.03f, 0.6f},  {0.05f, 0.2f}};
    RenderVertex v[8];
    for (int i = 0; i < 8; ++i) {
        const Vector2 p = points[i];
        const Vector2 across = q.corner[1] - q.corner[0], down = q.corner[3] - q.corner[0];
        const Vector2 uvAcross = q.uv[1] - q.uv[0], uvDown = q.uv[3] - q.uv[0];
        v[i] = {q.corner[0] + across * p.x + down * p.y, color,
                q.uv[0] + uvAcross * p.x + uvDown * p.y};
    }
    int idx[18];
    for (int i = 0; i < 6; ++i) idx[3 * i] = 0, idx[3 * i + 1] = i + 1, idx[3 * i + 2] = i + 2;
    device.DrawTriangles(texture, v, 8, idx, 18);
}

TEST_F(SdlBandCutTest, AnImageHeldAsBandsDrawsThePictureOfTheImageHeldWhole) {
    const TextureId whole = window->LoadImage(WriteImage("whole.png", false), 0, 0, nullptr);
    const TextureId banded = InParts(WriteImage("banded.png", false));
    ASSERT_NE(whole, kNoTexture);
    ASSERT_NE(banded, kNoTexture);
    const float seam = static_cast<float>(kBandRows * 2) / kImageHeight;  // between bands 1 and 2
    const Color white = Color::White(), tint{1, 0.7f, 0.4f, 0.6f};
    struct Case {
        const char* name;
        std::function<void(TextureId)> draw;
        int callsWhole, callsBanded;  // draw calls, where they are known (0: not checked)
    } cases[] = {
        {"upright, stretched over every seam",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {140, 110}, 0, {0, 0}, {1, 1})}, {white});
         },
         1, kBands},
        {"turned and squeezed",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {130, 60}, 33, {0, 0}, {1, 1})}, {white});
         },
         1, kBands},
        {"mirrored and tinted",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {120, 100}, -8, {1, 0.1f}, {0, 0.9f})},
                       {tint});
         },
         0, 0},
        {"upside down and magnified, so that filtering shows across the seams",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {150, 114}, 3, {0.2f, 0.6f}, {0.5f, 0.3f})},
                       {white});
         },
         0, 0},
        {"an outline's fan, turned",
         [&](TextureId t) {
             DrawOctagon(*window, t, Placed({80, 60}, {110, 100}, 21, {0, 0}, {1, 1}), tint);
         },
         1, kBands},
        {"a part whose edges lie on seams",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {100, 90}, 0, {0.1f, seam}, {0.9f, seam * 2})},
                       {white});
         },
         1, 2},
        {"overlapping quads in one draw, see-through, kept in their order",
         [&](TextureId t) {
             DrawQuads(*window, t,
                       {Placed({60, 50}, {80, 70}, 10, {0, 0.05f}, {0.7f, 0.8f}),
                        Placed({90, 60}, {90, 80}, -25, {0.2f, 0.1f}, {1, 0.95f}),
                        Placed({75, 75}, {70, 60}, 50, {0.3f, 0}, {0.8f, 0.6f})},
                       {{1, 0.5f, 0.5f, 0.7f}, {0.5f, 1, 0.5f, 0.6f}, {0.5f, 0.5f, 1, 0.8f}});
         },
         0, 0},
        // Corners off the pixel grid, as a transformed sprite's are (a slanted edge through pixel
        // centres would leave each of them to the side the snapped cut point favours).
        {"a plain triangle list",
         [&](TextureId t) {
             const RenderVertex v[6] = {
                 {{10.3f, 10.6f}, white, {0, 0}},     {{100.2f, 20.7f}, white, {0.8f, 0.1f}},
                 {{30.4f, 110.1f}, white, {0.1f, 1}}, {{150.6f, 5.2f}, tint, {1, 0.05f}},
                 {{155.1f, 115.3f}, tint, {0.9f, 1}}, {{95.7f, 70.4f}, tint, {0.4f, 0.55f}}};
             window->DrawTriangles(t, v, 6, nullptr, 0);
         },
         0, 0},
        {"opaque, turned",
         [&](TextureId t) {
             DrawQuads(*window, t, {Placed({80, 60}, {120, 90}, -14, {0, 0}, {1, 1})}, {white},
                       /*opaque=*/true);
         },
         1, kBands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PngPixels expected = Frame([&] { c.draw(whole); });
        const int callsWhole = window->LastFrameGeometryCalls();
        const PngPixels drawn = Frame([&] { c.draw(banded); });
        const int callsBanded = window->LastFrameGeometryCalls();
        if (c.callsWhole > 0) {
            EXPECT_EQ(callsWhole, c.callsWhole);
            EXPECT_EQ(callsBanded, c.callsBanded);
        }
        ASSERT_EQ(drawn.rgba.size(), expected.rgba.size());
        const test::PictureDifference d = test::Compare(drawn, expected, {64, 128, 191}, 2);
        EXPECT_GT(d.painted, 2000) << "the picture is on the screen";
        // Interpolated across other triangles, a filtered texel can round a step apart (two
        // where neighbouring texels differ a lot). Where a seam crosses a slanted outer edge, the
        // rasteriser snaps the cut point to its grid, a hair off the edge, which may give an edge
        // pixel whose centre lies that close to the other side: a few such pixels in a draw.
        // A texel from the wrong row, or filtered with the wrong neighbour, shows in dozens.
        EXPECT_LE(d.beyond, 4);
        EXPECT_LE(d.differing - d.beyond, d.painted / 200) << "of " << d.painted << " painted";
    }
}

TEST_F(SdlBandCutTest, AnOpaqueImageHeldAsBandsSetsEveryPixelItIsSaidToCover) {
    const TextureId banded = InParts(WriteImage("opaque.png", true));
    ASSERT_NE(banded, kNoTexture);
    const int rx = 12, ry = 9, rw = 136, rh = 102;
    int covering = 0;
    for (float turn : {0.0f, 0.15f, -0.3f})
        for (float out : {0.0f, 0.25f, 0.5f, 1.0f})
            for (float shift : {0.0f, 0.37f}) {
                const Quad q = Placed({80 + shift, 60 - shift}, {rw + 2 * out, rh + 2 * out}, turn,
                                      {0, 0}, {1, 1});
                if (!window->QuadCovers(banded, q.corner, rx, ry, rw, rh)) continue;
                ++covering;
                // Magenta wherever nothing is drawn.
                window->KeepNextFrame();
                window->BeginFrame({1, 0, 1, 1});
                window->SetClip(rx, ry, rw, rh);
                DrawQuads(*window, banded, {q}, {Color::White()}, /*opaque=*/true);
                window->SetClip(0, 0, 0, 0);
                window->EndFrame();
                const PngPixels image = test::ReadBackFrame(*window, _dir.Path("cover.png"));
                int missed = 0;
                for (int y = ry; y < ry + rh; ++y)
                    for (int x = rx; x < rx + rw; ++x) missed += image.At(x, y) == Rgb{255, 0, 255};
                EXPECT_EQ(missed, 0)
                    << "turned " << turn << ", out by " << out << ", shifted " << shift;
            }
    EXPECT_GE(covering, 8);
}

}  // namespace
}  // namespace salon

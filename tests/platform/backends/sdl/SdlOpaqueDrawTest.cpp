// Opaque drawing on both devices: a quad the device says covers a rectangle draws every pixel of
// it, for quads whose edges fall on, just inside or just outside pixel edges and centres, upright
// (which SDL's software renderer copies as a blit) or turned a little (which it rasterises); and
// in a window, a draw asked for as opaque is written without blending, in batches and in the
// frame cache's redrawn areas, while the same texture's other draws still blend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlWindowDevice.h"
#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/WindowTests.h"

namespace salon {
namespace {

namespace fs = std::filesystem;
using test::PngPixels;
using test::Rgb;

constexpr int kWidth = 64, kHeight = 48;

class SdlOpaqueDrawTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() / ("salon_opaque_" + std::to_string(getpid()) + "_" +
                                            std::to_string(std::hash<std::string>{}(info->name())));
        fs::create_directories(_dir);
        std::string error;
        if (GetParam()) {
            window = test::OpenWindow(kWidth, kHeight, &error).release();
            device.reset(window);
        } else {
            device = CreateSoftwareDevice(kWidth, kHeight, &error);
        }
        ASSERT_NE(device, nullptr) << error;
    }
    void TearDown() override {
        device.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    // A texture of one colour, `alpha` everywhere.
    TextureId Solid(Rgb c, int alpha, int side = 64) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4));
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = static_cast<uint8_t>(c.r);
            rgba[i + 1] = static_cast<uint8_t>(c.g);
            rgba[i + 2] = static_cast<uint8_t>(c.b);
            rgba[i + 3] = static_cast<uint8_t>(alpha);
        }
        const TextureId id = device->CreateStreamingTexture(side, side);
        device->UpdateTexture(id, rgba.data(), side * 4);
        return id;
    }
    // A quad over the rectangle's corners, turned by `turn` radians about its middle.
    static void Quad(float x0, float y0, float x1, float y1, float turn, Vector2* q) {
        const Vector2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
        const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const float c = std::cos(turn), s = std::sin(turn);
        for (int i = 0; i < 4; ++i) {
            const Vector2 d = corners[i] - mid;
            q[i] = {mid.x + d.x * c - d.y * s, mid.y + d.x * s + d.y * c};
        }
    }
    void Draw(TextureId texture, const Vector2* q, bool opaque) {
        const RenderVertex v[4] = {{q[0], Color::White(), {0, 0}},
                                   {q[1], Color::White(), {1, 0}},
                                   {q[2], Color::White(), {1, 1}},
                                   {q[3], Color::White(), {0, 1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        if (opaque)
            device->DrawOpaqueTriangles(texture, v, 4, idx, 6);
        else
            device->DrawTriangles(texture, v, 4, idx, 6);
    }
    PngPixels ReadBack() { return test::ReadBackFrame(*device, (_dir / "frame.png").string()); }

    std::unique_ptr<RenderDevice> device;
    SdlWindowDevice* window = nullptr;  // the device, when it is a window

private:
    fs::path _dir;
};

TEST_P(SdlOpaqueDrawTest, AQuadSaidToCoverARectangleDrawsEveryPixelOfIt) {
    const TextureId white = Solid({255, 255, 255}, 255);
    ASSERT_NE(white, kNoTexture);
    // The rectangle a camera clips to, and how far each quad edge lies outside it (negative:
    // inside): on its edge, off by a hair, past the pixel centres, a pixel or more out.
    const int rx = 8, ry = 6, rw = 48, rh = 36;
    const float offsets[] = {-0.6f, -0.5f, -0.25f, -1.0f / 32, 0,   1.0f / 32,
                             0.25f, 0.5f,  0.75f,  1.0f,       1.5f};
    const float turns[] = {0, 0.002f, -0.004f};
    int covering = 0;
    for (float turn : turns)
        for (float left : offsets)
            for (float right : offsets)
                for (float top : {0.0f, 0.5f, -0.25f, 1.0f})
                    for (float bottom : {0.0f, 0.25f, -0.5f}) {
                        Vector2 q[4];
                        Quad(rx - left, ry - top, rx + rw + right, ry + rh + bottom, turn, q);
                        if (!device->QuadCovers(white, q, rx, ry, rw, rh)) continue;
                        ++covering;
                        device->KeepNextFrame();
                        device->BeginFrame({1, 0, 1, 1});
                        device->SetClip(rx, ry, rw, rh);
                        Draw(white, q, true);
                        device->SetClip(0, 0, 0, 0);
                        device->EndFrame();
                        const PngPixels image = ReadBack();
                        int missed = 0;
                        for (int y = ry; y < ry + rh; ++y)
                            for (int x = rx; x < rx + rw; ++x)
                                missed += image.At(x, y) != Rgb{255, 255, 255};
                        EXPECT_EQ(missed, 0) << "turned " << turn << ", edges out by " << left
                                             << " " << top << " " << right << " " << bottom;
                    }
    EXPECT_GT(covering, 0);
    // What the game's backdrops do: edges exactly on the screen's, upright.
    Vector2 exact[4];
    Quad(rx, ry, rx + rw, ry + rh, 0, exact);
    EXPECT_TRUE(device->QuadCovers(white, exact, rx, ry, rw, rh));
    struct Short {
        const char* name;
        float x0, y0, x1, y1, turn;
    } shorts[] = {
        {"a pixel short on the right", rx, ry, rx + rw - 1.0f, ry + rh, 0},
        {"half a pixel short at the top", rx, ry + 0.5f, rx + rw, ry + rh, 0},
        {"turned so that its corners cut the rectangle's", rx, ry, rx + rw, ry + rh, 0.05f},
        {"flat", rx, ry, rx + rw, ry, 0},
    };
    for (const Short& s : shorts) {
        Vector2 q[4];
        Quad(s.x0, s.y0, s.x1, s.y1, s.turn, q);
        EXPECT_FALSE(device->QuadCovers(white, q, rx, ry, rw, rh)) << s.name;
    }
    Vector2 mirrored[4] = {exact[1], exact[0], exact[3], exact[2]};
    EXPECT_TRUE(device->QuadCovers(white, mirrored, rx, ry, rw, rh)) << "corners the other way";
    Vector2 broken[4] = {exact[0], exact[1], {NAN, exact[2].y}, exact[3]};
    EXPECT_FALSE(device->QuadCovers(white, broken, rx, ry, rw, rh)) << "a corner not a number";
}

TEST_P(SdlOpaqueDrawTest, InAWindowAnOpaqueDrawIsWrittenWithoutBlending) {
    if (!window || !window->DrawsByBatches())
        GTEST_SKIP() << "blending is kept on SDL's software renderer";
    // Half-transparent red: drawn as opaque it shows unblended, which no game sprite would show
    // (they are opaque wherever drawn so), but which proves how it was written.
    const TextureId red = Solid({255, 0, 0}, 128);
    const Rgb raw{255, 0, 0};
    // Over the clear colour (0, 0, 255), half and half.
    const Rgb blended{128, 0, 127};
    struct Case {
        const char* name;
        bool opaqueDraws;
        Rgb left, middle, right;
    } cases[] = {{"opaque draws on", true, raw, blended, raw},
                 {"opaque draws turned off", false, blended, blended, blended}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->SetOpaqueDraws(c.opaqueDraws);
        // Several frames, a small part changing in each, so that the later ones are redrawn
        // from the frame cache only where they changed, the three quads included.
        for (int frame = 0; frame < 6; ++frame) {
            device->KeepNextFrame();
            device->BeginFrame({0, 0, 1, 1});
            Vector2 q[4];
            Quad(4, 10, 20, 30, 0, q);
            Draw(red, q, true);
            Quad(24, 10, 40, 30, 0, q);
            Draw(red, q, false);
            Quad(44, 10, 60, 30, 0, q);
            Draw(red, q, true);
            const float y = static_cast<float>(frame % 2);
            Quad(2, 2 + y, 62, 12 + y, 0, q);  // the part that changes, over the top of all three
            Draw(kNoTexture, q, false);
            device->EndFrame();
            const PngPixels image = ReadBack();
            SCOPED_TRACE("frame " + std::to_string(frame));
            auto near = [](Rgb a, Rgb b) {
                return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 &&
                       std::abs(a.b - b.b) <= 1;
            };
            // Row 13 is in the redrawn area, row 24 below it.
            for (int y : {13, 24}) {
                EXPECT_PRED2(near, image.At(12, y), c.left) << y;
                EXPECT_PRED2(near, image.At(32, y), c.middle) << y;
                EXPECT_PRED2(near, image.At(52, y), c.right) << y;
            }
        }
        EXPECT_EQ(window->FrameCache().LastDrawn(), SdlFrameCache::Drawn::changes)
            << "the last frames were redrawn where they changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SdlOpaqueDrawTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Window" : "Software"; });

}  // namespace
}  // namespace salon

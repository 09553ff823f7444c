// The window device (SDL's offscreen video driver in the tests): draws that share a texture go
// to the renderer as one batch, in the order asked for, and a frame drawn by batches is the same
// to the pixel as one drawn draw by draw; frames go straight to the window and are read back
// only when a screenshot asks for them, without the bars of a letterboxed window.
#include "platform/backends/sdl/SdlWindowDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/WindowTests.h"

namespace salon {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

using test::PngPixels;
using test::Rgb;
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kWhite{255, 255, 255}, kTeal{0, 128, 128};

// One step of a frame: a quad from the left or right half of texture A or B (or plain white),
// or a clip change.
struct Step {
    enum Kind { QuadA, QuadB, Plain, Clip, Unclip, BadIndex } kind;
    int half = 0;                          // 0: left half of the texture, 1: right half
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad, or the clip rectangle
    bool listed = false;                   // six vertices without indices instead of four with
};

class SdlWindowDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("salon_window_" + std::to_string(getpid()) + "_" + info->name());
        fs::create_directories(_dir);
    }
    void TearDown() override {
        device.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    void Open(int width, int height) {
        std::string error;
        device = test::OpenWindow(width, height, &error);
        ASSERT_NE(device, nullptr) << error;
    }
    // A texture whose left half is `left` and right half `right`, as an atlas page holds two
    // sprites side by side.
    TextureId TwoHalves(Rgb left, Rgb right) {
        const int w = 8, h = 4;
        std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgb c = x < w / 2 ? left : right;
                uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
                p[0] = static_cast<uint8_t>(c.r);
                p[1] = static_cast<uint8_t>(c.g);
                p[2] = static_cast<uint8_t>(c.b);
                p[3] = 255;
            }
        TextureId id = device->CreateStreamingTexture(w, h);
        device->UpdateTexture(id, rgba.data(), w * 4);
        return id;
    }

    void Draw(const std::vector<Step>& steps, TextureId a, TextureId b) {
        device->KeepNextFrame();
        device->BeginFrame({0, 0.5f, 0.5f, 1});
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Clip:
                    device->SetClip(static_cast<int>(s.x0), static_cast<int>(s.y0),
                                    static_cast<int>(s.x1 - s.x0), static_cast<int>(s.y1 - s.y0));
                    continue;
                case Step::Unclip:
                    device->SetClip(0, 0, 0, 0);
                    continue;
                default:
                    break;
            }
            // Texels inside the half only, so that filtering never reaches the other half.
            const float u0 = s.half == 0 ? 0.1f : 0.6f, u1 = u0 + 0.3f;
            const RenderVertex corners[4] = {{{s.x0, s.y0}, Color::White(), {u0, 0.2f}},
                                             {{s.x1, s.y0}, Color::White(), {u1, 0.2f}},
                                             {{s.x1, s.y1}, Color::White(), {u1, 0.8f}},
                                             {{s.x0, s.y1}, Color::White(), {u0, 0.8f}}};
            const TextureId texture =
                s.kind == Step::QuadA ? a : (s.kind == Step::QuadB ? b : kNoTexture);
            if (s.listed) {
                const RenderVertex list[6] = {corners[0], corners[1], corners[2],
                                              corners[0], corners[2], corners[3]};
                device->DrawTriangles(texture, list, 6, nullptr, 0);
            } else {
                const int indices[6] = {0, 1, 2, 0, 2, s.kind == Step::BadIndex ? 4 : 3};
                device->DrawTriangles(s.kind == Step::BadIndex ? a : texture, corners, 4, indices,
                                      6);
            }
        }
        device->EndFrame();
    }

    PngPixels ReadBack() { return test::ReadBackFrame(*device, (_dir / "frame.png").string()); }
    std::string PathOf(const char* name) const { return (_dir / name).string(); }

    std::unique_ptr<SdlWindowDevice> device;

private:
    fs::path _dir;
};

TEST_F(SdlWindowDeviceTest, DrawsSharingATextureGoAsOneBatchInTheOrderAsked) {
    ASSERT_NO_FATAL_FAILURE(Open(kWidth, kHeight));
    if (!device->DrawsByBatches())
        GTEST_SKIP() << "no accelerated renderer: SDL's software renderer takes draws one by one";
    // Counts the calls of frames drawn straight to the window, never from the kept frame.
    device->SetFrameCache(false);
    const TextureId a = TwoHalves(kRed, kGreen), b = TwoHalves(kBlue, kYellow);
    ASSERT_NE(a, kNoTexture);
    ASSERT_NE(b, kNoTexture);
    // Every case draws over the middle (20..44, 12..36); the probe is a pixel in it.
    const Step redA{Step::QuadA, 0, 20, 12, 44, 36}, greenA{Step::QuadA, 1, 16, 8, 40, 32},
        blueB{Step::QuadB, 0, 24, 16, 48, 40}, yellowB{Step::QuadB, 1, 20, 12, 44, 36},
        white{Step::Plain, 0, 22, 14, 42, 34};
    Step greenListed = greenA;
    greenListed.listed = true;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int calls;
        int probeX, probeY;
        Rgb probe;
    } cases[] = {
        {"both sprites of one page", {redA, greenA, redA}, 1, 30, 20, kRed},
        {"pages interleaved", {redA, blueB, greenA}, 3, 30, 20, kGreen},
        {"one page around another", {blueB, redA, greenA, yellowB}, 3, 30, 20, kYellow},
        {"plain colour between two of one page", {redA, white, greenA}, 3, 30, 20, kGreen},
        {"plain colour last", {redA, greenA, white}, 2, 30, 20, kWhite},
        {"indexed and listed on one page", {redA, greenListed}, 1, 30, 20, kGreen},
        {"a clip between two of one page",
         {redA, {Step::Clip, 0, 0, 0, 30, 48}, greenA, {Step::Unclip}},
         2,
         35,
         20,
         kRed},
        {"a clip around one page then another",
         {{Step::Clip, 0, 0, 0, 30, 48}, redA, blueB, {Step::Unclip}, greenA},
         3,
         26,
         38,
         kBlue},
        {"a draw with a bad index between two of one page",
         {redA, {Step::BadIndex, 0, 0, 0, 64, 48}, greenA},
         1,
         2,
         2,
         kTeal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->SetBatching(true);
        Draw(c.steps, a, b);
        EXPECT_EQ(device->LastFrameGeometryCalls(), c.calls);
        const PngPixels batched = ReadBack();
        device->SetBatching(false);
        Draw(c.steps, a, b);
        const PngPixels single = ReadBack();
        ASSERT_EQ(batched.width, kWidth);
        ASSERT_EQ(batched.height, kHeight);
        EXPECT_EQ(batched.At(c.probeX, c.probeY), c.probe);
        EXPECT_EQ(batched.At(c.probeX, c.probeY), single.At(c.probeX, c.probeY));
        int differing = 0;
        for (size_t i = 0; i < batched.rgba.size(); ++i)
            differing += batched.rgba[i] != single.rgba[i];
        EXPECT_EQ(differing, 0) << "the frame drawn by batches differs from the one drawn draw "
                                   "by draw";
    }
}

TEST_F(SdlWindowDeviceTest, AScreenshotNeedsTheFrameToHaveBeenKept) {
    ASSERT_NO_FATAL_FAILURE(Open(kWidth, kHeight));
    struct Case {
        const char* name;
        std::vector<bool> kept;  // one entry a frame: asked to be kept
        bool saves;
    } cases[] = {
        {"the last frame kept", {false, true}, true},
        {"a kept frame, then one not kept", {true, false}, false},
        {"no frame kept", {false}, false},
        {"kept twice in a row", {true, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool keep : c.kept) {
            if (keep) device->KeepNextFrame();
            device->BeginFrame({1, 0, 0, 1});
            device->EndFrame();
        }
        std::string error;
        EXPECT_EQ(device->SavePng(PathOf("shot.png"), &error), c.saves) << error;
        if (!c.saves) {
            EXPECT_NE(error.find("KeepNextFrame"), std::string::npos) << error;
        }
    }
}

TEST_F(SdlWindowDeviceTest, ALetterboxedWindowKeepsTheGamesAreaWithoutTheBars) {
    // A square window shows the game at 4:3 with bars above and below; the larger one is read
    // back in several bands of rows.
    for (const int side : {kWidth, 400}) {
        SCOPED_TRACE(side);
        ASSERT_NO_FATAL_FAILURE(Open(side, side));
        const int w = side, h = side * 3 / 4;
        ASSERT_EQ(device->Width(), w);
        ASSERT_EQ(device->Height(), h);
        const TextureId a = TwoHalves(kRed, kGreen);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        Draw({{Step::QuadA, 0, 0, 0, 8, 8},
              {Step::QuadA, 1, fw - 8, fh - 8, fw, fh},
              {Step::Plain, 0, 0, fh / 2 - 4, 8, fh / 2 + 4}},
             a, a);
        const PngPixels image = ReadBack();
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        EXPECT_EQ(image.At(2, 2), kRed) << "the game's top-left corner";
        EXPECT_EQ(image.At(w - 3, h - 3), kGreen) << "the game's bottom-right corner";
        EXPECT_EQ(image.At(2, h / 2), kWhite) << "its middle row";
        EXPECT_EQ(image.At(w / 2, h / 2), kTeal) << "the clear colour";
        EXPECT_EQ(image.At(w / 2, h - 3), kTeal);
    }
}

TEST(SdlWindowDeviceGameSize, WindowsNarrowerThanFourByThreeAreLetterboxed) {
    struct Case {
        int windowW, windowH, gameW, gameH;
    };
    for (Case c :
         {Case{1920, 1080, 1920, 1080}, Case{1280, 720, 1280, 720}, Case{2400, 600, 2400, 600},
          Case{960, 720, 960, 720}, Case{2048, 1536, 2048, 1536}, Case{1000, 1000, 1000, 750},
          Case{720, 1280, 720, 540}, Case{1, 100, 1, 1}}) {
        int w = 0, h = 0;
        SdlWindowDevice::GameSize(c.windowW, c.windowH, &w, &h);
        EXPECT_EQ(w, c.gameW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(h, c.gameH) << c.windowW << "x" << c.windowH;
    }
}

}  // namespace
}  // namespace salon

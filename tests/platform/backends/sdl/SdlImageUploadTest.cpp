// An image decoded in the background and made a texture a part at a time, as an atlas page is:
// it draws as the same image made whole, no part copies more than it may, in a window an image
// bigger than a part is made as bands of rows one band a part, and an upload finished early,
// dropped for a preview or left unfinished when the device goes is safe, bands take a part each
// where the seams given allow it, and a background
// decoding dropped leaves nothing behind. On the software device and in a window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempFiles.h"
#include "tests/support/WindowTests.h"

namespace salon {
namespace {

constexpr int kWidth = 64, kHeight = 48;
// The image: every row its own colour, some rows half transparent, so that a row missing, out of
// place or blended wrongly shows.
constexpr int kImageWidth = 48, kImageHeight = 40;
constexpr int64_t kRowBytes = kImageWidth * 4;

class SdlImageUploadTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (InWindow() && !test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        Open();
    }
    bool InWindow() const { return GetParam(); }
    void Open() {
        std::string error;
        device = InWindow()
                     ? std::unique_ptr<RenderDevice>(test::OpenWindow(kWidth, kHeight, &error))
                     : CreateSoftwareDevice(kWidth, kHeight, &error);
        ASSERT_NE(device, nullptr) << error;
    }
    std::string WriteStripes(const std::string& name) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImageWidth, kImageHeight, 32,
                                                            SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x) {
                auto* p = static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                p[0] = static_cast<uint8_t>(y * 6);
                p[1] = static_cast<uint8_t>(255 - y * 6);
                p[2] = static_cast<uint8_t>((y * 37 + x) % 256);
                p[3] = y % 5 == 0 ? 128 : 255;
            }
        const std::string path = _dir.Path(name);
        EXPECT_EQ(IMG_SavePNG(image, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        return path;
    }
    // Starts the background decoding of `path` and waits for it.
    void Decode(const std::string& path) {
        ASSERT_TRUE(device->PrefetchImage(path, 0));
        for (int i = 0; i < 5000 && !device->ImageReady(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(device->ImageReady(path));
    }
    // A frame with `texture` stretched over the screen (filtered, so neighbouring rows mix).
    test::PngPixels Frame(TextureId texture) {
        device->KeepNextFrame();
        device->BeginFrame({0.2f, 0.3f, 0.4f, 1});
        const Vector2 corners[4] = {{2, 1}, {62, 1}, {62, 47}, {2, 47}};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        RenderVertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], {1, 1, 1, 1}, uvs[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device->DrawTriangles(texture, vertices, 4, indices, 6);
        device->EndFrame();
        test::PngPixels pixels;
        std::string error;
        EXPECT_TRUE(device->SavePng(_dir.Path("frame.png"), &error)) << error;
        EXPECT_TRUE(pixels.Read(_dir.Path("frame.png"), &error)) << error;
        return pixels;
    }

    std::unique_ptr<RenderDevice> device;
    test::TempFolder _dir;
};

// What happens after the first parts of the upload.
enum class Then { allParts, loadedAtOnce, droppedForAPreview, deviceGoes };

TEST_P(SdlImageUploadTest, APartlyUploadedImageIsSafeAndDrawsAsOneUploadedWhole) {
    struct Case {
        const char* what;
        Then then;
    } cases[] = {{"every part in turn", Then::allParts},
                 {"the rest at once when loaded halfway", Then::loadedAtOnce},
                 {"dropped halfway for a preview, then loaded", Then::droppedForAPreview},
                 {"the device destroyed halfway", Then::deviceGoes}};
    const int64_t slice = 7 * kRowBytes + kRowBytes / 2;  // seven whole rows fit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!device) Open();
        const TextureId whole = device->LoadImage(WriteStripes("whole.png"), 0, 0, nullptr);
        ASSERT_NE(whole, kNoTexture);
        const std::vector<uint8_t> expected = Frame(whole).rgba;
        const std::string path = WriteStripes("page.png");
        Decode(path);

        int64_t uploaded = device->ImageBytesUploaded();
        EXPECT_FALSE(device->UploadImagePart(path, slice, {})) << "the texture is made first";
        EXPECT_EQ(device->ImageBytesUploaded(), uploaded) << "on a call of its own";
        const int parts = c.then == Then::allParts ? 2 * kImageHeight : 2;
        bool complete = false;
        // A part that copies nothing makes the next band; it follows one that copied.
        int bandsMade = 1;
        bool lastMadeABand = true;
        for (int i = 0; i < parts && !complete; ++i) {
            complete = device->UploadImagePart(path, slice, {});
            const int64_t copied = device->ImageBytesUploaded() - uploaded;
            uploaded += copied;
            if (copied == 0) {
                EXPECT_FALSE(lastMadeABand) << "a band's rows are copied before the next is made";
                lastMadeABand = true;
                ++bandsMade;
                continue;
            }
            lastMadeABand = false;
            EXPECT_GE(copied, kRowBytes) << "a row at least, part " << i;
            EXPECT_LE(copied, slice) << "within the slice, part " << i;
        }
        EXPECT_EQ(complete, c.then == Then::allParts);
        if (c.then == Then::allParts) {
            // Seven rows fit a part: in a window, bands of two parts' rows, ten of their own and
            // one beyond each edge.
            EXPECT_EQ(bandsMade, InWindow() ? kImageHeight / 10 : 1);
        }
        switch (c.then) {
            case Then::allParts:
            case Then::loadedAtOnce:
                break;
            case Then::droppedForAPreview:
                EXPECT_EQ(device->TakePreview(path), kNoTexture) << "none was asked for";
                EXPECT_FALSE(device->ImageReady(path)) << "the decoded image went with it";
                break;
            case Then::deviceGoes:
                // The half-made texture and the pixels go with the device (the sanitizer build
                // finds a leak or a texture freed after its renderer).
                EXPECT_TRUE(device->ImageReady(path));
                device.reset();
                continue;
        }
        const TextureId texture = device->LoadImage(path, 0, 0, nullptr);
        ASSERT_NE(texture, kNoTexture);
        EXPECT_TRUE(device->UploadImagePart(path, slice, {})) << "nothing left to do in parts";
        EXPECT_EQ(device->TextureSize(texture), Vector2(kImageWidth, kImageHeight));
        EXPECT_EQ(Frame(texture).rgba, expected);
        device.reset();
    }
}

// In a window, an image is made as bands of one part each where the seams given allow it, each
// ending at a seam (nothing drawn from the image crosses one there); else as bands of two parts,
// evenly tall. The software device keeps it whole. Drawn, every plan shows the same picture.
TEST_P(SdlImageUploadTest, InAWindowBandsTakeAPartEachWhereTheSeamsAllow) {
    const TextureId whole = device->LoadImage(WriteStripes("whole.png"), 0, 0, nullptr);
    ASSERT_NE(whole, kNoTexture);
    const std::vector<uint8_t> expected = Frame(whole).rgba;
    const int64_t slice = 7 * kRowBytes + kRowBytes / 2;  // seven whole rows fit
    struct Case {
        const char* what;
        std::vector<int> seams;
        std::vector<int> bandRows;  // each band's rows, its extra ones beyond its edges included
    } cases[] = {
        {"every five rows: a part each", {5, 10, 15, 20, 25, 30, 35}, {6, 7, 7, 7, 7, 7, 7, 6}},
        {"the farthest seam a part reaches",
         {3, 4, 6, 9, 11, 12, 16, 17, 21, 22, 26, 27, 31, 32, 36},
         {7, 7, 7, 7, 7, 7, 7, 5}},
        {"one gap too wide for a part: two parts each, evenly", {5, 10, 25, 30}, {11, 12, 12, 11}},
        {"none", {}, {11, 12, 12, 11}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteStripes("bands" + std::to_string(n++) + ".png");
        Decode(path);
        std::vector<int> bandRows;
        int64_t uploaded = device->ImageBytesUploaded();
        bool complete = device->UploadImagePart(path, slice, c.seams);
        bandRows.push_back(0);
        for (int i = 0; i < 100 && !complete; ++i) {
            complete = device->UploadImagePart(path, slice, c.seams);
            const int64_t copied = device->ImageBytesUploaded() - uploaded;
            uploaded += copied;
            EXPECT_LE(copied, slice);
            if (copied == 0) {
                bandRows.push_back(0);  // the next band made
            } else {
                bandRows.back() += static_cast<int>(copied / kRowBytes);
            }
        }
        ASSERT_TRUE(complete);
        EXPECT_EQ(bandRows, InWindow() ? c.bandRows : std::vector<int>{kImageHeight});
        const TextureId texture = device->LoadImage(path, 0, 0, nullptr);
        ASSERT_NE(texture, kNoTexture);
        EXPECT_EQ(Frame(texture).rgba, expected);
    }
}

// A decoding dropped, whether it waits in line, is under way or is done, frees its pixels (the
// sanitizer build finds a leak) and is never taken: the image decodes on the spot when loaded.
// Asked for again straight after the drop, it is decoded in the background after all.
TEST_P(SdlImageUploadTest, ADroppedBackgroundDecodingLeavesNothingBehind) {
    const TextureId whole = device->LoadImage(WriteStripes("whole.png"), 0, 0, nullptr);
    ASSERT_NE(whole, kNoTexture);
    const std::vector<uint8_t> expected = Frame(whole).rgba;
    struct Case {
        const char* what;
        bool decodedFirst, askedAgain;
    } cases[] = {{"dropped once decoded", true, false},
                 {"dropped at once, waiting or under way", false, false},
                 {"dropped and asked for again", false, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteStripes("page" + std::to_string(n++) + ".png");
        if (c.decodedFirst) {
            Decode(path);
        } else {
            ASSERT_TRUE(device->PrefetchImage(path, 0));
        }
        device->DropImage(path);
        EXPECT_FALSE(device->ImageReady(path));
        if (c.askedAgain) {
            Decode(path);
        } else {
            // Long enough for a decoding under way to end: the loader must not keep it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(device->ImageReady(path));
        }
        const int64_t onTheSpot = device->ImagesDecodedOnTheSpot();
        const TextureId texture = device->LoadImage(path, 0, 0, nullptr);
        ASSERT_NE(texture, kNoTexture);
        EXPECT_EQ(device->ImagesDecodedOnTheSpot(), onTheSpot + (c.askedAgain ? 0 : 1));
        EXPECT_EQ(Frame(texture).rgba, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SdlImageUploadTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Window" : "Software";
                         });

}  // namespace
}  // namespace salon

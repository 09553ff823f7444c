// The software drawing device, end to end: what is drawn is read back from the saved PNG.
#include "platform/backends/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlRenderDevice.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestSvg.h"

namespace salon {
namespace {

namespace fs = std::filesystem;

// The sample points in these tests, such as the 2 x 2 texture's texel centres at (16, 12) and (48,
// 36), are worked out for a 64 x 48 frame. Changing either side means reworking them.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Neither font is made by the build. The tests that draw with one skip, or leave out that part,
// where it is not installed.
const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Channels are ints so that Near prints them as numbers; uint8_t values would be streamed as
// characters.
struct Rgba {
    int r, g, b, a;
};

// A frame copied out of SDL, with rows packed at width * 4 bytes and no padding. At does not check
// its arguments, so x and y must lie inside the image.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA bytes
    Rgba At(int x, int y) const {
        // Four bytes per pixel in row order: in a 64-pixel-wide frame, (10, 10) starts at byte (10
        // * 64 + 10) * 4 = 2600.
        const uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 0) {
    // The limit itself still passes: with tolerance 2, an expected 128 accepts 126 to 130, and
    // tolerance 0 demands equality.
    auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a)) {
        return ::testing::AssertionFailure()
               << "got (" << actual.r << "," << actual.g << "," << actual.b << "," << actual.a
               << "), expected (" << expected.r << "," << expected.g << "," << expected.b << ","
               << expected.a << ") within " << tolerance;
    }
    return ::testing::AssertionSuccess();
}

// Gives each test its own device and temporary folder. Tests draw between BeginFrame and EndFrame,
// then judge the result through ReadBack, so the PNG writer is exercised along with the drawing.
class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = CreateSoftwareDevice(kWidth, kHeight, &error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // device without checking it.
        ASSERT_NE(device, nullptr) << error;
    }
    // Members are destroyed in reverse order, which would remove the folder before the device.
    // Resetting here lets the device go while its files still exist.
    void TearDown() override { device.reset(); }

    // Only names a path and creates nothing, which is why the tests for missing files use it
    // instead of Write.
    std::string PathOf(const std::string& name) const { return _dir.Path(name); }
    std::string Write(const std::string& name, const std::string& content) const {
        return _dir.Write(name, content);
    }

    // A quad given by its four corners (clockwise from top-left in texture space).
    void DrawQuad(TextureId texture, const Vector2 (&corners)[4], Color color) {
        // Paired with the corners by index, so corners must come as top-left, top-right,
        // bottom-right, bottom-left; another order would turn or mirror the texture.
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        RenderVertex vertices[4];
        for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, uvs[i]};
        // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal from corner 0 to corner 2.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device->DrawTriangles(texture, vertices, 4, indices, 6);
    }
    void DrawRect(TextureId texture, float x0, float y0, float x1, float y1, Color color) {
        const Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        DrawQuad(texture, corners, color);
    }

    // Saves the last finished frame as PNG and decodes it again. Call it after EndFrame, since
    // SavePng fails while a frame is open. Each call overwrites frame.png, but the returned Image
    // owns its bytes, so earlier results can still be compared.
    Image ReadBack() {
        std::string path = PathOf("frame.png");
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns an Image.
        EXPECT_TRUE(device->SavePng(path, &error)) << error;
        Image image;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            ADD_FAILURE() << "cannot load " << path << ": " << SDL_GetError();
            return image;
        }
        // The decoder picks the surface format from the file. RGBA32 puts the bytes in R, G, B, A
        // order on either endianness, which is what At relies on.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        image.width = rgba->w;
        image.height = rgba->h;
        image.pixels.resize(static_cast<size_t>(rgba->w * rgba->h * 4));
        // Copied row by row because the surface's pitch may be larger than width * 4, while Image
        // has no padding.
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&image.pixels[static_cast<size_t>(y * rgba->w * 4)],
                        static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(rgba->w * 4));
        }
        SDL_FreeSurface(rgba);
        return image;
    }

    std::unique_ptr<RenderDevice> device;

private:
    test::TempFolder _dir;
};

TEST_F(RenderDeviceTest, DrawsColouredQuadsWithBlendingIntoThePng) {
    EXPECT_EQ(device->Width(), kWidth);
    EXPECT_EQ(device->Height(), kHeight);
    device->BeginFrame(Color(0, 0, 1, 1));
    // Out-of-range colour channels clamp instead of wrapping around.
    DrawRect(kNoTexture, 0, 0, 32, 48, Color(1.5f, -0.3f, 0, 1));
    DrawRect(kNoTexture, 32, 0, 64, 24, Color(0, 1, 0, 0.5f));
    device->EndFrame();

    Image image = ReadBack();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_TRUE(Near(image.At(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(29, 45), {255, 0, 0, 255}));
    // Half-opaque green over opaque blue: 0.5 * 255 gives about 128 of green and leaves about 127
    // of blue, with alpha still full. The tolerance of 2 allows for rounding either way.
    EXPECT_TRUE(Near(image.At(48, 10), {0, 128, 127, 255}, 2));
    // The green quad ends at y = 24, so this point still shows the colour the frame was cleared
    // to.
    EXPECT_TRUE(Near(image.At(48, 40), {0, 0, 255, 255}));
    // The frame's bytes are reordered for the PNG writer and put back after it.
    EXPECT_EQ(ReadBack().pixels, image.pixels) << "the same frame saved again";
}

TEST_F(RenderDeviceTest, ClipLimitsDrawingUntilClearedAndEachFrameStartsUnclipped) {
    device->BeginFrame(Color(0, 0, 0, 1));
    // Position and size, not two corners: the clip covers x and y from 8 to 23, so (12, 12) is
    // inside it while (2, 2) and (30, 30) are not.
    device->SetClip(8, 8, 16, 16);
    DrawRect(kNoTexture, 0, 0, 64, 48, Color(1, 1, 1, 1));
    // An empty clip lifts the limit instead of hiding everything, as the red quad shows by
    // reaching (50, 40).
    device->SetClip(0, 0, 0, 0);
    DrawRect(kNoTexture, 40, 0, 64, 48, Color(1, 0, 0, 1));
    device->EndFrame();
    Image image = ReadBack();
    EXPECT_TRUE(Near(image.At(12, 12), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(image.At(2, 2), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(30, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(50, 40), {255, 0, 0, 255}));

    device->SetClip(8, 8, 4, 4);  // left over from the last frame
    device->BeginFrame(Color(0, 0, 0, 1));
    DrawRect(kNoTexture, 0, 0, 64, 48, Color(0, 1, 0, 1));
    device->EndFrame();
    // This point lies outside the leftover 4 x 4 clip, so green here means BeginFrame dropped it.
    EXPECT_TRUE(Near(ReadBack().At(40, 40), {0, 255, 0, 255}));
}

TEST_F(RenderDeviceTest, RotatedSvgQuadMapsItsTextureCoordinates) {
    std::string error;
    TextureId id = device->LoadImage(Write("quarters.svg", test::QuartersSvg(32)), 30, 30, &error);
    ASSERT_NE(id, kNoTexture) << error;
    // The request for 30 x 30 was rounded up to the 32 x 32 bucket.
    EXPECT_EQ(device->TextureSize(id), Vector2(32, 32));

    const Vector2 centre(32, 24);
    // The turned square reaches 14 * sqrt(2), about 19.8 pixels, from the centre, so it fits the
    // frame's half height of 24.
    const float half = 14, angle = 45 * kDeg2Rad;
    // Takes an offset from the centre in the square's own unturned axes and gives its place on
    // screen. As y grows downwards, a positive angle turns clockwise.
    auto toScreen = [&](float x, float y) {
        return centre + Vector2(x * std::cos(angle) - y * std::sin(angle),
                                x * std::sin(angle) + y * std::cos(angle));
    };
    const Vector2 corners[4] = {toScreen(-half, -half), toScreen(half, -half), toScreen(half, half),
                                toScreen(-half, half)};
    device->BeginFrame(Color(0, 0, 0, 1));
    DrawQuad(id, corners, Color::White());
    device->EndFrame();

    Image image = ReadBack();
    auto at = [&](Vector2 p) {
        return image.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    // Each sample is the middle of one quarter: an offset of -7 in a square from -14 to 14 is (-7
    // + 14) / 28 = 0.25 in the texture. That keeps it away from the edges where filtering mixes
    // colours.
    EXPECT_TRUE(Near(at(toScreen(-7, -7)), {255, 0, 0, 255}, 8)) << "uv (0.25, 0.25)";
    EXPECT_TRUE(Near(at(toScreen(7, -7)), {0, 255, 0, 255}, 8)) << "uv (0.75, 0.25)";
    EXPECT_TRUE(Near(at(toScreen(-7, 7)), {0, 0, 255, 255}, 8)) << "uv (0.25, 0.75)";
    EXPECT_TRUE(Near(at(toScreen(7, 7)), {255, 255, 0, 255}, 8)) << "uv (0.75, 0.75)";
    // Corners of the unrotated square lie outside the turned one.
    EXPECT_TRUE(Near(at(centre + Vector2(13, 13)), {0, 0, 0, 255}));
    // Turned back by 45 degrees, (-13, -13) lies about 18.4 from the centre along one of the
    // square's axes, past its half side of 14.
    EXPECT_TRUE(Near(at(centre + Vector2(-13, -13)), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(image.At(2, 2), {0, 0, 0, 255}));
}

// Equal ids show that a cached texture was reused. Sizes that round to the same bucket share an
// entry: 60 x 62 becomes 64 x 64, while 200 x 200 becomes 224 x 224 and needs its own texture.
TEST_F(RenderDeviceTest, ImagesAreCachedBySizeBucket) {
    std::string error;
    const std::string svg = Write("quarters.svg", test::QuartersSvg(32));
    TextureId first = device->LoadImage(svg, 64, 64, &error);
    ASSERT_NE(first, kNoTexture) << error;
    EXPECT_EQ(device->LoadImage(svg, 64, 64, &error), first);
    EXPECT_EQ(device->LoadImage(svg, 60, 62, &error), first);
    TextureId larger = device->LoadImage(svg, 200, 200, &error);
    EXPECT_NE(larger, first);
    EXPECT_EQ(device->TextureSize(larger), Vector2(224, 224));
    // A wide request for a square drawing keeps the drawing square.
    EXPECT_EQ(device->TextureSize(device->LoadImage(svg, 100, 50, &error)), Vector2(64, 64));

    // PNG ignores the size: one texture for any request.
    device->BeginFrame(Color(0, 0, 0, 1));
    // SavePng needs a finished frame, and an empty one is enough here because only the picture's
    // size matters.
    device->EndFrame();
    const std::string png = PathOf("shot.png");
    ASSERT_TRUE(device->SavePng(png, &error)) << error;
    TextureId pngId = device->LoadImage(png, 10, 10, &error);
    ASSERT_NE(pngId, kNoTexture) << error;
    EXPECT_EQ(device->LoadImage(png, 500, 300, &error), pngId);
    EXPECT_EQ(device->TextureSize(pngId), Vector2(kWidth, kHeight));

    // A destroyed texture leaves the cache and draws nothing; loading again gives a live one.
    device->DestroyTexture(first);
    EXPECT_EQ(device->TextureSize(first), Vector2(0, 0));
    device->BeginFrame(Color(0, 0, 0, 1));
    DrawRect(first, 0, 0, 64, 48, Color::White());
    device->EndFrame();
    // The quad was white and covered the whole frame, so black here means the destroyed id drew
    // nothing.
    EXPECT_TRUE(Near(ReadBack().At(10, 24), {0, 0, 0, 255}));
    TextureId again = device->LoadImage(svg, 64, 64, &error);
    ASSERT_NE(again, kNoTexture) << error;
    // The test asks only for a live texture of the right size; it does not say whether the new id
    // may equal the destroyed one.
    EXPECT_EQ(device->TextureSize(again), Vector2(64, 64));
}

// Needs no device, as SvgBucket is static. Zero stays zero, and the other cases fit powers of two
// up to 64 and multiples of 32 above. The cap applies after rounding and keeps the proportions:
// 5000 x 2500 rounds to 5024 x 2528, and 2528 * 4096 / 5024 gives 2061, not the 2048 that scaling
// the raw request would give.
TEST(SdlRenderDeviceBucket, RoundsUpAndCapsTheLargerSide) {
    struct Case {
        int w, h, bw, bh;
    } cases[] = {
        {0, 0, 0, 0},     {5, 0, 8, 0},   {9, 17, 16, 32},
        {33, 64, 64, 64}, {65, 1, 96, 8}, {5000, 2500, 4096, 2061},
    };
    for (const Case& c : cases) {
        // No expected value is negative, so an output that SvgBucket left unwritten would fail the
        // comparison.
        int bw = -1, bh = -1;
        SdlRenderDevice::SvgBucket(c.w, c.h, &bw, &bh);
        EXPECT_EQ(bw, c.bw) << c.w << "x" << c.h;
        EXPECT_EQ(bh, c.bh) << c.w << "x" << c.h;
    }
}

TEST_F(RenderDeviceTest, UnreadableImagesNameTheFileAndTheReason) {
    struct Case {
        const char* name;
        const char* content;  // null: the file does not exist
        const char* reason;
    } cases[] = {
        {"missing.svg", nullptr, "cannot open"},
        {"missing.png", nullptr, "cannot open"},
        {"garbage.svg", "this is not a drawing", "cannot read SVG"},
        {"empty.svg", "", "cannot read SVG"},
        {"nothing.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", "cannot read SVG"},
        {"garbage.png", "\x89PNG but then nothing useful", "cannot read image"},
    };
    for (const Case& c : cases) {
        const std::string path = c.content ? Write(c.name, c.content) : PathOf(c.name);
        std::string error;
        EXPECT_EQ(device->LoadImage(path, 64, 64, &error), kNoTexture) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The error pointer is optional: a failed load with null must still return kNoTexture.
        EXPECT_EQ(device->LoadImage(path, 64, 64, nullptr), kNoTexture) << c.name;
    }
    // A failure is not remembered: once the file is fixed it loads.
    std::string error;
    // Same path and size as the garbage.svg request that failed in the loop, so a cached failure
    // would show up here.
    EXPECT_NE(device->LoadImage(Write("garbage.svg", test::QuartersSvg(32)), 64, 64, &error),
              kNoTexture)
        << error;
}

TEST_F(RenderDeviceTest, StreamingTextureTakesRgbaBytesInOrder) {
    TextureId id = device->CreateStreamingTexture(2, 2);
    ASSERT_NE(id, kNoTexture);
    EXPECT_EQ(device->TextureSize(id), Vector2(2, 2));
    // Rows are padded to show the pitch is honoured.
    const uint8_t pixels[] = {255, 0, 0,   255, 0,   255, 0,   255, 9, 9, 9, 9,
                              0,   0, 255, 255, 255, 255, 255, 255, 9, 9, 9, 9};
    // The pitch is 12 bytes: two pixels of 4 bytes and 4 bytes of filler. Reading the rows as
    // packed would take the 9s for the first pixel of the second row.
    device->UpdateTexture(id, pixels, 12);
    device->BeginFrame(Color(0, 0, 0, 1));
    DrawRect(id, 0, 0, 64, 48, Color::White());
    device->EndFrame();
    // Axis-aligned quads are filtered linearly, so texel centres pick up a little of their
    // neighbours.
    Image image = ReadBack();
    EXPECT_TRUE(Near(image.At(16, 12), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(Near(image.At(48, 12), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(Near(image.At(16, 36), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(Near(image.At(48, 36), {255, 255, 255, 255}, 8));

    const uint8_t yellow[] = {255, 255, 0, 255, 255, 255, 0, 255,
                              255, 255, 0, 255, 255, 255, 0, 255};
    device->UpdateTexture(id, yellow, 8);
    device->BeginFrame(Color(0, 0, 0, 1));
    DrawRect(id, 0, 0, 64, 48, Color(1, 1, 1, 1));
    device->EndFrame();
    // All four texels are now the same yellow, so filtering has nothing to mix and the match must
    // be exact.
    EXPECT_TRUE(Near(ReadBack().At(16, 36), {255, 255, 0, 255}));
}

// Where the device can, an 8-bit RGBA PNG is decoded straight into its texture a band of rows
// at a time; any other PNG goes through SDL_image. Either way the image draws exactly as
// SDL_image decodes it, and a file that breaks off is reported as before.
TEST_F(RenderDeviceTest, PngImagesDrawExactlyAsDecodedWhicheverWayTheyAreRead) {
    // Every pixel different, every other one see-through in part; 48 rows are a whole band and
    // part of another.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(rgba, nullptr);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            // Red alone tells the columns apart (0 to 252) and green the rows (0 to 235), so no
            // two pixels are equal even though blue wraps past 255.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>(x * y);
            // Even columns are opaque. In odd ones alpha grows from 42 at (1, 0) and wraps near
            // the bottom right corner: at (63, 45) the sum is 256, which becomes 0.
            p[3] = x % 2 ? static_cast<uint8_t>(40 + 2 * (x + y)) : 255;
        }
    // Dropping alpha makes the second file a three-channel PNG, which takes the route through
    // SDL_image.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    ASSERT_EQ(IMG_SavePNG(rgba, PathOf("rgba.png").c_str()), 0) << SDL_GetError();
    ASSERT_EQ(IMG_SavePNG(rgb, PathOf("rgb.png").c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(rgb);
    // Draws the texture at its own size over a coloured background, so that differences in alpha
    // show up as differences in colour.
    auto drawn = [&](TextureId texture) {
        device->BeginFrame(Color(0.2f, 0.4f, 0.6f, 1));
        DrawRect(texture, 0, 0, kWidth, kHeight, Color::White());
        device->EndFrame();
        return ReadBack().pixels;
    };
    for (const char* name : {"rgba.png", "rgb.png"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        // What SDL_image decodes, drawn from a texture filled with its bytes.
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        SDL_Surface* decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(decoded, nullptr);
        const TextureId reference = device->CreateStreamingTexture(kWidth, kHeight);
        // Passes the surface's own pitch, since its rows may be padded.
        device->UpdateTexture(reference, static_cast<const uint8_t*>(decoded->pixels),
                              decoded->pitch);
        SDL_FreeSurface(decoded);
        const std::vector<uint8_t> expected = drawn(reference);

        std::string error;
        const TextureId image = device->LoadImage(path, 0, 0, &error);
        ASSERT_NE(image, kNoTexture) << error;
        EXPECT_EQ(device->TextureSize(image), Vector2(kWidth, kHeight));
        // Compared without tolerance: both textures are drawn the same way over the same
        // background, so any difference must come from how the file was read.
        EXPECT_EQ(drawn(image), expected);
    }

    // Its header and some of its rows, then nothing.
    const std::string whole = test::TempFolder::Read(PathOf("rgba.png"));
    const std::string cut = Write("cut.png", whole.substr(0, whole.size() / 2));
    std::string error;
    // Rows decoded before the break must not come back as a partly filled texture.
    EXPECT_EQ(device->LoadImage(cut, 0, 0, &error), kNoTexture);
    EXPECT_NE(error.find(cut), std::string::npos) << error;
    EXPECT_NE(error.find("cannot read image"), std::string::npos) << error;
}

TEST_F(RenderDeviceTest, SavePngNeedsAFinishedFrameAndAWritablePath) {
    std::string error;
    // No frame has been drawn yet, so there is nothing to save.
    EXPECT_FALSE(device->SavePng(PathOf("early.png"), &error));
    EXPECT_NE(error.find("early.png"), std::string::npos) << error;

    device->BeginFrame(Color(0, 0, 0, 1));
    // The second refusal: a frame has been begun but not ended.
    EXPECT_FALSE(device->SavePng(PathOf("during.png"), &error));
    device->EndFrame();
    EXPECT_TRUE(device->SavePng(PathOf("after.png"), &error)) << error;

    // The parent folders do not exist and SavePng is expected to fail, not to create them.
    const std::string unwritable = PathOf("no/such/dir/shot.png");
    EXPECT_FALSE(device->SavePng(unwritable, &error));
    EXPECT_NE(error.find(unwritable), std::string::npos) << error;
}

class RenderDeviceTextTest : public RenderDeviceTest {
protected:
    // A wrap of 0 leaves the text unwrapped. The face picks one font out of a collection file such
    // as the .ttc above.
    static TextStyle Style(const char* font, int face, int wrap = 0) {
        TextStyle style;
        style.fontPath = font;
        style.faceIndex = face;
        style.pixelSize = 24;
        style.wrapWidth = wrap;
        return style;
    }
    // Draws the text tinted orange on black and returns the frame.
    Image DrawTinted(TextureId id) {
        // Drawn at the texture's own size from the top-left corner, so text larger than the frame
        // shows only its first 64 x 48 pixels.
        Vector2 size = device->TextureSize(id);
        device->BeginFrame(Color(0, 0, 0, 1));
        DrawRect(id, 0, 0, size.x, size.y, Color(1, 0.5f, 0, 1));
        device->EndFrame();
        return ReadBack();
    }
};

TEST_F(RenderDeviceTextTest, RendersLatinAndChineseInTheTintColour) {
    struct Case {
        const char* font;
        int face;
        const char* text;
    } cases[] = {{kLatinFont, 0, "Hello"}, {kCjkFont, 2, "你好世界"}};
    for (const Case& c : cases) {
        // Skipping leaves the whole test, so a missing Latin font also keeps the Chinese case from
        // running.
        if (!fs::exists(c.font)) GTEST_SKIP() << c.font << " is not installed";
        std::string error;
        TextureId id = device->RenderText(c.text, Style(c.font, c.face), &error);
        ASSERT_NE(id, kNoTexture) << error;
        Vector2 size = device->TextureSize(id);
        EXPECT_GT(size.x, 24) << c.text;
        EXPECT_GE(size.y, 24) << c.text;
        Image image = DrawTinted(id);
        int inked = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Rgba p = image.At(x, y);
                // Counts pixels the glyphs cover almost fully: the tint gives full red, half as
                // much green and no blue, about (255, 128, 0). Antialiased edges keep that ratio
                // but are darker, and most fall below the limit of 200.
                if (p.r > 200 && std::abs(p.g - p.r / 2) <= 3 && p.b == 0) ++inked;
                EXPECT_EQ(p.b, 0) << "tint has no blue, at " << x << "," << y;
            }
        }
        EXPECT_GT(inked, 20) << c.text;
    }
}

TEST_F(RenderDeviceTextTest, ChineseGlyphsAreDrawnNotBoxes) {
    if (!fs::exists(kCjkFont)) GTEST_SKIP() << kCjkFont << " is not installed";
    std::string error;
    TextureId ni = device->RenderText("你", Style(kCjkFont, 2), &error);
    TextureId hao = device->RenderText("好", Style(kCjkFont, 2), &error);
    ASSERT_NE(ni, kNoTexture) << error;
    ASSERT_NE(hao, kNoTexture) << error;
    // A font without the glyphs draws the same empty box for both.
    EXPECT_NE(DrawTinted(ni).pixels, DrawTinted(hao).pixels);
}

TEST_F(RenderDeviceTextTest, TheCutInterfaceFontDrawsTheGamesTextsAndNothingElse) {
    // The build cuts the interface font to the characters of the game's texts ("加载" is the
    // splash screen's): those draw as glyphs; characters of no text are gone (the same box).
    const std::string font = std::string(SALON_BUILT_ASSETS_DIR) + "/fonts/ui.otf";
    // A failure and not a skip, unlike for the system fonts, because the build itself must supply
    // this one.
    ASSERT_TRUE(fs::exists(font)) << font << " is made by the build";
    // The limit is 1 MiB.
    EXPECT_LT(fs::file_size(font), 1u << 20) << "the cut font stays small";
    auto draw = [&](const char* text) {
        std::string error;
        TextureId id = device->RenderText(text, Style(font.c_str(), 0), &error);
        EXPECT_NE(id, kNoTexture) << error;
        return DrawTinted(id).pixels;
    };
    EXPECT_NE(draw("加"), draw("载"));
    EXPECT_NE(draw("E"), draw("m"));
    // Neither character is in the cut font, so equal frames mean both were drawn as the same box.
    EXPECT_EQ(draw("猫"), draw("狗"));
}

TEST_F(RenderDeviceTextTest, HonoursLineBreaksAndWrapWidth) {
    if (!fs::exists(kLatinFont)) GTEST_SKIP() << kLatinFont << " is not installed";
    std::string error;
    // Measures a text by rendering it, and destroys the texture at once so that the many calls do
    // not pile up textures.
    auto size = [&](const char* text, int wrap = 0) {
        TextureId id = device->RenderText(text, Style(kLatinFont, 0, wrap), &error);
        EXPECT_NE(id, kNoTexture) << text << ": " << error;
        Vector2 s = device->TextureSize(id);
        device->DestroyTexture(id);
        return s;
    };
    const Vector2 line = size("ab");
    ASSERT_GT(line.y, 0);
    EXPECT_EQ(size("ab\ncd").y, 2 * line.y);
    // Compares the width as well as the height, so the carriage return must not add a visible
    // character.
    EXPECT_EQ(size("ab\r\ncd"), size("ab\ncd"));
    EXPECT_EQ(size("ab\n"), line) << "a final line break adds nothing";
    EXPECT_EQ(size("ab\n\ncd").y, 3 * line.y);

    const char* sentence = "the quick brown fox jumps over the lazy dog";
    const Vector2 unwrapped = size(sentence);
    const Vector2 wrapped = size(sentence, 100);
    // Makes sure the sentence really is too wide for 100 pixels; otherwise the wrapping checks
    // would prove nothing.
    EXPECT_GT(unwrapped.x, 100);
    EXPECT_LE(wrapped.x, 100);
    EXPECT_GE(wrapped.y, 3 * line.y);

    // Empty text still gives a drawable texture one line high.
    EXPECT_EQ(size("").y, line.y);
}

TEST_F(RenderDeviceTextTest, MissingFontNamesThePath) {
    // Only a path: the file is never written.
    const std::string font = PathOf("nofont.ttf");
    std::string error;
    EXPECT_EQ(device->RenderText("Hello", Style(font.c_str(), 0), &error), kNoTexture);
    EXPECT_NE(error.find(font), std::string::npos) << error;
    if (fs::exists(kCjkFont)) {
        // The file exists but has no face 99. The message left from the first failure names
        // another path, so the next check passes only if this call writes its own.
        EXPECT_EQ(device->RenderText("Hello", Style(kCjkFont, 99), &error), kNoTexture);
        EXPECT_NE(error.find(kCjkFont), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace salon

// The software device's own scaled copies (SdlScaledCopy.h): every frame must be SDL's own to the
// byte, whether the device draws a copy itself or leaves it to SDL, for copies that reach past the
// screen on each side, magnified and shrunk, from part of a texture, tinted and see-through,
// clipped, and for the draws it must leave to SDL (mirrored, shaded, unreadable, unscaled, inside
// the screen); and a copy far bigger than the screen needs no buffer of its size.
#include "platform/backends/sdl/SdlScaledCopy.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlSoftwareDevice.h"
#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

constexpr int kWidth = 96, kHeight = 64;
// The test image: every texel different, most of them see-through in part.
constexpr int kImageWidth = 37, kImageHeight = 23;

struct Quad {
    float x0, y0, x1, y1;  // on screen
    float u0, v0, u1, v1;  // in the texture
};

class SdlScaledCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        device = SdlSoftwareDevice::Create(kWidth, kHeight, &error);
        ASSERT_NE(device, nullptr) << error;
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, kImageWidth, kImageHeight, 32,
                                                            SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(image, nullptr);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x) {
                uint8_t* p = static_cast<uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                p[0] = static_cast<uint8_t>(x * 7);
                p[1] = static_cast<uint8_t>(y * 11);
                p[2] = static_cast<uint8_t>(x * y * 3);
                p[3] = (x + y) % 3 ? static_cast<uint8_t>(30 + 9 * x + 2 * y) : 255;
            }
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGB24, 0);
        ASSERT_NE(rgb, nullptr);
        // An 8-bit RGBA file is decoded into a texture the device can read; an RGB one goes
        // through SDL_image into a texture it cannot.
        ASSERT_EQ(IMG_SavePNG(image, _dir.Path("rgba.png").c_str()), 0) << SDL_GetError();
        ASSERT_EQ(IMG_SavePNG(rgb, _dir.Path("rgb.png").c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(image);
        SDL_FreeSurface(rgb);
        readable = device->LoadImage(_dir.Path("rgba.png"), 0, 0, &error);
        ASSERT_NE(readable, kNoTexture) << error;
        unreadable = device->LoadImage(_dir.Path("rgb.png"), 0, 0, &error);
        ASSERT_NE(unreadable, kNoTexture) << error;
        // One texel wide, seven high: every column of its copies is an edge column.
        column = device->CreateStreamingTexture(1, 7);
        const uint8_t texels[7 * 4] = {255, 0,   0,   255, 0, 255, 0,   200, 0,  0,
                                       255, 90,  255, 255, 0, 255, 10,  20,  30, 40,
                                       200, 100, 50,  255, 9, 99,  199, 128};
        device->UpdateTexture(column, texels, 4);
    }

    // Draws a frame with `quad` of `texture` on a background of several colours, with more drawn
    // over it; `lastCorner` is the colour of its fourth corner.
    void Draw(TextureId texture, const Quad* q, Color color, const SDL_Rect* clip, const int* order,
              Color lastCorner) {
        device->BeginFrame(Color(0.2f, 0.4f, 0.6f, 1));
        const RenderVertex under[3] = {{{-10, -5}, Color(0.9f, 0.8f, 0.1f, 0.7f), {}},
                                       {{kWidth + 20.0f, 10}, Color(0.1f, 0.9f, 0.3f, 0.5f), {}},
                                       {{30, kHeight + 30.0f}, Color(0.8f, 0.1f, 0.9f, 0.9f), {}}};
        device->DrawTriangles(kNoTexture, under, 3, nullptr, 0);
        if (clip) device->SetClip(clip->x, clip->y, clip->w, clip->h);
        if (q) {
            const RenderVertex vertices[4] = {{{q->x0, q->y0}, color, {q->u0, q->v0}},
                                              {{q->x1, q->y0}, color, {q->u1, q->v0}},
                                              {{q->x1, q->y1}, color, {q->u1, q->v1}},
                                              {{q->x0, q->y1}, lastCorner, {q->u0, q->v1}}};
            device->DrawTriangles(texture, vertices, 4, order, 6);
        }
        device->SetClip(0, 0, 0, 0);
        // Over it, part of the same texture as a triangle of SDL's own.
        const RenderVertex over[3] = {{{40, 20}, Color(1, 1, 1, 0.5f), {0.1f, 0.1f}},
                                      {{70, 30}, Color(1, 1, 1, 0.5f), {0.9f, 0.3f}},
                                      {{45, 50}, Color(1, 1, 1, 0.5f), {0.4f, 0.9f}}};
        device->DrawTriangles(texture, over, 3, nullptr, 0);
        device->EndFrame();
    }
    test::PngPixels Frame(TextureId texture, const Quad* q, Color color, const SDL_Rect* clip,
                          const int* order, Color lastCorner) {
        Draw(texture, q, color, clip, order, lastCorner);
        return test::ReadBackFrame(*device, _dir.Path("frame.png"));
    }

    std::unique_ptr<SdlSoftwareDevice> device;
    TextureId readable = kNoTexture, unreadable = kNoTexture, column = kNoTexture;

private:
    test::TempFolder _dir;
};

int DifferingPixels(const test::PngPixels& a, const test::PngPixels& b) {
    int differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        differing += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
    return differing + static_cast<int>(std::max(a.rgba.size(), b.rgba.size()) -
                                        std::min(a.rgba.size(), b.rgba.size())) /
                           4;
}

TEST_F(SdlScaledCopyTest, EveryFrameIsSdlsOwnWhicheverDrawsTheCopy) {
    const Color white = Color::White();
    const Color tint(0.8f, 0.55f, 0.3f, 0.6f);
    const SDL_Rect clip{10, 7, 50, 33}, offCopy{70, 40, 20, 20}, empty{5, 5, 10, 0};
    // SDL takes two triangles for a rectangle when the second holds its top-left and
    // bottom-right corners and each one's third corner closes a right angle.
    const int usual[6] = {0, 1, 2, 0, 2, 3}, otherWay[6] = {2, 3, 0, 2, 0, 1},
              notAsRectangle[6] = {3, 1, 0, 2, 1, 3};
    struct Case {
        const char* name;
        TextureId texture;
        Quad quad;
        Color color;
        const SDL_Rect* clip;
        const int* order;
        bool drawnHere;  // by the device itself, not SDL
        bool shows = true;
    };
    const Quad past{-30.3f, 5.7f, 60.2f, 50.1f, 0, 0, 1, 1};
    const Case cases[] = {
        {"magnified past the left", readable, past, white, nullptr, usual, true},
        {"magnified past the right and bottom",
         readable,
         {20.5f, 9.25f, 150.9f, 99.9f, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         true},
        {"over the whole screen, in several strips",
         readable,
         {-41.7f, -33.2f, 160.1f, 121.6f, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         true},
        {"shrunk, past the top",
         readable,
         {12, -9.5f, 40.6f, 8.8f, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         true},
        {"stretched down only, past the bottom",
         readable,
         {5, 30, 5 + kImageWidth, 90.5f, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         true},
        {"part of the texture, past the left",
         readable,
         {-12.2f, 3.1f, 77.7f, 58.4f, 0.2f, 0.15f, 0.7f, 0.9f},
         white,
         nullptr,
         usual,
         true},
        {"tinted and see-through, past the right",
         readable,
         {40.4f, 2.2f, 131.1f, 61.9f, 0, 0, 1, 1},
         tint,
         nullptr,
         usual,
         true},
        {"clipped", readable, past, tint, &clip, usual, true},
        {"clipped away", readable, past, white, &offCopy, usual, true, false},
        {"clipped to nothing", readable, past, white, &empty, usual, true, false},
        {"corners in another order",
         readable,
         {-8.9f, 14.4f, 70.3f, 80.8f, 0, 0, 1, 1},
         white,
         nullptr,
         otherWay,
         true},
        {"one texel wide",
         column,
         {-3.5f, -20.5f, 29.9f, 50.5f, 0, 0, 1, 1},
         tint,
         nullptr,
         usual,
         true},
        {"past the left once truncated",
         readable,
         {-1.4f, 2, 50.3f, 40, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         true},
        // SDL's own: a scaled copy inside the screen has no buffer of the copy's size ...
        {"inside the screen once truncated",
         readable,
         {-0.6f, 2, 50.3f, 40, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         false},
        // ... nor has an unscaled one;
        {"unscaled, past the left",
         readable,
         {-10, 4, -10 + kImageWidth, 4 + kImageHeight, 0, 0, 1, 1},
         white,
         nullptr,
         usual,
         false},
        // a mirrored copy and triangles go other ways through SDL;
        {"mirrored",
         readable,
         {-30.3f, 5.7f, 60.2f, 50.1f, 1, 0, 0, 1},
         white,
         nullptr,
         usual,
         false},
        {"triangles SDL does not take for a rectangle", readable, past, white, nullptr,
         notAsRectangle, false},
        // and a texture the device cannot read stays SDL's.
        {"unreadable texture", unreadable, past, white, nullptr, usual, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->SetOwnScaledCopies(false);
        const test::PngPixels sdls = Frame(c.texture, &c.quad, c.color, c.clip, c.order, c.color);
        device->SetOwnScaledCopies(true);
        const int64_t before = device->OwnScaledCopies();
        const test::PngPixels ours = Frame(c.texture, &c.quad, c.color, c.clip, c.order, c.color);
        EXPECT_EQ(device->OwnScaledCopies() - before, c.drawnHere ? 1 : 0);
        EXPECT_EQ(DifferingPixels(ours, sdls), 0);
        const test::PngPixels without =
            Frame(c.texture, nullptr, c.color, c.clip, c.order, c.color);
        EXPECT_EQ(DifferingPixels(ours, without) > 0, c.shows);
    }

    // Corners of different colours are SDL's: its triangles shade them.
    device->SetOwnScaledCopies(false);
    const test::PngPixels sdls = Frame(readable, &past, white, nullptr, usual, tint);
    device->SetOwnScaledCopies(true);
    const int64_t before = device->OwnScaledCopies();
    EXPECT_EQ(DifferingPixels(Frame(readable, &past, white, nullptr, usual, tint), sdls), 0);
    EXPECT_EQ(device->OwnScaledCopies(), before);
}

// The largest block SDL allocates while it is watched.
size_t g_largest = 0;
SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;
void* WatchedMalloc(size_t size) {
    g_largest = std::max(g_largest, size);
    return g_malloc(size);
}
void* WatchedCalloc(size_t count, size_t size) {
    g_largest = std::max(g_largest, count * size);
    return g_calloc(count, size);
}
void* WatchedRealloc(void* p, size_t size) {
    g_largest = std::max(g_largest, size);
    return g_realloc(p, size);
}

// A wall magnified far past a small screen: SDL alone scales all of it into a buffer of its size
// on screen (4 MB here) to show a screenful; the device's own copy adds no block bigger than
// those the rest of the frame takes (the background triangle's, a screenful). What SDL allocates
// goes to its own functions in the end, so it is safe to watch them.
TEST_F(SdlScaledCopyTest, ACopyFarPastTheScreenNeedsNoBufferOfItsSize) {
    const int usual[6] = {0, 1, 2, 0, 2, 3};
    const Quad wall{-500.5f, -400.5f, 700.5f, 500.5f, 0, 0, 1, 1};
    const size_t copyBytes = size_t{1201} * 901 * 4;
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    auto largestWhileDrawing = [&](const Quad* quad) {
        g_largest = 0;
        SDL_SetMemoryFunctions(WatchedMalloc, WatchedCalloc, WatchedRealloc, g_free);
        Draw(readable, quad, Color::White(), nullptr, usual, Color::White());
        SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
        return g_largest;
    };
    const size_t withoutWall = largestWhileDrawing(nullptr);
    device->SetOwnScaledCopies(false);
    EXPECT_GE(largestWhileDrawing(&wall), copyBytes);
    device->SetOwnScaledCopies(true);
    const int64_t before = device->OwnScaledCopies();
    EXPECT_LE(largestWhileDrawing(&wall), withoutWall);
    EXPECT_EQ(device->OwnScaledCopies() - before, 1);
}

}  // namespace
}  // namespace salon

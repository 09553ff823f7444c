// Previews of decoded images: the size they take, colours averaged without transparent pixels
// darkening them, and the image's layout kept where the factor does not divide a side.
#include "platform/backends/sdl/SdlPreview.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace salon {
namespace {

using Rgba = std::array<uint8_t, 4>;

// An RGBA32 surface of `width` x `height` pixels, each from `at(x, y)`.
template <typename At>
SDL_Surface* Image(int width, int height, At at) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgba c = at(x, y);
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            for (int i = 0; i < 4; ++i) p[i] = c[i];
        }
    return s;
}

Rgba PixelAt(const SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(SdlPreview, ASideShrinksByTheFactorRoundedUp) {
    struct Case {
        int width, height, factor, previewWidth, previewHeight;
    } cases[] = {{8, 8, 4, 2, 2},         {9, 5, 4, 3, 2}, {1, 1, 4, 1, 1},
                 {3, 7, 1, 3, 7},         {2, 2, 0, 2, 2}, {1948, 1084, 4, 487, 271},
                 {2596, 465, 4, 649, 117}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " / " << c.factor);
        SDL_Surface* image = Image(c.width, c.height, [](int, int) { return Rgba{1, 2, 3, 255}; });
        SDL_Surface* preview = sdl::MakePreview(image, c.factor);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->w, c.previewWidth);
        EXPECT_EQ(preview->h, c.previewHeight);
        EXPECT_EQ(preview->w, sdl::PreviewSide(c.width, c.factor));
        EXPECT_EQ(PixelAt(preview, preview->w - 1, preview->h - 1), (Rgba{1, 2, 3, 255}));
        SDL_FreeSurface(preview);
        SDL_FreeSurface(image);
    }
}

TEST(SdlPreview, TransparentPixelsThinTheColourWithoutDarkeningIt) {
    // One opaque red pixel among three transparent black ones: a quarter as opaque, still red.
    SDL_Surface* image = Image(2, 2, [](int x, int y) {
        return x + y == 0 ? Rgba{255, 0, 0, 255} : Rgba{};
    });
    SDL_Surface* preview = sdl::MakePreview(image, 2);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PixelAt(preview, 0, 0), (Rgba{255, 0, 0, 64}));
    SDL_FreeSurface(preview);
    SDL_FreeSurface(image);

    SDL_Surface* clear = Image(4, 4, [](int, int) { return Rgba{}; });
    SDL_Surface* none = sdl::MakePreview(clear, 4);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(PixelAt(none, 0, 0), (Rgba{0, 0, 0, 0}));
    SDL_FreeSurface(none);
    SDL_FreeSurface(clear);
}

TEST(SdlPreview, EachPixelCoversTheSameFractionOfTheImage) {
    // Nine columns in thirds of red, green and blue, reduced four times to three columns: each
    // covers one third, as texture coordinates of the image say, and keeps its colour whole.
    const Rgba thirds[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    SDL_Surface* image = Image(9, 4, [&](int x, int) { return thirds[x / 3]; });
    SDL_Surface* preview = sdl::MakePreview(image, 4);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->w, 3);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(preview, x, 0), thirds[x]) << x;
    SDL_FreeSurface(preview);
    SDL_FreeSurface(image);
}

TEST(SdlPreview, AnImageInAnotherFormatIsReadAsItsColours) {
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(argb, nullptr, SDL_MapRGBA(argb->format, 10, 20, 30, 255));
    SDL_Surface* preview = sdl::MakePreview(argb, 2);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PixelAt(preview, 1, 1), (Rgba{10, 20, 30, 255}));
    SDL_FreeSurface(preview);
    SDL_FreeSurface(argb);
    EXPECT_EQ(sdl::MakePreview(nullptr, 4), nullptr);
}

}  // namespace
}  // namespace salon

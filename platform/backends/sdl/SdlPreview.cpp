/*
 * Shrinks an image by averaging boxes of its pixels into a new RGBA32 surface. PreviewSide sets
 * the size of each side, and MakePreview spreads the image's pixels over that size, so that each
 * one counts in exactly one box.
 */
#include "platform/backends/sdl/SdlPreview.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace salon::sdl {

// Rounds up, so 100 at factor 8 gives 13, and never returns less than 1.
int PreviewSide(int side, int factor) {
    if (factor < 1) factor = 1;
    return std::max(1, (side + factor - 1) / factor);
}

// The result is the caller's to free, and image stays the caller's too. The 32-bit sums have room
// for boxes of factors up to 256.
SDL_Surface* MakePreview(SDL_Surface* image, int factor) {
    if (!image || image->w <= 0 || image->h <= 0) return nullptr;
    SDL_Surface* rgba = image->format->format == SDL_PIXELFORMAT_RGBA32
                            ? image
                            : SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    const int w = PreviewSide(rgba->w, factor), h = PreviewSide(rgba->h, factor);
    SDL_Surface* preview = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (preview) {
        // Each preview pixel covers the image pixels whose index scales into it, so the two
        // span the same fractions of their sides even where the factor does not divide a side.
        for (int py = 0; py < h; ++py) {
            const int y0 = static_cast<int>(int64_t{py} * rgba->h / h);
            const int y1 = std::max(y0 + 1, static_cast<int>(int64_t{py + 1} * rgba->h / h));
            auto* out = static_cast<uint8_t*>(preview->pixels) +
                        static_cast<ptrdiff_t>(py) * preview->pitch;
            for (int px = 0; px < w; ++px, out += 4) {
                // Width 10 at factor 4 gives 3 pixels, covering columns 0 to 2, 3 to 5 and 6 to 9.
                const int x0 = static_cast<int>(int64_t{px} * rgba->w / w);
                const int x1 = std::max(x0 + 1, static_cast<int>(int64_t{px + 1} * rgba->w / w));
                uint32_t r = 0, g = 0, b = 0, a = 0, n = 0;
                for (int y = y0; y < y1; ++y) {
                    const auto* in = static_cast<const uint8_t*>(rgba->pixels) +
                                     static_cast<ptrdiff_t>(y) * rgba->pitch + x0 * 4;
                    for (int x = x0; x < x1; ++x, in += 4, ++n) {
                        // Weighting by alpha keeps the colour of transparent pixels out: opaque
                        // red beside transparent black stays red 255, with alpha 128.
                        r += uint32_t{in[0]} * in[3];
                        g += uint32_t{in[1]} * in[3];
                        b += uint32_t{in[2]} * in[3];
                        a += in[3];
                    }
                }
                out[0] = static_cast<uint8_t>(a ? (r + a / 2) / a : 0);
                out[1] = static_cast<uint8_t>(a ? (g + a / 2) / a : 0);
                out[2] = static_cast<uint8_t>(a ? (b + a / 2) / a : 0);
                out[3] = static_cast<uint8_t>((a + n / 2) / n);
            }
        }
    }
    // Only the converted copy is freed, even when no preview could be made.
    if (rgba != image) SDL_FreeSurface(rgba);
    return preview;
}

}  // namespace salon::sdl

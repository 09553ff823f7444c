#include "platform/backends/sdl/SdlPngTexture.h"

#if SALON_HAS_LIBPNG
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>
#endif

namespace salon {

#if SALON_HAS_LIBPNG

namespace {

// libpng reports a broken file by jumping back to the setjmp of the call that read it; these
// calls hold nothing with a destructor, so the jump skips no clean-up.
void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

bool ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    return true;
}

// Rows go into the texture a band of kBandRows at a time (a few hundred kilobytes).
constexpr int kBandRows = 32;

bool ReadRows(png_structp png, png_infop info, SDL_Texture* texture, uint8_t* band, int width,
              int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    const int pitch = width * 4;
    for (int y0 = 0; y0 < height; y0 += kBandRows) {
        const int rows = height - y0 < kBandRows ? height - y0 : kBandRows;
        for (int y = 0; y < rows; ++y)
            png_read_row(png, band + static_cast<ptrdiff_t>(y) * pitch, nullptr);
        const SDL_Rect rect{0, y0, width, rows};
        if (SDL_UpdateTexture(texture, &rect, band, pitch) != 0) return false;
    }
    png_read_end(png, info);  // the rest of the file, checked as SDL_image checks it
    return true;
}

SDL_Texture* Decode(SDL_Renderer* renderer, FILE* file, png_structp png, png_infop info) {
    png_init_io(png, file);
    if (!ReadHeader(png, info)) return nullptr;
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || width <= 0 || height <= 0)
        return nullptr;
    // Streaming, so that the software device can read its pixels (SdlScaledCopy.h); to SDL's
    // software renderer that is the same surface as a static texture.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    std::vector<uint8_t> band(static_cast<size_t>(width) * 4 * kBandRows);
    if (!ReadRows(png, info, texture, band.data(), width, height)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

SDL_Texture* DecodePngIntoTexture(SDL_Renderer* renderer, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    png_byte signature[8];
    SDL_Texture* texture = nullptr;
    if (std::fread(signature, 1, sizeof signature, file) == sizeof signature &&
        png_sig_cmp(signature, 0, sizeof signature) == 0) {
        png_structp png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        if (info) {
            png_set_sig_bytes(png, sizeof signature);
            texture = Decode(renderer, file, png, info);
        }
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    std::fclose(file);
    return texture;
}

#else

SDL_Texture* DecodePngIntoTexture(SDL_Renderer*, const std::string&) {
    return nullptr;
}

#endif

}  // namespace salon

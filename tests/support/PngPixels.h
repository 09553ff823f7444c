// A PNG read back into RGBA bytes, for tests that look at what was drawn (screenshots).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace salon::test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct PngPixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row-major, four bytes a pixel

    Rgb At(int x, int y) const {
        const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    // Reads `path`; false with SDL's reason in `error`.
    bool Read(const std::string& path, std::string* error) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            *error = "cannot read " + path + ": " + SDL_GetError();
            return false;
        }
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!converted) {
            *error = "cannot convert " + path + ": " + SDL_GetError();
            return false;
        }
        width = converted->w;
        height = converted->h;
        rgba.resize(static_cast<size_t>(width * height * 4));
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[static_cast<size_t>(y * width * 4)],
                        static_cast<uint8_t*>(converted->pixels) + y * converted->pitch,
                        static_cast<size_t>(width * 4));
        SDL_FreeSurface(converted);
        return true;
    }
};

// How a drawn picture differs from the one expected, pixel by pixel: a pixel's difference is the
// largest of its four channels'.
struct PictureDifference {
    int differing = 0;  // pixels that differ at all
    int beyond = 0;     // ... by more than the rounding allowed
    int largest = 0;    // the largest difference of any pixel
    int painted = 0;    // pixels of the expected picture not of the background's colour
};
inline PictureDifference Compare(const PngPixels& drawn, const PngPixels& expected, Rgb background,
                                 int rounding) {
    PictureDifference d;
    for (size_t i = 0; i + 3 < expected.rgba.size() && i + 3 < drawn.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c)
            most = std::max(most, std::abs(drawn.rgba[i + c] - expected.rgba[i + c]));
        d.differing += most > 0;
        d.beyond += most > rounding;
        d.largest = std::max(d.largest, most);
        d.painted +=
            Rgb{expected.rgba[i], expected.rgba[i + 1], expected.rgba[i + 2]} != background;
    }
    return d;
}

}  // namespace salon::test

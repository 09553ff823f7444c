// Decoding a PNG file straight into a texture of SDL's software renderer, whose texture is its
// pixels in memory: the rows go from the decoder into the texture a band at a time, so a page is
// never held twice, as it is when SDL_image decodes it into a surface that is then copied into
// the texture and freed. Only what the art build writes (8-bit RGBA, not interlaced) goes this
// way; for any other file, or any failure, the caller loads it through SDL_image as before. The
// pixels come out the same as SDL_image's.
#pragma once

#include <SDL.h>

#include <string>

namespace salon {

// A streaming texture of `renderer` (RGBA32, the format SDL makes from SDL_image's surface) holding
// the PNG at `path`, owned by the caller; null when the file is not 8-bit RGBA without interlacing,
// cannot be read whole, or this build has no libpng (the web's SDL_image brings its own decoder).
SDL_Texture* DecodePngIntoTexture(SDL_Renderer* renderer, const std::string& path);

}  // namespace salon

// Previews of images: the same picture a whole number of times smaller on each side, for drawing
// in place of the image while the image itself is not loaded (an atlas page being decoded again).
// A preview keeps the image's layout: a point at a fraction of the image's width and height is at
// the same fraction of the preview's, so texture coordinates of the image draw the preview too.
#pragma once

#include <SDL.h>

namespace salon::sdl {

// Side of the preview of an image side `side` pixels long reduced `factor` times (at least 1).
int PreviewSide(int side, int factor);

// A new RGBA32 surface `factor` times smaller on each side (rounded up), each pixel the mean of
// the image's pixels it covers, their colours weighted by their alpha (so that transparent
// pixels darken no edge). Null if the surface cannot be read as RGBA or made; the caller owns it.
SDL_Surface* MakePreview(SDL_Surface* image, int factor);

}  // namespace salon::sdl

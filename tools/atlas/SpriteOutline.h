// The outline the art build writes for an atlas sprite: a convex polygon of at most
// kMaxOutlinePoints corners around every texel that can show, so that the runtime draws that
// polygon instead of the sprite's whole rectangle and the renderer shades fewer transparent
// pixels for the same picture.
//
// A texel can show when its alpha is above zero. Under bilinear filtering it weighs into every
// sample less than one texel away from its centre, so the polygon holds each such texel grown by
// one texel on every side (half a texel more than filtering reaches), and it stays inside the
// sprite's rectangle, where the quad it replaces would draw.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"

namespace salon::atlas {

// An outline that leaves more than this share of the rectangle is not worth its triangles.
constexpr double kMostOfTheRectangle = 0.9;
// Corners lie on a grid of this step (of the sprite's side), so that the index stays short; the
// outline has far more than the step to spare.
constexpr double kOutlineStep = 1e-5;

struct SpriteOutline {
    struct Corner {
        double u = 0, v = 0;
    };
    // No texel can show: the sprite draws nothing at all.
    bool blank = false;
    // At most Sprite::kMaxOutline corners in the sprite's own coordinates (0..1 across it, top-left
    // origin), each turning the same way as the last and clearly so (a fan from the first
    // covers the polygon once); empty when the sprite is drawn as its rectangle.
    std::vector<Corner> points;
};

// The outline of a sprite's pixels: `rgba` holds `height` rows of `width` RGBA texels, `pitch`
// bytes apart.
SpriteOutline OutlineOf(const uint8_t* rgba, int width, int height, int pitch);

}  // namespace salon::atlas

// Keeps textured triangles that reach far outside the target away from SDL 2.26's software
// rasteriser, which would read outside the texture for them.
//
// That rasteriser turns each corner into an int of half pixels and multiplies texel coordinates
// by the triangle's area in 32-bit ints (see SdlTriangleSplit.h). Cutting a triangle into
// quarters keeps that product in range for any triangle of about screen size, but a sprite scaled
// up far past the screen (or a corner thrown far off by a degenerate transform) makes a triangle
// no affordable number of cuts brings back, and a corner beyond the int range is undefined in
// itself. Such triangles are clipped to the target first: what is drawn is the part on the target,
// with its texture mapping unchanged. Every other triangle is left as it is, so every picture that
// was right stays the same.
//
// Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <vector>

namespace salon::sdl {

// Whether any triangle of the list must be clipped to the target before the software rasteriser
// may draw it with a texture of `textureSide` texels (its larger side): true when a corner is not
// a finite number or lies beyond +-2^20 pixels, or when even the most cuts of SdlTriangleSplit.h
// leave a triangle too large. The game's own sprites stay within the cuts; clipping is for sprites
// scaled far past the screen. `indices` may be null (a plain triangle list).
bool SoftwareNeedsClipping(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, int textureSide);

// Writes the triangles as a plain list into `out` (which keeps its capacity), each clipped to the
// rectangle [-margin, width + margin] x [-margin, height + margin]; position, colour and texture
// coordinate of a cut point are interpolated along the cut edge. Triangles wholly outside, or
// with a corner that is not a finite number, draw nothing.
void ClipTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   float width, float height, float margin, std::vector<SDL_Vertex>* out);

}  // namespace salon::sdl

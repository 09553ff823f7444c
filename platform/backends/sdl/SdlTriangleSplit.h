// Keeps textured triangles within what SDL 2.26's software renderer rasterises correctly.
//
// That renderer copies an upright textured rectangle as a scaled blit, but draws any other textured
// triangle with its own rasteriser, whose texture lookup multiplies a corner's texel coordinate by
// the triangle's area (in half-pixel units, four times the doubled pixel area) in a 32-bit int. A
// triangle large on screen with a large texture overflows that product and the renderer samples
// outside the texture: streaks of colour from elsewhere in memory, or a crash. A turned photo
// spotlight (about 900 pixels tall from an 818 x 1472 texture) is such a triangle. The window's
// accelerated renderers are not affected; a window falling back to the software renderer is.
//
// Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <vector>

namespace salon::sdl {

// The rasteriser's product must stay under this (half the int range leaves room for its own
// rounding of the corners), and at most this many quarterings are made for one draw.
constexpr double kSoftwareProductLimit = 1073741824.0;
constexpr int kSoftwareMaxSplitLevel = 6;

// How many times each triangle of the list must be cut into quarters so that every piece fits
// the software rasteriser, for a texture whose larger side is `textureSide` texels; 0 when the
// list draws right as it is. `indices` may be null (a plain triangle list).
int SoftwareSplitLevel(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, int textureSide);

// Writes the triangles as a plain list into `out` (which keeps its capacity), each cut `level`
// times into quarters at its edges' midpoints. Every triangle gets the same level, so that
// neighbours share their cut points and no seam opens between them.
void SplitTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                    int level, std::vector<SDL_Vertex>* out);

// Whether four vertices lie on an upright rectangle (two x values, two y values), which the
// software renderer copies without its triangle rasteriser.
bool IsUprightRectangle(const SDL_Vertex* vertices, int vertexCount);

}  // namespace salon::sdl

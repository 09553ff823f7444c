/*
 * Cuts triangles into quarters of equal area until area times texture side falls below a limit.
 * SoftwareSplitLevel finds the one level that the worst triangle of a list needs, and
 * SplitTriangles applies it to the whole list through the recursive Emit. IsUprightRectangle
 * stands apart and only compares the coordinates of four vertices.
 */
#include "platform/backends/sdl/SdlTriangleSplit.h"

#include <cmath>

namespace salon::sdl {

namespace {

constexpr double kLimit = kSoftwareProductLimit;
// Six quarterings cut a triangle into 4096 pieces, enough for a texture of the largest size the
// device makes (4096 texels) spread over a screen of 4096 x 4096 pixels.
constexpr int kMaxLevel = kSoftwareMaxSplitLevel;

const SDL_Vertex& Corner(const SDL_Vertex* vertices, const int* indices, int i) {
    return vertices[indices ? indices[i] : i];
}

// Swapping a and b gives the same result, so triangles running along a shared edge in opposite
// directions get an identical cut point. Colour bytes round half up: 10 and 13 give 12.
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
               mid(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

// Appends 4^level triangles, so level 2 turns one triangle into 48 vertices. A negative level
// would never end the recursion.
void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int level,
          std::vector<SDL_Vertex>* out) {
    if (level == 0) {
        out->push_back(a);
        out->push_back(b);
        out->push_back(c);
        return;
    }
    const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
    // Corner pieces keep the winding of the whole triangle, as does the middle one.
    Emit(a, ab, ca, level - 1, out);
    Emit(ab, b, bc, level - 1, out);
    Emit(ca, bc, c, level - 1, out);
    Emit(ab, bc, ca, level - 1, out);
}

}  // namespace

int SoftwareSplitLevel(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, int textureSide) {
    const int count = indices ? indexCount : vertexCount;
    int level = 0;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_FPoint a = Corner(vertices, indices, i).position;
        const SDL_FPoint b = Corner(vertices, indices, i + 1).position;
        const SDL_FPoint c = Corner(vertices, indices, i + 2).position;
        const double doubledArea = std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) -
                                             static_cast<double>(b.y - a.y) * (c.x - a.x));
        // The rasteriser works in half pixels: its area is four times the doubled pixel area.
        double product = 4.0 * doubledArea * textureSide;
        int needed = 0;
        // A right triangle with legs of 1024 pixels and a 1024-texel texture starts at 2^32 and
        // needs two cuts, since 2^30 itself still counts as too large. At kMaxLevel the loop stops
        // even if the product is still over the limit.
        while (product >= kLimit && needed < kMaxLevel) {
            product /= 4;  // each quartering quarters the area
            ++needed;
        }
        if (needed > level) level = needed;
    }
    return level;
}

void SplitTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                    int level, std::vector<SDL_Vertex>* out) {
    // The input must not point into out, which is emptied before the vertices are read.
    out->clear();
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3)
        Emit(Corner(vertices, indices, i), Corner(vertices, indices, i + 1),
             Corner(vertices, indices, i + 2), level, out);
}

bool IsUprightRectangle(const SDL_Vertex* vertices, int vertexCount) {
    if (vertexCount != 4) return false;
    float xs[2] = {vertices[0].position.x, vertices[0].position.x};
    float ys[2] = {vertices[0].position.y, vertices[0].position.y};
    // The second slot of xs or ys counts only once its flag is set; a rectangle without width or
    // height leaves one unset and fails.
    bool secondX = false, secondY = false;
    for (int i = 1; i < 4; ++i) {
        const SDL_FPoint p = vertices[i].position;
        if (p.x != xs[0]) {
            if (secondX && p.x != xs[1]) return false;
            xs[1] = p.x;
            secondX = true;
        }
        if (p.y != ys[0]) {
            if (secondY && p.y != ys[1]) return false;
            ys[1] = p.y;
            secondY = true;
        }
    }
    return secondX && secondY;
}

}  // namespace salon::sdl

#include "platform/backends/sdl/SdlTriangleClip.h"

#include <cmath>

#include "platform/backends/sdl/SdlTriangleSplit.h"

namespace salon::sdl {

namespace {

const SDL_Vertex& Corner(const SDL_Vertex* vertices, const int* indices, int i) {
    return vertices[indices ? indices[i] : i];
}

// In double: a corner may lie a trillion pixels away, and the cut point must still land within a
// small fraction of a pixel of the clip line.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    auto mixByte = [&](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(mix(x, y))); };
    SDL_Vertex m;
    m.position = {static_cast<float>(mix(a.position.x, b.position.x)),
                  static_cast<float>(mix(a.position.y, b.position.y))};
    m.color = {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
               mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)};
    m.tex_coord = {static_cast<float>(mix(a.tex_coord.x, b.tex_coord.x)),
                   static_cast<float>(mix(a.tex_coord.y, b.tex_coord.y))};
    return m;
}

// A convex polygon of at most 3 + 4 corners (each clip line adds at most one).
struct Polygon {
    SDL_Vertex v[8];
    int n = 0;
};

// Keeps the part of `in` where sign * (coordinate axis) <= limit.
void ClipAgainst(const Polygon& in, int axis, double sign, double limit, Polygon* out) {
    out->n = 0;
    auto value = [&](const SDL_Vertex& p) {
        return sign * (axis == 0 ? p.position.x : p.position.y) - limit;
    };
    for (int i = 0; i < in.n; ++i) {
        const SDL_Vertex& a = in.v[i];
        const SDL_Vertex& b = in.v[(i + 1) % in.n];
        const double da = value(a), db = value(b);
        if (da <= 0) out->v[out->n++] = a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // From the inside corner, whichever way the edge runs: the neighbour that shares the
            // edge gets the very same cut point, and no seam opens between the two.
            const bool aInside = da < 0;
            const double di = aInside ? da : db, dout = aInside ? db : da;
            SDL_Vertex cut = Lerp(aInside ? a : b, aInside ? b : a, di / (di - dout));
            (axis == 0 ? cut.position.x : cut.position.y) = static_cast<float>(limit / sign);
            out->v[out->n++] = cut;
        }
    }
}

}  // namespace

bool SoftwareNeedsClipping(const SDL_Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, int textureSide) {
    constexpr float kFar = 1048576.0f;  // 2^20: twice that in half pixels still fits an int
    const double mostCuts = std::pow(4.0, kSoftwareMaxSplitLevel);
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        SDL_FPoint p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = Corner(vertices, indices, i + k).position;
            if (!(std::fabs(p[k].x) <= kFar && std::fabs(p[k].y) <= kFar)) return true;
        }
        const double doubledArea =
            std::fabs(static_cast<double>(p[1].x - p[0].x) * (p[2].y - p[0].y) -
                      static_cast<double>(p[1].y - p[0].y) * (p[2].x - p[0].x));
        // As SoftwareSplitLevel counts it: the rasteriser's area in half pixels times the texels.
        if (4.0 * doubledArea * textureSide / mostCuts >= kSoftwareProductLimit) return true;
    }
    return false;
}

void ClipTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                   float width, float height, float margin, std::vector<SDL_Vertex>* out) {
    out->clear();
    const int count = indices ? indexCount : vertexCount;
    for (int i = 0; i + 2 < count; i += 3) {
        Polygon a, b;
        a.n = 3;
        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            a.v[k] = Corner(vertices, indices, i + k);
            finite = finite && std::isfinite(a.v[k].position.x) && std::isfinite(a.v[k].position.y);
        }
        if (!finite) continue;
        ClipAgainst(a, 0, -1, margin, &b);          // x >= -margin
        ClipAgainst(b, 0, 1, width + margin, &a);   // x <= width + margin
        ClipAgainst(a, 1, -1, margin, &b);          // y >= -margin
        ClipAgainst(b, 1, 1, height + margin, &a);  // y <= height + margin
        for (int k = 1; k + 1 < a.n; ++k) {
            out->push_back(a.v[0]);
            out->push_back(a.v[k]);
            out->push_back(a.v[k + 1]);
        }
    }
}

}  // namespace salon::sdl

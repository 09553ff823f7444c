#include "platform/backends/sdl/SdlBandCut.h"

#include <algorithm>
#include <limits>

namespace salon::sdl {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

int SignOf(float value) {
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Whether the triangles are the fan of a convex polygon, (0 1 2) (0 2 3) ... round its corners
// in order: such triangles never overlap, so their pieces may be drawn in any order. Convex: every
// corner turns the same way, and the edges' directions go round once (each of x and y changes its
// sign at most twice), which a star's corners do not.
bool IsConvexFan(const RenderVertex* vertices, int vertexCount, const int* indices,
                 int indexCount) {
    if (vertexCount < 3) return false;
    if (!indices) {
        if (vertexCount != 3) return false;
    } else {
        if (indexCount != 3 * (vertexCount - 2)) return false;
        for (int i = 0; i < vertexCount - 2; ++i)
            if (indices[3 * i] != 0 || indices[3 * i + 1] != i + 1 || indices[3 * i + 2] != i + 2)
                return false;
    }
    int turn = 0;
    int xFirst = 0, xLast = 0, xChanges = 0, yFirst = 0, yLast = 0, yChanges = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const Vector2 a = vertices[i].position;
        const Vector2 b = vertices[(i + 1) % vertexCount].position;
        const Vector2 c = vertices[(i + 2) % vertexCount].position;
        const Vector2 edge = b - a, next = c - b;
        const int t = SignOf(edge.x * next.y - edge.y * next.x);
        if (t != 0) {
            if (turn != 0 && t != turn) return false;
            turn = t;
        }
        auto count = [](int sign, int* first, int* last, int* changes) {
            if (sign == 0) return;
            if (*first == 0)
                *first = sign;
            else if (sign != *last)
                ++*changes;
            *last = sign;
        };
        count(SignOf(edge.x), &xFirst, &xLast, &xChanges);
        count(SignOf(edge.y), &yFirst, &yLast, &yChanges);
    }
    xChanges += xFirst != xLast;
    yChanges += yFirst != yLast;
    return xChanges <= 2 && yChanges <= 2;
}

// The point where the edge (p, q) crosses the row `v` of the image (strictly between its ends),
// interpolated from the end higher up in the image whichever way the edge runs.
RenderVertex Crossing(const RenderVertex& p, const RenderVertex& q, float v) {
    const RenderVertex& from = p.uv.y < q.uv.y ? p : q;
    const RenderVertex& to = p.uv.y < q.uv.y ? q : p;
    const float t = (v - from.uv.y) / (to.uv.y - from.uv.y);
    RenderVertex cut;
    cut.position = from.position + (to.position - from.position) * t;
    cut.color = {from.color.r + (to.color.r - from.color.r) * t,
                 from.color.g + (to.color.g - from.color.g) * t,
                 from.color.b + (to.color.b - from.color.b) * t,
                 from.color.a + (to.color.a - from.color.a) * t};
    cut.uv = {from.uv.x + (to.uv.x - from.uv.x) * t, v};
    return cut;
}

}  // namespace

void BandCut::Reserve(int vertices) {
    _vertices.reserve(static_cast<size_t>(vertices));
    _indices.reserve(static_cast<size_t>(vertices) * 3);
    _runs.reserve(static_cast<size_t>(vertices) / 3 + kMostImageBands);
}

float BandCut::Above(int band) const {
    return band == 0 ? -kInfinity : _seams[band - 1];
}

float BandCut::Below(int band) const {
    return band == _bandCount - 1 ? kInfinity : _seams[band];
}

int BandCut::BandOf(float v) const {
    int band = 0;
    while (band < _bandCount - 1 && !(v <= _seams[band])) ++band;
    return band;
}

RenderVertex BandCut::InBand(const RenderVertex& v, int band) const {
    const ImageBand& b = _bands[band];
    RenderVertex moved = v;
    moved.uv.y = (v.uv.y * _height - static_cast<float>(b.firstRow)) / static_cast<float>(b.rows);
    return moved;
}

void BandCut::StartRun(int band) {
    if (!_runs.empty() && _runs.back().band == band) return;
    Run run;
    run.band = band;
    run.firstVertex = static_cast<int>(_vertices.size());
    run.firstIndex = static_cast<int>(_indices.size());
    _runs.push_back(run);
}

void BandCut::AddPiece(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                       int band) {
    const float above = Above(band), below = Below(band);
    // A triangle cut by two parallel lines keeps at most five corners (each edge gives at most
    // three: room for those).
    RenderVertex piece[9];
    int corners = 0;
    const RenderVertex* triangle[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const RenderVertex& p = *triangle[i];
        const RenderVertex& q = *triangle[(i + 1) % 3];
        const float pv = p.uv.y, qv = q.uv.y;
        if (pv >= above && pv <= below) piece[corners++] = p;
        // The lines the edge crosses between its ends, in the order it meets them.
        if (pv < qv) {
            if (pv < above && above < qv) piece[corners++] = Crossing(p, q, above);
            if (pv < below && below < qv) piece[corners++] = Crossing(p, q, below);
        } else if (pv > qv) {
            if (qv < below && below < pv) piece[corners++] = Crossing(p, q, below);
            if (qv < above && above < pv) piece[corners++] = Crossing(p, q, above);
        }
    }
    if (corners < 3) return;
    StartRun(band);
    Run& run = _runs.back();
    for (int i = 0; i < corners; ++i) _vertices.push_back(InBand(piece[i], band));
    for (int i = 1; i + 1 < corners; ++i) {
        _indices.push_back(run.vertexCount);
        _indices.push_back(run.vertexCount + i);
        _indices.push_back(run.vertexCount + i + 1);
    }
    run.vertexCount += corners;
    run.indexCount += 3 * (corners - 2);
}

void BandCut::Cut(const ImageBand* bands, int bandCount, int height, const RenderVertex* vertices,
                  int vertexCount, const int* indices, int indexCount) {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    _bands = bands;
    _bandCount = std::clamp(bandCount, 0, kMostImageBands);
    _height = static_cast<float>(height);
    if (_bandCount == 0 || height <= 0 || vertexCount <= 0) return;
    for (int k = 0; k + 1 < _bandCount; ++k)
        _seams[k] = static_cast<float>(bands[k].bottom) / _height;

    float top = kInfinity, bottom = -kInfinity;
    for (int i = 0; i < vertexCount; ++i) {
        top = std::min(top, vertices[i].uv.y);
        bottom = std::max(bottom, vertices[i].uv.y);
    }
    const int firstBand = BandOf(top), lastBand = BandOf(bottom);
    if (firstBand == lastBand) {
        // Within one band, as most draws are: moved into it whole.
        StartRun(firstBand);
        Run& run = _runs.back();
        for (int i = 0; i < vertexCount; ++i) _vertices.push_back(InBand(vertices[i], firstBand));
        run.vertexCount = vertexCount;
        const int count = indices ? indexCount : vertexCount;
        for (int i = 0; i < count; ++i) _indices.push_back(indices ? indices[i] : i);
        run.indexCount = count;
        return;
    }
    const int triangles = (indices ? indexCount : vertexCount) / 3;
    auto corner = [&](int triangle, int k) -> const RenderVertex& {
        return vertices[indices ? indices[3 * triangle + k] : 3 * triangle + k];
    };
    if (IsConvexFan(vertices, vertexCount, indices, indexCount)) {
        for (int band = firstBand; band <= lastBand; ++band)
            for (int t = 0; t < triangles; ++t)
                AddPiece(corner(t, 0), corner(t, 1), corner(t, 2), band);
        return;
    }
    // Triangles that may overlap keep their order; the pieces of one never overlap, so each
    // triangle's go first in the band the last run has, if it has a piece there.
    for (int t = 0; t < triangles; ++t) {
        const RenderVertex &a = corner(t, 0), &b = corner(t, 1), &c = corner(t, 2);
        const int from = BandOf(std::min({a.uv.y, b.uv.y, c.uv.y}));
        const int to = BandOf(std::max({a.uv.y, b.uv.y, c.uv.y}));
        if (!_runs.empty() && _runs.back().band == to && to != from) {
            for (int band = to; band >= from; --band) AddPiece(a, b, c, band);
        } else {
            for (int band = from; band <= to; ++band) AddPiece(a, b, c, band);
        }
    }
}

}  // namespace salon::sdl

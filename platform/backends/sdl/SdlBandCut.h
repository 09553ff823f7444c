// Draws of an image that is held as several textures, bands of its rows (SdlImageUpload.h makes
// them), cut where the bands meet: each piece of a triangle is drawn with the band it lies in,
// its texture coordinates moved into that band. Positions, colours and texture coordinates of a
// cut point are interpolated along the edge it cuts, always from the edge's end higher up in the
// image, so that two triangles sharing an edge cut it at the very same point and the pieces meet
// without a gap or an overlap. Each band holds the image row on either side of its own rows, so a
// filtered sample at its edge reads the texels the whole image would have given it: the picture
// stays the same (but for a rounding step in rare pixels).
//
// The pieces go out as runs, one band each, in an order that draws the same picture: a draw whose
// triangles cannot overlap (the fan of a convex polygon, as a sprite is drawn) goes band by band,
// one run for each band it touches; any other keeps the order of its triangles.
//
// Internal to the SDL backend.
#pragma once

#include <vector>

#include "platform/backends/RenderDevice.h"

namespace salon::sdl {

// The most bands an image is held in.
constexpr int kMostImageBands = 16;

// One band of an image `height` rows tall: drawn for the rows [top, bottom), holding the rows
// [firstRow, firstRow + rows) (its own and the one beyond each edge inside the image).
struct ImageBand {
    int top = 0, bottom = 0;
    int firstRow = 0, rows = 0;
};

class BandCut {
public:
    struct Run {
        int band = 0;  // index into the bands given to Cut
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the run's first vertex
    };

    // Room for this many vertices and indices before a cut needs more.
    void Reserve(int vertices);

    // Cuts the triangles (`indices` null: a plain list) of a draw with the image of `bands` (at
    // most kMostImageBands, top to bottom), `height` rows in all. The indices must name vertices
    // of the list.
    void Cut(const ImageBand* bands, int bandCount, int height, const RenderVertex* vertices,
             int vertexCount, const int* indices, int indexCount);

    const std::vector<Run>& Runs() const { return _runs; }
    const RenderVertex* Vertices(const Run& run) const { return &_vertices[run.firstVertex]; }
    const int* Indices(const Run& run) const { return &_indices[run.firstIndex]; }

private:
    // The band's slab in texture coordinates: open-ended above the first band and below the last.
    float Above(int band) const;
    float Below(int band) const;
    // The first band whose slab reaches down to `v`.
    int BandOf(float v) const;
    // Adds the part of triangle (a, b, c) inside `band`'s slab to the run of that band (a new run
    // if the last one is another band's).
    void AddPiece(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int band);
    RenderVertex InBand(const RenderVertex& v, int band) const;
    void StartRun(int band);

    const ImageBand* _bands = nullptr;
    int _bandCount = 0;
    float _height = 0;
    float _seams[kMostImageBands] = {};  // texture coordinate where band k ends and k + 1 begins
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    std::vector<Run> _runs;
};

}  // namespace salon::sdl

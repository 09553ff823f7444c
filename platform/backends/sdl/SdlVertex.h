// The runtime's vertices as SDL's renderer takes them.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/backends/RenderDevice.h"

namespace salon {

// Written so that NaN lands on 0 rather than in an undefined conversion.
inline uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0;
    if (channel >= 1) return 255;
    return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

inline SDL_Vertex ToSdlVertex(const RenderVertex& v) {
    return SDL_Vertex{
        SDL_FPoint{v.position.x, v.position.y},
        SDL_Color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
        SDL_FPoint{v.uv.x, v.uv.y}};
}

// Whether SDL's renderer takes these as a list of triangles: whole triangles, every index naming
// one of the vertices.
inline bool DrawableTriangles(int vertexCount, const int* indices, int indexCount) {
    if (!indices) return vertexCount % 3 == 0;
    if (indexCount % 3 != 0) return false;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    return true;
}

// Draws with the texture's own alpha blending, or (`opaque`) writing its pixels without blending;
// a texture otherwise always blends, so its mode is set back at once. SDL takes the mode with the
// draw when it is asked, so later draws of the texture are not affected.
inline void RenderGeometryAs(SDL_Renderer* renderer, SDL_Texture* texture, bool opaque,
                             const SDL_Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    if (opaque && texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
    if (opaque && texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace salon

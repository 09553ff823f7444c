#include "platform/backends/sdl/SdlSoftwareDevice.h"

#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <utility>

namespace salon {

namespace {

static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the byte swap below is for little-endian pixels");

// Swaps the first and third byte of every pixel: ARGB8888 and RGBA32 hold them in reverse order.
void SwapRedAndBlue(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto* p =
            static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x, p += 4) std::swap(p[0], p[2]);
    }
}

}  // namespace

std::unique_ptr<SdlSoftwareDevice> SdlSoftwareDevice::Create(int width, int height,
                                                             std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "software device needs a positive size";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        if (error) *error = std::string("cannot make a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlSoftwareDevice>(new SdlSoftwareDevice(surface, renderer));
}

SdlSoftwareDevice::SdlSoftwareDevice(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderDevice(renderer), _surface(surface) {
    // Without its buffer (or with an SDL it does not know) every copy is SDL's own.
    _scaledCopy.Prepare(surface->w);
}

SdlSoftwareDevice::~SdlSoftwareDevice() {
    ReleaseResources();
    DestroyRenderer();
    SDL_FreeSurface(_surface);
}

bool SdlSoftwareDevice::DrawSoftwareTriangles(SDL_Texture* texture, const SDL_Vertex* vertices,
                                              int vertexCount, const int* indices, int indexCount) {
    return _ownScaledCopies && _scaledCopy.Draw(Renderer(), _surface, texture, vertices,
                                                vertexCount, indices, indexCount);
}

bool SdlSoftwareDevice::WriteFramePng(const std::string& path, std::string* error) {
    // Drawing was flushed at the end of the frame, so the surface holds it whole. The PNG writer
    // takes bytes in R, G, B, A order and would convert the frame into a copy as large as the
    // screen; the frame's own bytes are put in that order for it instead, and back afterwards.
    SDL_Surface* asRgba = SDL_CreateRGBSurfaceWithFormatFrom(
        _surface->pixels, _surface->w, _surface->h, 32, _surface->pitch, SDL_PIXELFORMAT_RGBA32);
    if (!asRgba) {
        if (error) *error = "cannot save " + path + ": " + SDL_GetError();
        return false;
    }
    SwapRedAndBlue(_surface);
    const bool saved = IMG_SavePNG(asRgba, path.c_str()) == 0;
    SwapRedAndBlue(_surface);
    SDL_FreeSurface(asRgba);
    if (!saved) {
        if (error) *error = "cannot save " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<RenderDevice> CreateSoftwareDevice(int width, int height, std::string* error) {
    return SdlSoftwareDevice::Create(width, height, error);
}

}  // namespace salon

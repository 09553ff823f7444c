#include "platform/backends/sdl/SdlSoftwareDevice.h"

#include <SDL_image.h>

namespace salon {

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
    : SdlRenderDevice(renderer), _surface(surface) {}

SdlSoftwareDevice::~SdlSoftwareDevice() {
    ReleaseResources();
    DestroyRenderer();
    SDL_FreeSurface(_surface);
}

bool SdlSoftwareDevice::WriteFramePng(const std::string& path, std::string* error) {
    // Drawing was flushed at the end of the frame, so the surface holds it whole.
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        if (error) *error = "cannot save " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<RenderDevice> CreateSoftwareDevice(int width, int height, std::string* error) {
    return SdlSoftwareDevice::Create(width, height, error);
}

}  // namespace salon

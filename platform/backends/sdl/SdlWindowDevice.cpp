#include "platform/backends/sdl/SdlWindowDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

namespace salon {

std::unique_ptr<SdlWindowDevice> SdlWindowDevice::Create(int width, int height,
                                                         const std::string& title,
                                                         std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "window needs a positive size";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // In a browser the window is the page's canvas: its pixels follow the device pixel ratio,
    // so a phone's screen is drawn sharp.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (error) *error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
#ifdef __EMSCRIPTEN__
    // The page's canvas keeps the frame until the browser next shows the page, which is all
    // a QA script's screenshot needs (its frames run without a pause); an offscreen frame
    // would cost a copy and a wait for the GPU every frame.
    const bool canKeepFrame = false;
#else
    const bool canKeepFrame = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
#endif
    return std::unique_ptr<SdlWindowDevice>(new SdlWindowDevice(window, renderer, canKeepFrame));
}

SdlWindowDevice::SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool canKeepFrame)
    : SdlRenderDevice(renderer), _window(window), _canKeepFrame(canKeepFrame) {}

SdlWindowDevice::~SdlWindowDevice() {
    if (_frame) SDL_DestroyTexture(_frame);
    _frame = nullptr;
    ReleaseResources();
    DestroyRenderer();
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowDevice::GameSize(int windowWidth, int windowHeight, int* width, int* height) {
    *width = windowWidth;
    *height = windowHeight;
    if (windowWidth > 0 && static_cast<int64_t>(windowHeight) * 4 > int64_t{windowWidth} * 3)
        *height = std::max(1, windowWidth * 3 / 4);
}

int SdlWindowDevice::Width() const {
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &ww, &wh);
    GameSize(ww, wh, &w, &h);
    return w;
}

int SdlWindowDevice::Height() const {
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(Renderer(), &ww, &wh);
    GameSize(ww, wh, &w, &h);
    return h;
}

bool SdlWindowDevice::PrepareFrameTarget() {
    SDL_Renderer* renderer = Renderer();
    int ww = 0, wh = 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &ww, &wh);
    if (ww <= 0 || wh <= 0) return false;  // minimised
    int w = 0, h = 0;
    GameSize(ww, wh, &w, &h);
    // A logical size centres the game in the window at scale 1 and maps mouse positions into
    // it; none when the game fills the window and a window point is one pixel (in a browser a
    // point is device-pixel-ratio pixels, and the mapping is needed even then).
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    const bool logical = h < wh || pointsW != ww || pointsH != wh;
    const int logicalW = logical ? w : 0, logicalH = logical ? h : 0;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (lw != logicalW || lh != logicalH) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    if (!_canKeepFrame) return true;  // draw straight into the window

    if (!_frame || w != _frameWidth || h != _frameHeight) {
        if (_frame) SDL_DestroyTexture(_frame);
        _frame =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        _frameWidth = _frame ? w : 0;
        _frameHeight = _frame ? h : 0;
        // The copy to the window replaces its pixels; blending would mix in the frame's alpha.
        if (_frame) SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    }
    if (!_frame || SDL_SetRenderTarget(renderer, _frame) != 0) {
        // Keep running on screen even if the offscreen frame cannot be had.
        if (_frame) SDL_DestroyTexture(_frame);
        _frame = nullptr;
        _frameWidth = _frameHeight = 0;
        _canKeepFrame = false;
        SDL_SetRenderTarget(renderer, nullptr);
    }
    return true;
}

void SdlWindowDevice::PresentFrame() {
    SDL_Renderer* renderer = Renderer();
    if (_frame) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);  // the bars of a letterboxed window
        SDL_RenderCopy(renderer, _frame, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

bool SdlWindowDevice::WriteFramePng(const std::string& path, std::string* error) {
    int width = _frameWidth, height = _frameHeight;
#ifdef __EMSCRIPTEN__
    if (!_frame) {
        width = Width();
        height = Height();
    }
#else
    if (!_frame) {
        if (error) *error = "cannot save " + path + ": this renderer keeps no copy of the frame";
        return false;
    }
#endif
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = "cannot save " + path + ": " + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = Renderer();
    SDL_SetRenderTarget(renderer, _frame);  // null: the window, the game's part of it
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    bool ok = read && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = "cannot save " + path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::unique_ptr<RenderDevice> CreateWindowDevice(int width, int height, const std::string& title,
                                                 std::string* error) {
    return SdlWindowDevice::Create(width, height, title, error);
}

}  // namespace salon

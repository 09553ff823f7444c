#include "platform/backends/sdl/SdlWindowDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

namespace salon {

std::unique_ptr<SdlWindowDevice> SdlWindowDevice::Create(const SdlWindowDeviceDef& def,
                                                         std::string* error) {
    if (def.width <= 0 || def.height <= 0) {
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
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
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
    std::unique_ptr<SdlWindowDevice> device(new SdlWindowDevice(window, renderer));
    SDL_GetRendererOutputSize(renderer, &device->_targetWidth, &device->_targetHeight);
    // The renderer's GL context is current now, as the queries need. SDL's software renderer
    // draws every frame whole: nothing to keep.
    if (def.keptFrame == KeptFrame::automatic && device->DrawsByBatches() &&
        (device->_frontCopy.Open(window) || sdl::SwapKeepsBackBuffer()))
        device->KeepFramesInBackBuffer();
    return device;
}

SdlWindowDevice::SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderDevice(renderer), _window(window), _windowId(SDL_GetWindowID(window)) {}

void SdlWindowDevice::KeepFramesInBackBuffer() {
    KeepFramesInTarget();
    SDL_AddEventWatch(&SdlWindowDevice::WatchEvents, this);
    _watching = true;
}

int SDLCALL SdlWindowDevice::WatchEvents(void* device, SDL_Event* event) {
    auto* self = static_cast<SdlWindowDevice*>(device);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        self->_targetLost = true;
    } else if (event->type == SDL_WINDOWEVENT && event->window.windowID == self->_windowId) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                self->_targetLost = true;
                break;
            default:
                break;
        }
    }
    return 0;
}

SdlWindowDevice::~SdlWindowDevice() {
    if (_watching) SDL_DelEventWatch(&SdlWindowDevice::WatchEvents, this);
    if (_kept) SDL_FreeSurface(_kept);
    _kept = nullptr;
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
    SDL_GetRendererOutputSize(renderer, &ww, &wh);
    // The back buffer holds the last frame only while the window stayed as it was.
    if (_targetLost.exchange(false) || ww != _targetWidth || wh != _targetHeight) {
        // A driver takes a window's new size at a swap. Shown by copies, the back buffer is
        // never swapped otherwise: it is swapped now, before this frame is drawn into it.
        if (_frontCopy.Opened() && ww > 0 && wh > 0 && (ww != _targetWidth || wh != _targetHeight))
            SDL_RenderPresent(renderer);
        _targetWidth = ww;
        _targetHeight = wh;
        TargetPixelsLost();
    }
    if (ww <= 0 || wh <= 0) return false;  // minimised
    int w = 0, h = 0;
    GameSize(ww, wh, &w, &h);
    // A logical size centres the game in the window at scale 1 and maps mouse positions into
    // it; none when the game fills the window and a window point is one pixel (in a browser a
    // point is device-pixel-ratio pixels, and the mapping is needed even then).
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    _letterboxed = h < wh;
    const bool logical = _letterboxed || pointsW != ww || pointsH != wh;
    const int logicalW = logical ? w : 0, logicalH = logical ? h : 0;
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    if (lw != logicalW || lh != logicalH) SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    return true;
}

void SdlWindowDevice::ClearFrame(SDL_Color clear) {
    SDL_Renderer* renderer = Renderer();
    if (!_letterboxed) {
        SdlRenderDevice::ClearFrame(clear);
        return;
    }
    // A clear fills the whole window: the bars black, then the game's area in its colour.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlWindowDevice::KeepFrame() {
    SDL_Renderer* renderer = Renderer();
    int ww = 0, wh = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &ww, &wh);
    GameSize(ww, wh, &w, &h);
    if (_kept && (_kept->w != w || _kept->h != h)) {
        SDL_FreeSurface(_kept);
        _kept = nullptr;
    }
    // In the PNG writer's byte order, so that saving it takes no converted copy of the screen
    // (22 MB at 2732x2048).
    if (!_kept) _kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_kept) {
        _keepError = SDL_GetError();
        return;
    }
    // The game's area in window pixels: below the top bar when letterboxed. The renderer reads
    // into a copy of what it is asked for before converting it: asked for bands of rows, the
    // copy is a band's size rather than the screen's.
    constexpr int kBandRows = 128;
    SDL_RenderSetLogicalSize(renderer, 0, 0);  // so that the area is read in window pixels
    bool read = true;
    for (int y = 0; read && y < h; y += kBandRows) {
        const SDL_Rect band{0, (wh - h) / 2 + y, w, std::min(kBandRows, h - y)};
        read = SDL_RenderReadPixels(
                   renderer, &band, SDL_PIXELFORMAT_RGBA32,
                   static_cast<uint8_t*>(_kept->pixels) + static_cast<ptrdiff_t>(y) * _kept->pitch,
                   _kept->pitch) == 0;
    }
    if (!read) {
        _keepError = SDL_GetError();
        SDL_FreeSurface(_kept);
        _kept = nullptr;
    }
}

void SdlWindowDevice::PresentFrame() {
    _keepError.clear();
    if (_keepNext) {
        _keepNext = false;
        KeepFrame();
    } else if (_kept) {
        SDL_FreeSurface(_kept);  // no longer the last finished frame
        _kept = nullptr;
    }
    if (!_frontCopy.Opened()) {
        SDL_RenderPresent(Renderer());
        return;
    }
    // Only what was drawn again this frame differs from what the window shows.
    const SdlFrameCache& cache = FrameCache();
    if (cache.LastDrawn() != SdlFrameCache::Drawn::changes) {
        _frontCopy.Copy(0, 0, _targetWidth, _targetHeight, _targetHeight);
        return;
    }
    const int top = (_targetHeight - Height()) / 2;  // below the bar of a letterboxed window
    for (const SDL_Rect& r : cache.LastRedrawn())
        _frontCopy.Copy(r.x, top + r.y, r.w, r.h, _targetHeight);
}

bool SdlWindowDevice::WriteFramePng(const std::string& path, std::string* error) {
    if (!_kept) {
        if (error)
            *error = "cannot save " + path + ": " +
                     (_keepError.empty()
                          ? "the last frame was not kept (ask with KeepNextFrame before drawing it)"
                          : "the frame could not be read back: " + _keepError);
        return false;
    }
    if (IMG_SavePNG(_kept, path.c_str()) != 0) {
        if (error) *error = "cannot save " + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<RenderDevice> CreateWindowDevice(int width, int height, const std::string& title,
                                                 std::string* error, KeptFrame kept) {
    SdlWindowDeviceDef def;
    def.width = width;
    def.height = height;
    def.title = title;
    def.keptFrame = kept;
    return SdlWindowDevice::Create(def, error);
}

}  // namespace salon

// The on-screen device: a resizable SDL window with an accelerated renderer (software when no
// accelerated one can be made). Width and Height follow the window's drawable size, so the game
// sees the window's own shape, as it sees a device's screen; only a window narrower than 4:3 (a
// square or a portrait one) shows the game at full width and 4:3 height with black bars above
// and below, since the scenes fit every shape from 4:3 to 21:9. SDL then gives mouse positions
// in the game's pixels.
//
// Frames are drawn straight into the window's back buffer (in a browser, the page's canvas), or
// while they change little copied there from the kept frame (SdlFrameCache.h); the back buffer
// is gone once presented. Where the GL driver can keep the back buffer's pixels from one frame
// to the next (SdlKeptBackBuffer.h: GLX showing parts of it without a swap, or an EGL swap that
// preserves it), the back buffer itself is the kept frame, redrawn only where frames change, and
// with GLX only what was redrawn is copied to the window; a window event that may cost it its
// pixels (a resize, an expose, a restore, a renderer reset) makes the next frame whole. A frame
// asked for with KeepNextFrame is read back just before its present and kept (the game's area,
// without bars) for SavePng until the next frame ends. Holds one reference on SDL's video subsystem
// for its lifetime; the caller pumps events.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/sdl/SdlKeptBackBuffer.h"
#include "platform/backends/sdl/SdlRenderDevice.h"

namespace salon {

struct SdlWindowDeviceDef {
    int width = 1280, height = 720;
    std::string title = "Salon";
    KeptFrame keptFrame =
        KeptFrame::automatic;  // for redrawing only what changed (SdlFrameCache.h)
};

class SdlWindowDevice : public SdlRenderDevice {
public:
    // Returns null and a reason when no window or renderer can be made.
    static std::unique_ptr<SdlWindowDevice> Create(const SdlWindowDeviceDef& def,
                                                   std::string* error);
    ~SdlWindowDevice() override;

    // The last frame is kept in the window's back buffer (else, while the frame cache is on, in
    // a texture).
    bool KeepsFrameInBackBuffer() const { return FrameCache().KeptInTarget(); }
    // The SDL window, for tests and tools that reach SDL themselves.
    SDL_Window* Window() const { return _window; }

    int Width() const override;
    int Height() const override;
    void KeepNextFrame() override { _keepNext = true; }

    // The game's size in a window of `windowWidth` x `windowHeight` pixels.
    static void GameSize(int windowWidth, int windowHeight, int* width, int* height);

protected:
    bool PrepareFrameTarget() override;
    void ClearFrame(SDL_Color clear) override;
    bool GameFillsTarget() const override { return !_letterboxed; }
    void PresentFrame() override;
    bool WriteFramePng(const std::string& path, std::string* error) override;

private:
    // Takes ownership of both.
    SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer);
    void KeepFrame();
    // Keeps the last frame in the back buffer and watches for what may cost it its pixels.
    void KeepFramesInBackBuffer();
    // SDL's event watch, called as events are queued (on the thread that queues them).
    static int SDLCALL WatchEvents(void* device, SDL_Event* event);

    SDL_Window* _window = nullptr;
    bool _letterboxed = false;     // this frame shows bars above and below the game
    bool _keepNext = false;        // read the coming frame back before presenting it
    SDL_Surface* _kept = nullptr;  // the last finished frame, if it was asked for
    std::string _keepError;        // why the asked-for frame could not be kept

    // The last frame kept in the back buffer: how it is shown, and what may have cost it its
    // pixels.
    sdl::FrontCopy _frontCopy;  // opened: shown by copying what changed, swapped only on resizes
    uint32_t _windowId = 0;
    bool _watching = false;                   // WatchEvents is registered
    std::atomic<bool> _targetLost{false};     // an event since the last frame may have lost them
    int _targetWidth = 0, _targetHeight = 0;  // the window's drawable size at the last frame
};

}  // namespace salon

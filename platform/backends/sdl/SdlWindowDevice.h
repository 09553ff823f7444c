// The on-screen device: a resizable SDL window with an accelerated renderer (software when no
// accelerated one can be made). Width and Height follow the window's drawable size, so the game
// sees the window's own shape, as it sees a device's screen; only a window narrower than 4:3 (a
// square or a portrait one) shows the game at full width and 4:3 height with black bars above
// and below, since the scenes fit every shape from 4:3 to 21:9. SDL then gives mouse positions
// in the game's pixels.
//
// Frames are drawn straight into the window's back buffer (in a browser, the page's canvas), or
// while they change little copied there from the kept frame (SdlFrameCache.h); the back buffer
// is gone once presented; a frame asked for with KeepNextFrame is read back just before its
// present and kept (the game's area, without bars) for SavePng until the next frame ends. Holds
// one reference on SDL's video subsystem for its lifetime; the caller pumps events.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/SdlRenderDevice.h"

namespace salon {

class SdlWindowDevice : public SdlRenderDevice {
public:
    // Returns null and a reason when no window or renderer can be made.
    static std::unique_ptr<SdlWindowDevice> Create(int width, int height, const std::string& title,
                                                   std::string* error);
    ~SdlWindowDevice() override;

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

    SDL_Window* _window = nullptr;
    bool _letterboxed = false;     // this frame shows bars above and below the game
    bool _keepNext = false;        // read the coming frame back before presenting it
    SDL_Surface* _kept = nullptr;  // the last finished frame, if it was asked for
    std::string _keepError;        // why the asked-for frame could not be kept
};

}  // namespace salon

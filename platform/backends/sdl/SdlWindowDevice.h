// The on-screen device: a resizable SDL window with an accelerated renderer (software when no
// accelerated one can be made). Width and Height follow the window's drawable size, so the game
// sees the window's own shape, as it sees a device's screen; only a window narrower than 4:3 (a
// square or a portrait one) shows the game at full width and 4:3 height with bars above and
// below, since the scenes fit every shape from 4:3 to 21:9. SDL then gives mouse positions in the
// game's pixels.
//
// Each frame is drawn into an offscreen texture of the window's size and then copied to the
// window, so the last finished frame can still be read for SavePng after it was presented. In a
// browser the frame goes straight to the page's canvas, which SavePng reads.
// Holds one reference on SDL's video subsystem for its lifetime; the caller pumps events.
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

    // The game's size in a window of `windowWidth` x `windowHeight` pixels.
    static void GameSize(int windowWidth, int windowHeight, int* width, int* height);

protected:
    bool PrepareFrameTarget() override;
    void PresentFrame() override;
    bool WriteFramePng(const std::string& path, std::string* error) override;

private:
    // Takes ownership of both.
    SdlWindowDevice(SDL_Window* window, SDL_Renderer* renderer, bool canKeepFrame);

    SDL_Window* _window = nullptr;
    bool _canKeepFrame = false;     // the renderer can draw into textures
    SDL_Texture* _frame = nullptr;  // the frame being drawn, then the last finished one
    int _frameWidth = 0, _frameHeight = 0;
};

}  // namespace salon

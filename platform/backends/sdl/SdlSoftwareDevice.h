// The headless device: SDL's software renderer drawing into a surface in memory. It needs no
// video driver and gives the same pixels on every machine, which is what screenshots compare.
#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/SdlRenderDevice.h"

namespace salon {

class SdlSoftwareDevice : public SdlRenderDevice {
public:
    // Returns null and a reason when the surface or renderer cannot be made.
    static std::unique_ptr<SdlSoftwareDevice> Create(int width, int height, std::string* error);
    ~SdlSoftwareDevice() override;

protected:
    bool PrepareFrameTarget() override { return true; }
    void PresentFrame() override {}
    bool WriteFramePng(const std::string& path, std::string* error) override;
    bool DecodesIntoTextures() const override { return true; }

private:
    // Takes ownership of both; `renderer` draws into `surface`.
    SdlSoftwareDevice(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* _surface = nullptr;
};

}  // namespace salon

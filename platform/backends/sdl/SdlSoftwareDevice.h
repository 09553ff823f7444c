// The headless device: SDL's software renderer drawing into a surface in memory. It needs no
// video driver and gives the same pixels on every machine, which is what screenshots compare.
// Scaled copies that reach past the screen it draws itself, the same pixels without SDL's buffer
// of the whole copy (SdlScaledCopy.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backends/sdl/SdlRenderDevice.h"
#include "platform/backends/sdl/SdlScaledCopy.h"

namespace salon {

class SdlSoftwareDevice : public SdlRenderDevice {
public:
    // Returns null and a reason when the surface or renderer cannot be made.
    static std::unique_ptr<SdlSoftwareDevice> Create(int width, int height, std::string* error);
    ~SdlSoftwareDevice() override;

    // Scaled copies that reach past the screen can be left to SDL, so that tests can compare
    // the two pictures.
    void SetOwnScaledCopies(bool on) { _ownScaledCopies = on; }
    // The copies drawn by the device itself so far.
    int64_t OwnScaledCopies() const { return _scaledCopy.Copies(); }

protected:
    bool PrepareFrameTarget() override { return true; }
    void PresentFrame() override {}
    bool WriteFramePng(const std::string& path, std::string* error) override;
    bool DecodesIntoTextures() const override { return true; }
    bool DrawSoftwareTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount) override;

private:
    // Takes ownership of both; `renderer` draws into `surface`.
    SdlSoftwareDevice(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* _surface = nullptr;
    sdl::ScaledCopy _scaledCopy;
    bool _ownScaledCopies = true;
};

}  // namespace salon

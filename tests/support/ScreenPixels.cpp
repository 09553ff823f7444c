#include "tests/support/ScreenPixels.h"

// Before SDL_syswm.h, whose X11 headers define macros (None, Bool) that break it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <SDL_syswm.h>

#include "tests/support/WindowTests.h"

#if SALON_TEST_X11 && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace salon::test {

#if SALON_TEST_X11 && defined(SDL_VIDEO_DRIVER_X11)

bool ReadScreenPixels(SDL_Window* window, int x, int y, int width, int height, PngPixels* out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XSync(display, False);  // whatever was sent to the window has reached it
    XImage* image = XGetImage(display, info.info.x11.window, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return false;
    if (image->red_mask != 0xff0000 || image->green_mask != 0xff00 || image->blue_mask != 0xff) {
        XDestroyImage(image);
        return false;  // not the 24-bit colour the pixels are taken apart as below
    }
    out->width = width;
    out->height = height;
    out->rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long pixel = XGetPixel(image, col, row);
            uint8_t* p = &out->rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) +
                                     static_cast<size_t>(col)) *
                                    4];
            p[0] = static_cast<uint8_t>(pixel >> 16);
            p[1] = static_cast<uint8_t>(pixel >> 8);
            p[2] = static_cast<uint8_t>(pixel);
        }
    XDestroyImage(image);
    return true;
}

#else

bool ReadScreenPixels(SDL_Window*, int, int, int, int, PngPixels*) {
    return false;
}

#endif

}  // namespace salon::test

namespace salon::test {
namespace {

// Under X11 the tests hold SDL's video for the whole run, so that the hundreds of windows they
// open and close share one connection to the X server: connecting again for each of them now
// and then fails on a busy machine ("x11 not available").
class HoldX11Video : public ::testing::Environment {
public:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        _held = kWindowTests && driver && std::strcmp(driver, "x11") == 0 &&
                SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    void TearDown() override {
        if (_held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool _held = false;
};

[[maybe_unused]] ::testing::Environment* const kHoldX11Video =
    ::testing::AddGlobalTestEnvironment(new HoldX11Video);

}  // namespace
}  // namespace salon::test

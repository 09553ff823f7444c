// Ways a window's GL back buffer can keep the last frame, so that the frame cache redraws only
// what changed straight into it instead of into a texture copied to the window every frame
// (SdlFrameCache.h). A swap leaves the back buffer undefined unless the driver promises more:
// - GLX_MESA_copy_sub_buffer shows a rectangle of the back buffer without any swap, so the back
//   buffer is never exchanged and keeps what was drawn (FrontCopy); a frame that changed a little
//   then costs the copy of what changed.
// - EGL keeps it across swaps where a preserved swap is granted, and a surface that is no window
//   (the pbuffer of SDL's offscreen driver) is left alone by a swap (SwapKeepsBackBuffer).
// Elsewhere (the browser, GLX without the copy, another driver) the frame stays in a texture.
#pragma once

#include <SDL.h>

namespace salon::sdl {

// Copies parts of a window's back buffer to what the window shows. Holds no resources.
class FrontCopy {
public:
    // With the window's renderer's GL context current: whether the window is drawn through GLX
    // and offers the copy; the window must outlive this.
    bool Open(SDL_Window* window);
    bool Opened() const { return _copy != nullptr; }
    // Shows the rectangle at x, y (window pixels, rows from the top) of a window `windowHeight`
    // pixels high; the GL commands queued so far are flushed first.
    void Copy(int x, int y, int width, int height, int windowHeight) const;

private:
    [[maybe_unused]] void* _display = nullptr;     // the X display
    [[maybe_unused]] unsigned long _drawable = 0;  // the X window
    void (*_copy)() = nullptr;                     // glXCopySubBufferMESA
};

// With the window's GL context current: whether its EGL surface keeps its colour buffer across
// swaps (asked for a preserved swap and granted, or a surface that is no window). False without
// an EGL context, or in a build without libEGL.
bool SwapKeepsBackBuffer();

}  // namespace salon::sdl

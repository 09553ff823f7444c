// What the display shows of a window, read from the X server: the pixels a child sees, which for
// a window that shows its frames by copying parts of its back buffer to the screen may differ
// from the back buffer that screenshots read.
#pragma once

#include <SDL.h>

#include "tests/support/PngPixels.h"

namespace salon::test {

// Reads the rectangle x, y, width, height of `window` as the X server shows it (alpha 255);
// false when the window is not an X11 window or the read fails.
bool ReadScreenPixels(SDL_Window* window, int x, int y, int width, int height, PngPixels* out);

}  // namespace salon::test

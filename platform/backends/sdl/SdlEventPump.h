// Reads the window's events into the runtime's input frame: the mouse as the primary pointer,
// the first finger of a touch screen mapped onto it, a few keys, resizes and quit.
#pragma once

#include "platform/Runtime.h"

namespace salon {

struct WindowEvents {
    bool quit = false;
    bool resized = false;
    int width = 0, height = 0;
};

// Polls every pending event. `in` keeps the held state between calls; edge flags are set for
// presses and releases seen since the last frame. `screenHeight` flips y to lower-left origin.
WindowEvents PumpWindowEvents(InputFrame& in, int screenHeight);

}  // namespace salon

// Reads the window's events into the runtime's input frame: the mouse as the primary pointer,
// the first finger of a touch screen mapped onto it, a few keys, resizes and quit.
#pragma once

#include <cstdint>

#include "platform/Runtime.h"

namespace salon {

struct WindowEvents {
    bool quit = false;
    bool resized = false;
    int width = 0, height = 0;
};

// One per window loop; remembers which finger is the pointer between calls.
class SdlEventPump {
public:
    // Polls every pending event. `in` keeps the held state between calls; edge flags are set for
    // presses and releases seen since the last frame. Positions are pixels of a screen of
    // `screenWidth` x `screenHeight` with y flipped to a lower-left origin.
    //
    // The first finger down on a touch screen drives the pointer until it lifts; other fingers
    // are ignored. The mouse events SDL makes up from touches are dropped, so one touch is one
    // press.
    WindowEvents Pump(InputFrame& in, int screenWidth, int screenHeight);

private:
    bool _fingerDown = false;
    int64_t _touchId = 0;
    int64_t _fingerId = 0;
};

}  // namespace salon

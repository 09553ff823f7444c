// Pointer and keyboard input of the current frame, and the screen size. The primary pointer is
// the mouse in a window and the first finger on a touch screen. Screen positions are in pixels
// with the origin at the lower-left corner and y up.
#pragma once

#include "platform/Math.h"

namespace salon {

enum class Key : int32_t { R, Escape, Space, Return, F1, Count };

namespace input {
// The primary pointer went down in this frame.
bool PointerPressed();
// The primary pointer is down in this frame (the press frame included, the release frame not).
bool PointerHeld();
// The primary pointer was released in this frame.
bool PointerReleased();
Vector2 PointerScreenPosition();
// The pointer position in world units through the main camera (x, y; z is 0).
Vector3 PointerWorldPosition();
bool KeyPressed(Key key);
}  // namespace input

namespace screen {
int Width();
int Height();
}  // namespace screen

}  // namespace salon

// Immediate-mode buttons and labels, for components' Gui() pass (run once a frame, after the
// updates; drawn over everything else). Rectangles are screen pixels with the origin at the
// upper-left corner (x, y, width, height); font sizes are screen pixels. Called outside a Gui
// pass they do nothing. Runs without a drawing device keep the logic and draw nothing.
#pragma once

#include <string_view>

#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace salon::gui {

// A box with a centred label. True in the pass of the frame in which the pointer is released
// inside it after being pressed inside it.
bool Button(float x, float y, float w, float h, std::string_view label);
// Text in a rectangle, placed at its upper-left corner.
void Label(float x, float y, float w, float h, std::string_view text, int fontSize, Color color);
// Text placed in the rectangle by `alignment`.
void Label(float x, float y, float w, float h, std::string_view text, int fontSize, Color color,
           TextAnchor alignment);

}  // namespace salon::gui

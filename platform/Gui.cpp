/*
 * Forwards immediate-mode buttons and labels to the current UiLayer. Without a current layer a
 * button reports false and a label is dropped. The shorter Label delegates to the longer one with
 * an upper-left anchor.
 */
#include "platform/Gui.h"

#include "platform/runtime/UiLayer.h"

namespace salon::gui {

bool Button(float x, float y, float w, float h, std::string_view label) {
    UiLayer* layer = UiLayer::Current();
    return layer && layer->GuiButton(x, y, w, h, label);
}

void Label(float x, float y, float w, float h, std::string_view text, int fontSize, Color color) {
    Label(x, y, w, h, text, fontSize, color, TextAnchor::UpperLeft);
}

void Label(float x, float y, float w, float h, std::string_view text, int fontSize, Color color,
           TextAnchor alignment) {
    if (UiLayer* layer = UiLayer::Current())
        layer->GuiLabel(x, y, w, h, text, fontSize, color, alignment);
}

}  // namespace salon::gui

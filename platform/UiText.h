// UTF-8 text (Chinese included) in a screen-space rect; '\n' breaks lines, nothing wraps.
// fontSize is in reference pixels (scaled with the screen like the rects). The text is drawn
// from textures that are made again only when the text, the size or the screen scale changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/TextAnchor.h"
#include "platform/UiTextBlock.h"

namespace salon {

struct UiBox;

class UiText : public Component {
    SALON_COMPONENT(UiText, Component)
public:
    std::string text;
    int32_t fontSize = 48;  // reference pixels
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;  // of the text block inside the rect
    void SetText(std::string_view t);

    // Runtime-internal: draws in `box` (screen pixels, lower-left origin), `scale` times the
    // canvas scale (the pressed look shrinks a button's text with it).
    void DrawInBox(RenderDevice& device, const UiBox& box, float scale);

protected:
    void OnDestroy() override;

private:
    UiTextBlock _block;
};

}  // namespace salon

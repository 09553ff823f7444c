#include "platform/UiText.h"

#include <cmath>

#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(UiText) {
    SALON_FIELD(text);
    SALON_FIELD(fontSize);
    SALON_FIELD(color);
    SALON_FIELD(alignment);
}

void UiText::SetText(std::string_view t) {
    text.assign(t.data(), t.size());
}

void UiText::OnDestroy() {
    _block.Release();
}

void UiText::DrawInBox(RenderDevice& device, const UiBox& box, float scale) {
    if (color.a <= 0) return;
    // Rendered at the canvas scale; the pressed look's extra scale only shrinks the quads.
    int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * UiCanvas::ScaleFactor()));
    if (px <= 0 || !_block.Prepare(device, text, px)) return;
    float sh = static_cast<float>(World::Get().screenHeight);
    float col = AnchorColumn(alignment), row = AnchorRow(alignment);
    float top = sh - (box.y + box.h);
    // Whole pixels keep the glyphs sharp when nothing scales them.
    Vector2 origin{box.x + col * box.w, top + row * box.h};
    if (scale == 1.0f) {
        origin.x = std::round(origin.x - col * _block.Width()) + col * _block.Width();
        origin.y = std::round(origin.y - row * _block.Height()) + row * _block.Height();
    }
    _block.Draw(device, origin, {scale, 0}, {0, scale}, alignment, color);
}

}  // namespace salon

// Rendered lines of text for the UI toolkit: one texture per line (so that every line can be
// aligned on its own), made through the drawing device only when the text, the pixel size or
// the device changes. Internal to platform/.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TextAnchor.h"

namespace salon {

class RenderDevice;

// The face used for all interface text, under the build's asset products: a CJK face with Latin
// and Chinese glyphs, cut by the build to the characters the game's texts use.
inline constexpr const char* kUiFontFile = "fonts/ui.otf";

class UiTextBlock {
public:
    UiTextBlock() = default;
    UiTextBlock(const UiTextBlock&) = delete;
    UiTextBlock& operator=(const UiTextBlock&) = delete;
    ~UiTextBlock() { Release(); }

    // Makes the line textures for `text` at `pixelSize` unless they exist already. False when
    // there is nothing to draw (a render failure is logged once per text and size).
    bool Prepare(RenderDevice& device, std::string_view text, int pixelSize);
    // Destroys the textures (if their device is still the runtime's).
    void Release();

    // Draws the block: a point (bx, by) of the block, in texture pixels from its upper-left
    // corner with y down, goes to origin + ux * (bx - ax) + uy * (by - ay), where (ax, ay) is
    // the block's own anchor point. Lines are aligned by the anchor's column.
    void Draw(RenderDevice& device, Vector2 origin, Vector2 ux, Vector2 uy, TextAnchor anchor,
              Color color) const;

    float Width() const { return _width; }
    float Height() const { return _height; }
    float LineHeight() const { return _lines.empty() ? 0.0f : _lines.front().height; }
    int PixelSize() const { return _pixelSize; }

private:
    struct Line {
        int32_t texture;
        float width, height;
    };
    std::vector<Line> _lines;
    std::string _text;
    int _pixelSize = 0;
    RenderDevice* _device = nullptr;
    bool _failed = false;
    float _width = 0, _height = 0;
};

}  // namespace salon

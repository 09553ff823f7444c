// What the runtime reads from a sprite's SVG text itself before the SVG reader rasterises it: the
// size and pivot on the root element, and the limits that keep rasterisation bounded. The SVG
// reader accepts nearly anything, so every check that can name the fault happens here.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"

namespace salon {

// Limits on sprite art (docs/scene-format.md states them). The shipped art stays far below.
struct SvgLimits {
    static constexpr double kMaxSidePixels = 4096;  // width or height on the root, 100 px a unit
    static constexpr double kPivotLow = -1, kPivotHigh = 2;  // pivot fractions may reach outside
    static constexpr size_t kMaxBytes = 4 << 20;
    static constexpr size_t kMaxElements = 20000;
    static constexpr double kMinDashPattern = 1;    // user units of one stroke-dasharray period
    static constexpr int kMaxTexturePixels = 4096;  // rasterised width or height
};

struct SvgHeader {
    Vector2 sizePixels;         // width and height on the <svg> element
    Vector2 pivot{0.5f, 0.5f};  // data-pivot, fractions from the lower-left corner
};

// Reads and checks `text`, the whole SVG file. False with *why (no file name; the caller adds it).
bool ReadSvgHeader(std::string_view text, SvgHeader* out, std::string* why);

// Texture size for a sprite of `sizeUnits` world units where the main view shows `pixelsPerUnit`:
// 1.5 times the view's need, at least 8 pixels a side and at most kMaxTexturePixels (scaled down
// together, keeping the aspect).
void SpriteTextureSize(Vector2 sizeUnits, float pixelsPerUnit, int* width, int* height);

}  // namespace salon

// The nine placements of a text block (or of anything else) inside a box, row by row from the
// upper-left corner: 0 upper-left ... 8 lower-right.
#pragma once

#include <cstdint>

#include "platform/Reflect.h"

namespace salon {

enum class TextAnchor : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
SALON_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight)

// The anchor's column (0 left, 0.5 centre, 1 right) and row (0 top, 0.5 middle, 1 bottom).
inline float AnchorColumn(TextAnchor a) {
    return static_cast<float>(static_cast<int32_t>(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
    return static_cast<float>(static_cast<int32_t>(a) / 3) * 0.5f;
}

}  // namespace salon

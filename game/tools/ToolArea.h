// The work area of the tools: the part of the screen above the shelf band. A finger at or below
// its lower edge does not work with a tool.
#pragma once

#include "platform/Math.h"

namespace salon::tool_area {

constexpr float kBottom = -2.0f;

constexpr bool Contains(Vector3 world) {
    return world.y > kBottom;
}
constexpr bool Contains(Vector2 world) {
    return world.y > kBottom;
}

}  // namespace salon::tool_area

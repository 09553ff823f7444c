// Placement of a screen-space element inside its parent: the nearest object above it with a
// UiRect, or the whole screen for the canvas's direct children. An element without a UiRect
// fills its parent's rect. The object's Transform does not move screen-space elements.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class GameObject;

// A rectangle in screen pixels with the origin at the lower-left corner.
struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class UiRect : public Component {
    SALON_COMPONENT(UiRect, Component)
public:
    Vector2 anchor{0.5f, 0.5f};  // point of the parent rect (0..1 from the lower-left)
    Vector2 position;            // offset from the anchor, reference pixels
    Vector2 size{100, 100};      // reference pixels
    Vector2 pivot{0.5f, 0.5f};   // point of this rect put on anchor + position (0..1)
    // Fill the parent rect instead (anchor, size and pivot unused; position still offsets).
    bool stretch = false;

    // The element's rectangle in screen pixels (lower-left origin): x, y, width, height.
    void ScreenRect(float* x, float* y, float* w, float* h) const;

    // This rect placed inside `parent` at the given canvas scale.
    UiBox Place(const UiBox& parent, float scale) const;
    // The screen rectangle of any object: its UiRect inside its parent's rect, the whole screen
    // for a canvas or an object outside any canvas.
    static UiBox BoxOf(const GameObject& object);
};

}  // namespace salon

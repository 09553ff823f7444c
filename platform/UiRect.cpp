/*
 * Turns a UI element's layout fields into a box in screen pixels by climbing its parents as far as
 * the canvas, then placing each rect inside the box found for the one above it. No box is kept, so
 * every query climbs again and sees the current fields.
 */
#include "platform/UiRect.h"

#include "platform/GameObject.h"
#include "platform/UiCanvas.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(UiRect) {
    SALON_FIELD(anchor);
    SALON_FIELD(position);
    SALON_FIELD(size);
    SALON_FIELD(pivot);
    SALON_FIELD(stretch);
}

UiBox UiRect::Place(const UiBox& parent, float scale) const {
    Vector2 offset = position * scale;
    if (stretch) return {parent.x + offset.x, parent.y + offset.y, parent.w, parent.h};
    float w = size.x * scale, h = size.y * scale;
    // With a 1000-wide parent at x 0, anchor.x 1, position.x -20, size.x 100, pivot.x 1 and scale
    // 2, ax is 960, w 200 and the left edge 760.
    float ax = parent.x + anchor.x * parent.w + offset.x;
    float ay = parent.y + anchor.y * parent.h + offset.y;
    return {ax - pivot.x * w, ay - pivot.y * h, w, h};
}

UiBox UiRect::BoxOf(const GameObject& object) {
    World* w = World::TryGet();
    UiBox screen{0, 0, w ? static_cast<float>(w->screenWidth) : UiCanvas::kReferenceWidth,
                 w ? static_cast<float>(w->screenHeight) : UiCanvas::kReferenceHeight};
    // Tested first, so a UiRect on the canvas object itself has no effect.
    if (object.GetComponent<UiCanvas>()) return screen;
    const Transform* parent = object.Node().Parent();
    if (!parent || !UiCanvas::Of(object)) return screen;
    UiBox outer = BoxOf(parent->Owner());
    const auto* rect = object.GetComponent<UiRect>();
    return rect ? rect->Place(outer, UiCanvas::ScaleFactor()) : outer;
}

void UiRect::ScreenRect(float* x, float* y, float* w, float* h) const {
    UiBox b = BoxOf(Owner());
    *x = b.x;
    *y = b.y;
    *w = b.w;
    *h = b.h;
}

}  // namespace salon

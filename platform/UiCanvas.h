// The root of a screen-space UI: the objects under it (with their UiRect placements) are drawn
// over the world cameras, in canvas units of a 1920x1080 reference screen scaled by the screen
// height. Canvases draw in ascending sortingOrder (equal orders in creation order); inside a
// canvas, parents draw before their children and siblings in order. A canvas under another
// canvas is drawn as part of the outer one.
#pragma once

#include "platform/Component.h"

namespace salon {

class GameObject;

class UiCanvas : public Component {
    SALON_COMPONENT(UiCanvas, Component)
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    int32_t sortingOrder = 0;  // canvases draw in ascending order, all after the world cameras

    // Screen pixels per reference pixel: screen height / 1080.
    static float ScaleFactor();
    // The outermost canvas above `object` (itself included), or null for a world object.
    static UiCanvas* Of(const GameObject& object);

    uint32_t createOrder = 0;  // runtime-internal: orders canvases of equal sortingOrder

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace salon

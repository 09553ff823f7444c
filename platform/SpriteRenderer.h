// Draws one sprite with its object's full world transform (rotation with non-uniform scale
// included), tinted by colour. Higher sorting orders draw in front; equal orders keep scene order.
// With `mirrorPastEdges` the picture is drawn twice more, mirrored, against its left and right
// edges: a backdrop made for one screen shape then runs on, seamlessly, across a wider screen.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class SpriteRenderer : public Component {
    SALON_COMPONENT(SpriteRenderer, Component)
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    int32_t sortingOrder = 0;
    bool flipX = false;
    bool mirrorPastEdges = false;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace salon

// Draws one sprite with its object's full world transform (rotation with non-uniform scale
// included), tinted by colour. Higher sorting orders draw in front; equal orders keep scene order.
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

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace salon

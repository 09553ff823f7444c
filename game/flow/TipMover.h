// A page hint arrow: swings back and forth between two local positions, and can be hidden
// together with its collider so that a hidden arrow cannot be pressed (it keeps swinging).
#pragma once

#include <vector>

#include "platform/Component.h"

namespace salon {

class BoxCollider2D;
class SpriteRenderer;

enum class Tip : int32_t { left = 0, right = 1 };
SALON_ENUM(Tip, left, right)

class TipMover : public Component {
    SALON_COMPONENT(TipMover, Component)
public:
    // Shows (true) or hides (false) the arrow's sprite and collider.
    void OnTip(bool on);

    // The two local positions of the swing; pos[0] should lie right of pos[1] by more than 0.1.
    std::vector<Vector2> pos;

protected:
    bool Resolve(std::string* error) override;
    void Update() override;

private:
    Tip _tip = Tip::left;
    float _t = 0;
    int32_t index = 0;  // the position the arrow is heading for
    SpriteRenderer* _renderer = nullptr;
    BoxCollider2D* _collider = nullptr;
};

}  // namespace salon

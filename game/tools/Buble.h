// One shampoo foam bubble of the fixed pool under the tool controller. It swells where it is
// placed, rests on the hair, is washed away by the shower, blown away by the hair dryer and
// parked (its object switched off) by any stroke tool that touches it. The scene owns the object,
// its sprite renderer and box collider; the tool controller switches it on and places it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class SpriteRenderer;

class Buble : public Component {
    SALON_COMPONENT(Buble, Component)
public:
    // Starts swelling from the present scale with a random picture; `layer` is not used.
    void ActivBuble(int32_t layer);
    // The hair dryer was pressed at `pos`: a bubble on the hair turns away from it and flies off.
    void SetHairdryer(Vector3 pos);
    // Parks the bubble out of sight and switches its object off; `clear` keeps its value.
    void ChangePos();

    // Swelling, on the hair, flying-or-parked, reached by the shower. A bubble is created parked.
    bool _bublStop = false;
    bool _visible = false;
    bool _activ = true;
    bool clear = false;

    static constexpr float kFlySpeed = 20;  // units per second along the bubble's up axis
    static constexpr float kFlyBound = 10;  // parked once beyond this in x or y
    static constexpr float kSwellTarget = 1.1f;
    static constexpr float kSwellRate = 15;    // interpolation rate per second
    static constexpr float kSwellDone = 1.0f;  // swelling ends once the scale passes this
    static constexpr float kShrinkRate = 4;    // scale per second while washing away
    static constexpr float kParkScale = 0.3f;  // washed away below this; parked at it

protected:
    void Update() override;

private:
    SpriteRenderer* _spriteRenderer = nullptr;
    std::vector<const Sprite*> _sprites;
};

}  // namespace salon

// The shower's water trigger: a strand that the water reaches hangs down wet. Sits on an object
// with a 2D collider (the water collider that the tool controller moves with the finger).
#pragma once

#include "platform/Component.h"

namespace salon {

class ShowerCollider : public Component {
    SALON_COMPONENT(ShowerCollider, Component)

protected:
    void TriggerBegin(Collider2D& other) override;
};

}  // namespace salon

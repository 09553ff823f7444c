// Marks a side button of the game scene; the game manager holds its buttons by this component.
// Writes its object's name to the log when it starts, so a run shows which buttons came up.
#pragma once

#include "platform/Component.h"

namespace salon {

class ButtonMove : public Component {
    SALON_COMPONENT(ButtonMove, Component)
protected:
    void Start() override;
};

}  // namespace salon

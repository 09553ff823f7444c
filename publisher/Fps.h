// The frame-time label: smoothed frame time in milliseconds and frames per second. Drawn only
// with the developer overlays option.
#pragma once

#include "platform/Component.h"

namespace salon {

class Fps : public Component {
    SALON_COMPONENT(Fps, Component)
public:
    float deltaTime = 0;

protected:
    void Update() override;
    void Gui() override;
};

}  // namespace salon

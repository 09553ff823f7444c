// The menu: its play button opens the game scene.
#pragma once

#include "platform/Component.h"

namespace salon {

class MenuPanel : public Component {
    SALON_COMPONENT(MenuPanel, Component)
public:
    void PlayGame();
};

}  // namespace salon

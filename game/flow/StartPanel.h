// The splash: asks for the load advert, waits 3 s of real time (not scaled by the time scale),
// then opens the menu.
#pragma once

#include "platform/Component.h"

namespace salon {

class StartPanel : public Component {
    SALON_COMPONENT(StartPanel, Component)
protected:
    void Start() override;

private:
    Sequence WaitThenMenu();
};

}  // namespace salon

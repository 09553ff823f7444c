// The quit confirmation, on the panel's own object. Opening asks the channel first: the host may
// quit at once, otherwise the panel shows when the answer comes.
#pragma once

#include <memory>

#include "platform/Component.h"

namespace salon {

class ExitPanel : public Component {
    SALON_COMPONENT(ExitPanel, Component)
public:
    void ShowPanel();
    void HidePanel();
    void QuitGame();

private:
    // An answer arriving after the panel is gone (another scene) does nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace salon

// The logout confirmation, on the panel's own object.
#pragma once

#include "platform/Component.h"

namespace salon {

class LogoutPanel : public Component {
    SALON_COMPONENT(LogoutPanel, Component)
public:
    void ShowPanel();
    void HidePanel();
    void LogoutGame();
};

}  // namespace salon

// The developer button panel: nine immediate-mode buttons that only log their labels. Drawn only
// when the game was started with the developer overlays option, never for children.
#pragma once

#include "platform/Component.h"

namespace salon {

class C_DebugButtons : public Component {
    SALON_COMPONENT(C_DebugButtons, Component)
public:
    Vector2 m_sizeScreen;

protected:
    void Start() override;
    void Gui() override;
};

}  // namespace salon

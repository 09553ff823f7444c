// Asks the host for an icon advert when its object starts.
#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"

namespace salon {

class AdShowNotBtnView : public Component {
    SALON_COMPONENT(AdShowNotBtnView, Component)
public:
    Camera* iconCamera = nullptr;

protected:
    void Start() override;
};

}  // namespace salon

// An advert icon that the channel can switch off: when its object starts it asks for the
// channel information and then shows or hides every advert icon still shown.
#pragma once

#include "platform/Component.h"

namespace salon {

class AdShowIcon : public Component {
    SALON_COMPONENT(AdShowIcon, Component)
public:
    void ChengeShow(bool show);

protected:
    void Start() override;
};

}  // namespace salon

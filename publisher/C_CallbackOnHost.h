// A host message target that only logs what it receives.
#pragma once

#include <string>

#include "platform/Component.h"

namespace salon {

class C_CallbackOnHost : public Component {
    SALON_COMPONENT(C_CallbackOnHost, Component)
public:
    void f_OnHost(std::string _data);
};

}  // namespace salon

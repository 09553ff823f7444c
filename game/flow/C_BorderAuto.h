// Snaps its object to an edge of what `_camera` shows, once, when the object starts: to the left
// or right edge (x only) or to the bottom (y only). Other anchors leave the object where it is.
#pragma once

#include "platform/Component.h"
#include "platform/Ui.h"

namespace salon {

class Camera;

class C_BorderAuto : public Component {
    SALON_COMPONENT(C_BorderAuto, Component)
public:
    Camera* _camera = nullptr;
    TextAnchor me_position = TextAnchor::UpperLeft;

protected:
    bool Resolve(std::string* error) override;
    void Start() override;
};

}  // namespace salon

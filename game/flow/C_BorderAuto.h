// Snaps its object to an edge of what `_camera` shows when the object starts: to the left or
// right edge (x only) or to the bottom (y only), and again whenever the screen changes size (a
// resized window, a turned tablet), so edge buttons stay at the edge. Other anchors leave the
// object where it is.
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
    void Update() override;

private:
    void Place();
    int32_t _placedWidth = 0, _placedHeight = 0;  // the screen size of the last placement
};

}  // namespace salon

// Turns a character's head a little toward the finger and moves its eyes with it, while the
// finger is held in the work area (world y > -2). Sits on the head node.
#pragma once

#include "platform/Component.h"
#include "platform/Transform.h"

namespace salon {

class HeadMover : public Component {
    SALON_COMPONENT(HeadMover, Component)
public:
    bool activ = false;  // the finger is down in the play area and the head follows it

    static constexpr float kEyesRestY = -0.22f;

protected:
    void Start() override;
    void Update() override;

private:
    friend struct HeadMoverAccess;

    Transform* _eyes = nullptr;  // may be absent: then only the head turns
    Quaternion _startPos;        // rest local rotation, taken when the object starts
    Vector3 _pos;                // pointer world point of this frame, depth 0
};

}  // namespace salon

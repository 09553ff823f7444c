#include "game/stage/HeadMover.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Time.h"

namespace salon {

SALON_REFLECT(HeadMover) {
    SALON_FIELD(_eyes);
    SALON_FIELD(_startPos);
    SALON_FIELD(_pos);
    SALON_FIELD(activ);
}

namespace {
// Radians to degrees, divided by 40: the head tilts at most 4.5 degrees either way.
constexpr float kTiltPerRadian = 1.4323945f;
constexpr float kEaseRate = 5;
// Touches in the shelf band at the bottom turn pages, not heads.
constexpr float kWorkAreaBottom = -2;
}  // namespace

void HeadMover::Start() {
    _startPos = Node().LocalRotation();
}

void HeadMover::Update() {
    Vector3 world = input::PointerWorldPosition();
    _pos = {world.x, world.y, 0};
    Transform& head = Node();
    float ease = time::DeltaTime() * kEaseRate;

    if (world.y > kWorkAreaBottom && input::PointerHeld()) {
        activ = true;
        Vector3 d = (_pos - head.Position()).Normalized();
        float angle = std::atan2(d.x, -d.y) * kTiltPerRadian;
        head.SetLocalRotation(
            Quaternion::Lerp(head.LocalRotation(), Quaternion::FromZ(angle), ease));
        if (_eyes) _eyes->SetLocalPosition({_pos.x / 40, _pos.y / 100 + kEyesRestY, 0});
    }
    if (input::PointerReleased()) {
        activ = false;
        if (_eyes) _eyes->SetLocalPosition({0, kEyesRestY, 0});
    }
    if (!activ) {
        head.SetLocalRotation(Quaternion::Lerp(head.LocalRotation(), _startPos, ease));
        if (_eyes) _eyes->SetLocalPosition({0, kEyesRestY, 0});
    }
}

}  // namespace salon

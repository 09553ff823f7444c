/*
 * Advances an angle by 6 radians a second and places the object at that angle on a circle about
 * its starting local position, so Start must run before Update.
 */
#include "bench/CirclingBox.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon::bench {

SALON_REFLECT(CirclingBox) {
    SALON_FIELD(radius);
}

SALON_REFLECT(ListeningBox) {}

void CirclingBox::Start() {
    _home = Node().LocalPosition();
    _angle = 0.37f * _home.x + 0.11f * _home.y;  // neighbours out of step
}

void CirclingBox::Update() {
    _angle += 6.0f * time::DeltaTime();
    Node().SetLocalPosition(_home +
                            Vector3{radius * std::cos(_angle), radius * std::sin(_angle), 0});
}

}  // namespace salon::bench

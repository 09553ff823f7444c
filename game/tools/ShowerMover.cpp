/*
 * Lets a group of drops fall as one and varies their layout at each spawn. Resolve records every
 * drop's home, Spawn shifts the drops around those homes, and Update lowers the whole node until
 * it switches its object off.
 */
#include "game/tools/ShowerMover.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace salon {

SALON_REFLECT(ShowerMover) {
    SALON_FIELD(_capli).Required();
    SALON_FIELD(_home);
    SALON_METHOD(Spawn);
}

bool ShowerMover::Resolve(std::string* /*error*/) {
    // Emptied first so that _home[i] matches _capli[i], whatever the field held before.
    _home.clear();
    for (GameObject* drop : _capli) _home.push_back(drop->Node().LocalPosition());
    return true;
}

void ShowerMover::Spawn() {
    for (size_t i = 0; i < _capli.size(); ++i) {
        Transform& t = _capli[i]->Node();
        Vector3 p = t.LocalPosition();
        float x = p.x + random::Range(-kJitterX, kJitterX);
        float y = p.y + random::Range(-kJitterY, kJitterY);
        const Vector3 home = _home[i];
        // With home.x 0, a drop at 0.4 that draws +0.15 would reach 0.55 and is held at 0.45.
        x = mathf::Clamp(x, home.x - kDriftX, home.x + kDriftX);
        y = mathf::Clamp(y, home.y - kDriftY, home.y + kDriftY);
        t.SetLocalPosition({x, y, 0});
    }
}

void ShowerMover::Update() {
    Node().Translate({0, -kFallSpeed * time::DeltaTime(), 0});
    if (Node().Position().y < kOffBelow) Owner().SetActive(false);
}

}  // namespace salon

// One portion of shower water from the fixed pool under the tool controller: the shower places it
// at the finger and jitters its drops; it then falls and switches itself off below the screen.
// The drop objects are children set in the scene.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class GameObject;

class ShowerMover : public Component {
    SALON_COMPONENT(ShowerMover, Component)
public:
    // Moves every drop by a small random offset from where it is.
    void Spawn();

    static constexpr float kFallSpeed = 10;  // units per second down the object's own axis
    static constexpr float kOffBelow = -10;  // world y below which the water switches off
    static constexpr float kJitterX = 0.15f;
    static constexpr float kJitterY = 0.1f;
    // Offsets add up from spawn to spawn; this keeps a drop within three jitters of its place in
    // the scene, so long showering does not scatter the drops across the screen.
    static constexpr float kDriftX = 3 * kJitterX;
    static constexpr float kDriftY = 3 * kJitterY;

protected:
    bool Resolve(std::string* error) override;
    void Update() override;

private:
    std::vector<GameObject*> _capli;
    std::vector<Vector3> _home;  // each drop's local position in the scene, taken at load
};

}  // namespace salon

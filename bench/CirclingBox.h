// Bench-only: moves its object on a small circle around where it started, every frame.
#pragma once

#include "platform/Component.h"

namespace salon::bench {

class CirclingBox : public Component {
    SALON_COMPONENT(CirclingBox, Component)
public:
    float radius = 0.05f;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 _home;
    float _angle = 0;
};

// Bench-only: a box that listens for overlaps and does nothing with them. With one on every box,
// the boxes pair with each other as every collider did before quiet colliders were filtered.
class ListeningBox : public Component {
    SALON_COMPONENT(ListeningBox, Component)
protected:
    void TriggerBegin(Collider2D&) override {}
};

}  // namespace salon::bench

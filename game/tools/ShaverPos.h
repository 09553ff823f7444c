// The shaver: a stroke trail of the last finger points whose edge trigger throws out particles in
// the colour of the strands it passes and wipes away foam; it changes no strand. Sits on the
// shaver's tool object (at the world origin), which the tool controller switches on while the
// shaver is the tool. References are set in the scene.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class EdgeCollider2D;
class ParticleEmitter;

class ShaverPos : public Component {
    SALON_COMPONENT(ShaverPos, Component)
public:
    static constexpr size_t kMaxPoints = 10;
    static constexpr float kParticleAlpha = 0.4f;

    std::vector<Vector2> pointsList;  // the stroke trail

protected:
    bool Resolve(std::string* error) override;
    void Update() override;
    void TriggerContinue(Collider2D& other) override;

private:
    ParticleEmitter* _partical = nullptr;  // shaving particles
    EdgeCollider2D* _dge = nullptr;
    Vector2 mousePos;  // last finger point in the work area
};

}  // namespace salon

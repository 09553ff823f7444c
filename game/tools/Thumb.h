// The colour tool shared by the eight colour buttons: the tool controller hands it the hair colour
// id and the particle colour of the chosen colour while the finger is held. Its last finger points
// form an edge trigger; a strand the trigger begins to overlap takes the colour, two particle
// effects follow the finger in the colour and foam it touches is wiped away. Sits on the colour
// tool's object (at the world origin). References are set in the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class EdgeCollider2D;
class GameObject;
class InstrumentController;
class SaundController;

class Thumb : public Component {
    SALON_COMPONENT(Thumb, Component)
public:
    static constexpr size_t kMaxPoints = 20;
    static constexpr int32_t kNoise = 8;

    Color colors;                     // particle colour of the chosen colour tool
    int32_t _idColor = 0;             // hair colour id of the chosen colour tool (0..7)
    std::vector<Vector2> pointsList;  // the stroke trail

protected:
    bool Resolve(std::string* error) override;
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;

private:
    void ShowParticles(bool show);

    EdgeCollider2D* _dge = nullptr;
    std::vector<GameObject*> _particle;  // two effects at the finger, each with an emitter
    SaundController* _saund = nullptr;
    InstrumentController* _instrument = nullptr;
    Vector2 mousePos;        // last finger point in the work area
    bool _usedAnim = false;  // the stroke has touched a strand
};

}  // namespace salon

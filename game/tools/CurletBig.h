// A curl tool: the big curler, the small curler and the straightener each carry one, with the curl
// state `id` it gives (scene data). While the finger is held in the work area its last points form
// an edge trigger; a strand the trigger begins to overlap takes the curl state, particles follow
// the finger and foam it touches is wiped away. Sits on its tool object (at the world origin),
// which the tool controller switches on while this tool is the tool. References are set in the
// scene.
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

class CurletBig : public Component {
    SALON_COMPONENT(CurletBig, Component)
public:
    static constexpr size_t kMaxPoints = 10;
    static constexpr int32_t kNoise = 7;

    int32_t id = 0;                   // curl state given to a strand: 0 straight, 1 wavy, 2 curly
    std::vector<Vector2> pointsList;  // the stroke trail

protected:
    bool Resolve(std::string* error) override;
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;

private:
    EdgeCollider2D* _dge = nullptr;
    InstrumentController* _instrument = nullptr;
    GameObject* _particle = nullptr;  // particle effect at the finger
    SaundController* _saund = nullptr;
    Vector3 mousePos;        // last finger point in the work area
    bool _usedAnim = false;  // the stroke has touched a strand
};

}  // namespace salon

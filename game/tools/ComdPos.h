// The comb: while the finger is held in the work area, its last points form an edge trigger; every
// strand the trigger overlaps follows the comb, and foam it touches is wiped away. When a stroke
// that touched a strand ends, every strand is let go and the front strands are re-ranked. Sits on
// the comb's tool object (at the world origin), which the tool controller switches on while the
// comb is the tool. References are set in the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class EdgeCollider2D;
class Hair;
class InstrumentController;
class SaundController;

class ComdPos : public Component {
    SALON_COMPONENT(ComdPos, Component)
public:
    // Orders _hair by layer and collects the front strands (layer 1 or more) into usedHair; runs
    // once, when the comb first runs.
    void SortHair();
    // Re-ranks usedHair at the end of a stroke.
    void RemoveArray();

    static constexpr size_t kMaxPoints = 10;
    static constexpr int32_t kNoise = 4;

    std::vector<Vector2> pointsList;  // the stroke trail
    std::vector<Hair*> usedHair;      // front strands, re-ranked after every stroke

protected:
    bool Resolve(std::string* error) override;
    void Start() override;
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;
    void TriggerEnd(Collider2D& other) override;

private:
    InstrumentController* _instrument = nullptr;
    EdgeCollider2D* _dge = nullptr;
    std::vector<Hair*> _hair;
    SaundController* _saund = nullptr;
    bool _activ = false;  // the stroke has touched a strand
    int32_t _layer = 0;   // strands the trail overlaps now
    Vector3 mousePos;     // last finger point in the work area
    bool _usedAnim = false;
};

}  // namespace salon

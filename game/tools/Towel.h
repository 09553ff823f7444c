// The towel: like the comb a stroke trail of the last finger points, but a towelled strand follows
// the finger itself. When a stroke that touched a strand ends, every strand is let go (each one
// the towel held eases back once) and the front strands are re-ranked. Sits on the towel's tool
// object (at the world origin), which the tool controller switches on while the towel is the tool.
// References are set in the scene.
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

class Towel : public Component {
    SALON_COMPONENT(Towel, Component)
public:
    // Orders _hair by layer and collects the front strands into usedHair; once, at first run.
    void SortHair();
    // Re-ranks usedHair at the end of a stroke.
    void RemoveArray();

    static constexpr size_t kMaxPoints = 30;
    static constexpr int32_t kNoise = 2;

    std::vector<Vector2> pointsList;  // the stroke trail
    std::vector<Hair*> usedHair;      // front strands, re-ranked after every stroke

protected:
    bool Resolve(std::string* error) override;
    void Start() override;
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;

private:
    InstrumentController* _instrument = nullptr;
    EdgeCollider2D* _dge = nullptr;
    std::vector<Hair*> _hair;
    SaundController* _saund = nullptr;
    bool _activ = false;  // the stroke has touched a strand
    bool _usedAnim = false;
    Vector3 mousePos;  // last finger point in the work area
};

}  // namespace salon

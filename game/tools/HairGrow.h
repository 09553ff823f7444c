// The hair-grow lotion: a box trigger on the tool object, which the tool controller moves with the
// finger while it is held; every strand it overlaps grows a little in every physics step, and
// foam it touches is wiped away. Its particle effect runs from the first strand touched until the
// release. References are set in the scene.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace salon {

class GameObject;
class InstrumentController;
class SaundController;

class HairGrow : public Component {
    SALON_COMPONENT(HairGrow, Component)
public:
    static constexpr int32_t kNoise = 6;

protected:
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;

private:
    InstrumentController* _instrument = nullptr;
    SaundController* _saund = nullptr;
    GameObject* _particle = nullptr;  // the grower's particle effect
    bool _usedAnim = false;           // a strand was touched during this hold
};

}  // namespace salon

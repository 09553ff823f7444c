/*
 * Grows the strands under the lotion's trigger and drives the particle effect and the character's
 * reaction. TriggerBegin raises _usedAnim, which Update needs before it starts either;
 * TriggerContinue does the growing, the noise and the foam removal without consulting that flag.
 */
#include "game/tools/HairGrow.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(HairGrow) {
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_particle).Required();
    SALON_FIELD(_usedAnim);
}

void HairGrow::Update() {
    // While the finger is held outside the work area neither branch runs, so the effect keeps the
    // state it last had.
    if (input::PointerHeld() && tool_area::Contains(input::PointerWorldPosition()) && _usedAnim) {
        _instrument->AnimatorControllerOnOff(2);
        _particle->SetActive(true);
        return;
    }
    if (input::PointerReleased()) {
        _particle->SetActive(false);
        _usedAnim = false;
    }
}

void HairGrow::TriggerBegin(Collider2D& other) {
    if (other.Owner().CompareTag("Hair")) _usedAnim = true;
}

void HairGrow::TriggerContinue(Collider2D& other) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        if (Hair* h = o.GetComponent<Hair>()) h->SetHairGrow();
        _saund->WorkInstrument(kNoise);
    }
    if (o.CompareTag("Buble"))
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
}

}  // namespace salon

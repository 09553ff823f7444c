/*
 * Gives strands a curl state as a finger stroke meets them. Update feeds the trail and keeps the
 * particles on the finger, while TriggerBegin sets the curl and records the touch that lets Update
 * ask for the character's reaction.
 */
#include "game/tools/CurletBig.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTool.h"
#include "game/tools/StrokeTrail.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(CurletBig) {
    SALON_FIELD(id);
    SALON_FIELD(_dge).Required();
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_particle).Required();
    SALON_FIELD(pointsList);
    SALON_FIELD(_saund).Required();
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
}

bool CurletBig::Resolve(std::string* /*error*/) {
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    return true;
}

void CurletBig::Update() {
    if (input::PointerPressed()) pointsList.clear();
    if (input::PointerReleased()) {
        _particle->SetActive(false);
        stroke_tool::EndStroke(pointsList, *_dge, *_saund, kNoise);
        _usedAnim = false;
    }
    Vector2 finger;
    const bool drawing = stroke_tool::Follow(pointsList, *_dge, kMaxPoints, finger);
    // Follow's result drives the effect in each frame, so it also goes off during a hold when
    // Follow returns false.
    _particle->SetActive(drawing);
    if (!drawing) return;
    mousePos = {finger.x, finger.y, 0};
    _particle->Node().SetPosition(mousePos);
    if (_usedAnim) _instrument->AnimatorControllerOnOff(2);
}

void CurletBig::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    // Set on entry only: a strand that stays under the trail is not given the state again until it
    // leaves and re-enters.
    if (Hair* h = other.Owner().GetComponent<Hair>()) h->SetCurlet(id);
    _usedAnim = true;
}

void CurletBig::TriggerContinue(Collider2D& other) {
    stroke_tool::Touch(other, *_saund, kNoise);
}

}  // namespace salon

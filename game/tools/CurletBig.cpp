#include "game/tools/CurletBig.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTrail.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(CurletBig) {
    SALON_FIELD(id);
    SALON_FIELD(_dge);
    SALON_FIELD(_instrument);
    SALON_FIELD(_particle);
    SALON_FIELD(pointsList);
    SALON_FIELD(_saund);
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
}

bool CurletBig::Resolve(std::string* error) {
    return RequireFields(*this, {"_dge", "_instrument", "_particle", "_saund"}, error);
}

void CurletBig::Awake() {
    stroke::Reserve(pointsList, kMaxPoints);
}

void CurletBig::Update() {
    if (input::PointerPressed()) pointsList.clear();
    if (input::PointerReleased()) {
        _particle->SetActive(false);
        _saund->OffInstrument(kNoise);
        stroke::Clear(pointsList, *_dge);
        _usedAnim = false;
    }
    if (input::PointerHeld()) {
        Vector3 finger = input::PointerWorldPosition();
        if (tool_area::Contains(finger)) {
            mousePos = {finger.x, finger.y, 0};
            _particle->SetActive(true);
            _particle->Node().SetPosition(mousePos);
            stroke::AddPoint(pointsList, *_dge, {finger.x, finger.y}, kMaxPoints);
            if (_usedAnim) _instrument->AnimatorControllerOnOff(2);
            return;
        }
    }
    _particle->SetActive(false);
}

void CurletBig::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    if (Hair* h = other.Owner().GetComponent<Hair>()) h->SetCurlet(id);
    _usedAnim = true;
}

void CurletBig::TriggerContinue(Collider2D& other) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        _saund->WorkInstrument(kNoise);
    } else if (o.CompareTag("Buble")) {
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
    }
}

}  // namespace salon

#include "game/tools/ComdPos.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/HairRanking.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTrail.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(ComdPos) {
    SALON_FIELD(_instrument);
    SALON_FIELD(_dge);
    SALON_FIELD(_hair);
    SALON_FIELD(_saund);
    SALON_FIELD(pointsList);
    SALON_FIELD(usedHair);
    SALON_FIELD(_activ);
    SALON_FIELD(_layer);
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
    SALON_METHOD(SortHair);
    SALON_METHOD(RemoveArray);
}

bool ComdPos::Resolve(std::string* error) {
    return RequireFields(*this, {"_instrument", "_dge", "_saund", "_hair"}, error);
}

void ComdPos::Awake() {
    stroke::Reserve(pointsList, kMaxPoints);
    usedHair.reserve(_hair.size());
}

void ComdPos::Start() {
    SortHair();
}

void ComdPos::SortHair() {
    hair_ranking::SortByLayer(_hair);
    hair_ranking::CollectFront(_hair, usedHair);
}

void ComdPos::RemoveArray() {
    hair_ranking::Renumber(usedHair);
    _activ = false;
}

void ComdPos::Update() {
    if (input::PointerPressed()) {
        _layer = 0;
        pointsList.clear();
    }
    if (input::PointerReleased() && _activ) {
        _saund->OffInstrument(kNoise);
        stroke::Clear(pointsList, *_dge);
        for (Hair* h : _hair) h->EndCombo();
        RemoveArray();
        _usedAnim = false;
    }
    if (!input::PointerHeld()) return;
    Vector3 finger = input::PointerWorldPosition();
    if (!tool_area::Contains(finger)) return;
    mousePos = {finger.x, finger.y, 0};
    stroke::AddPoint(pointsList, *_dge, {finger.x, finger.y}, kMaxPoints);
    if (_usedAnim) _instrument->AnimatorControllerOnOff(2);
}

void ComdPos::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    _activ = true;
    _usedAnim = true;
    _layer += 1;
}

void ComdPos::TriggerContinue(Collider2D& other) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        if (Hair* h = o.GetComponent<Hair>()) h->SetComb(mousePos);
        _saund->WorkInstrument(kNoise);
    }
    if (o.CompareTag("Buble"))
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
}

void ComdPos::TriggerEnd(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    _layer -= 1;
    if (_layer <= 0)
        for (Hair* h : _hair) h->comboLayer = false;
}

}  // namespace salon

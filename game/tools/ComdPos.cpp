/*
 * Combs strands along a finger stroke and re-ranks the front ones afterwards. Update keeps the
 * trail and the finger point, the trigger callbacks note when the trail meets strands and pass
 * them that point, and the release clears the stroke's state. Start fills usedHair, which the
 * re-ranking works on.
 */
#include "game/tools/ComdPos.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/HairRanking.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTool.h"
#include "game/tools/StrokeTrail.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(ComdPos) {
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_dge).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(pointsList);
    SALON_FIELD(usedHair);
    SALON_FIELD(_activ);
    SALON_FIELD(_layer);
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
    SALON_METHOD(SortHair);
    SALON_METHOD(RemoveArray);
}

bool ComdPos::Resolve(std::string* /*error*/) {
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    usedHair.reserve(_hair.size());
    return true;
}

void ComdPos::Start() {
    SortHair();
}

void ComdPos::SortHair() {
    hair_ranking::SortByLayer(_hair);
    // CollectFront appends, so running this twice without emptying usedHair would list strands
    // twice.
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
    // _activ limits this to strokes that met a strand; other releases leave the ranking as it is.
    if (input::PointerReleased() && _activ) {
        stroke_tool::EndStroke(pointsList, *_dge, *_saund, kNoise);
        for (Hair* h : _hair) h->EndCombo();
        RemoveArray();
        _usedAnim = false;
    }
    Vector2 finger;
    if (!stroke_tool::Follow(pointsList, *_dge, kMaxPoints, finger)) return;
    mousePos = {finger.x, finger.y, 0};
    if (_usedAnim) _instrument->AnimatorControllerOnOff(2);
}

void ComdPos::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    _activ = true;
    _usedAnim = true;
    _layer += 1;
}

void ComdPos::TriggerContinue(Collider2D& other) {
    if (Hair* h = stroke_tool::Touch(other, *_saund, kNoise)) h->SetComb(mousePos);
}

void ComdPos::TriggerEnd(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    _layer -= 1;
    // With two strands under the trail, the first exit leaves 1 and changes nothing; the second
    // gives 0 and clears the flag on the whole list. The count can drop below zero, since a press
    // resets it even if strands are still overlapped.
    if (_layer <= 0)
        for (Hair* h : _hair) h->comboLayer = false;
}

}  // namespace salon

/*
 * Combs strands under the finger's trail and finishes them together when the stroke ends. Start
 * ranks the strands and collects usedHair, which RemoveArray later renumbers. TriggerBegin sets
 * _activ and _usedAnim on the first touch of hair; the first lets Update run the end of the
 * stroke, and both are needed for the working animation.
 */
#include "game/tools/Towel.h"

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

SALON_REFLECT(Towel) {
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_dge).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(pointsList);
    SALON_FIELD(usedHair);
    SALON_FIELD(_activ);
    SALON_FIELD(_usedAnim);
    SALON_FIELD(mousePos);
    SALON_METHOD(SortHair);
    SALON_METHOD(RemoveArray);
}

bool Towel::Resolve(std::string* /*error*/) {
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    // Room for every strand, in case CollectFront takes them all.
    usedHair.reserve(_hair.size());
    return true;
}

void Towel::Start() {
    SortHair();
}

void Towel::SortHair() {
    // Sorting comes first, so CollectFront is given the list in layer order.
    hair_ranking::SortByLayer(_hair);
    hair_ranking::CollectFront(_hair, usedHair);
}

void Towel::RemoveArray() {
    hair_ranking::Renumber(usedHair);
    _activ = false;
    _usedAnim = false;
}

void Towel::Update() {
    if (input::PointerPressed()) pointsList.clear();
    if (input::PointerReleased() && _activ) {
        stroke_tool::EndStroke(pointsList, *_dge, *_saund, kNoise);
        // Every strand in _hair gets EntTowel, touched or not, before RemoveArray renumbers
        // usedHair and clears both flags.
        for (Hair* h : _hair) h->EntTowel();
        RemoveArray();
    }
    // Follow fills this only when it returns true, so it must not be read after the early return.
    Vector2 finger;
    if (!stroke_tool::Follow(pointsList, *_dge, kMaxPoints, finger)) return;
    mousePos = {finger.x, finger.y, 0};
    if (_activ && _usedAnim) _instrument->AnimatorControllerOnOff(2);
}

// The tag alone marks the stroke as active; the Hair component is looked up later, in
// TriggerContinue.
void Towel::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    _activ = true;
    _usedAnim = true;
}

void Towel::TriggerContinue(Collider2D& other) {
    Hair* h = stroke_tool::Touch(other, *_saund, kNoise);
    if (!h) return;
    h->SetComb();
    // The finger lifted while the towel was on this strand: let it go at once.
    if (input::PointerReleased()) h->EndCombo();
}

}  // namespace salon

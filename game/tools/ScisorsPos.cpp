/*
 * Turns the finger's path into a cutting stroke. Update feeds finger points to the edge collider,
 * and the trigger hooks act on whatever that collider overlaps: strands are cut and shed
 * particles, foam is wiped. The flag _usedAnim carries the first touch of hair back to Update,
 * which then keeps asking the instrument for its working animation until release resets the
 * stroke.
 */
#include "game/tools/ScisorsPos.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTrail.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleEmitter.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(ScisorsPos) {
    SALON_FIELD(_partical).Required();
    SALON_FIELD(_particlePos).Required();
    SALON_FIELD(_dge).Required();
    SALON_FIELD(_trailRender).Required();
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_color).MinLength(kHairColours, "one per hair colour id");
    SALON_FIELD(pointsList);
    SALON_FIELD(pointsListLine);
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
    SALON_METHOD(f_Init);
}

// Checks the TrailRenderer at load because f_Init and Update use the component without a null
// test.
bool ScisorsPos::Resolve(std::string* error) {
    if (!_trailRender->Owner().GetComponent<TrailRenderer>()) {
        *error = "field \"_trailRender\": the object has no TrailRenderer";
        return false;
    }
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    pointsListLine.reserve(kLineCapacity);
    return true;
}

void ScisorsPos::f_Init() {
    _trailRender->Owner().GetComponent<TrailRenderer>()->sortingOrder = kTrailOrder;
}

void ScisorsPos::ClearStroke() {
    pointsList.clear();
    pointsListLine.clear();
}

void ScisorsPos::Update() {
    if (input::PointerPressed()) ClearStroke();
    if (input::PointerReleased()) {
        ClearStroke();
        _partical->emissionRate = 0;
        _dge->SetEnabled(false);
        _usedAnim = false;
    }
    if (!input::PointerHeld()) return;
    Vector3 finger = input::PointerWorldPosition();
    if (!tool_area::Contains(finger)) return;
    mousePos = {finger.x, finger.y};
    _particlePos->Node().SetPosition({finger.x, finger.y, 0});
    // Has to be read before AddPoint fills the list. It is true once per stroke, at the first
    // finger position inside the work area, even when the press began below it.
    const bool firstPoint = pointsList.empty();
    // The node moves before Clear runs; clearing first would let the jump from the old place show
    // as a line. The node's own z is kept.
    _trailRender->SetPosition({finger.x, finger.y, _trailRender->Position().z});
    // A new stroke starts its cut line at the finger, not where the last one ended.
    if (firstPoint) _trailRender->Owner().GetComponent<TrailRenderer>()->Clear();
    // AddPoint stays first in the condition, so the trail goes on growing and cutting after
    // pointsListLine has reached its 2048 points. A resting finger repeats its point and adds to
    // neither list.
    if (stroke::AddPoint(pointsList, *_dge, mousePos, kMaxPoints) &&
        pointsListLine.size() < kLineCapacity)
        pointsListLine.push_back(mousePos);
    if (_usedAnim) _instrument->AnimatorControllerOnOff(1);
}

void ScisorsPos::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    if (Hair* h = other.Owner().GetComponent<Hair>()) {
        // Ids 0 to 7 fit a list of eight colours. The sign is tested before the cast, since -1 as
        // size_t would be a huge number.
        const int32_t c = h->_idHairColor;
        // A strand without a colour keeps the colour of the last cut.
        if (c >= 0 && static_cast<size_t>(c) < _color.size()) _partical->startColor = _color[c];
    }
    _saund->WorkInstrument(kNoise);
    _partical->emissionRate = kCutRate;
    _usedAnim = true;
}

void ScisorsPos::TriggerContinue(Collider2D& other) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        if (Hair* h = o.GetComponent<Hair>()) h->SetScisors();
        // Moves the cutting point from the finger to the strand itself; with several strands
        // overlapped, the last one handled decides.
        _particlePos->Node().SetPosition(o.Node().Position());
    }
    if (o.CompareTag("Buble"))
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
}

// Stops only the particles. _usedAnim stays set until release, so the working animation carries on
// between strands of one stroke.
void ScisorsPos::TriggerEnd(Collider2D& other) {
    if (other.Owner().CompareTag("Hair")) _partical->emissionRate = 0;
}

}  // namespace salon

/*
 * Paints strands along the finger's stroke. Update keeps the trail and two particle effects at the
 * finger, while TriggerBegin gives _idColor to a strand the trail starts to overlap. That touch
 * also sets _usedAnim, after which Update asks for the working animation until release. Both
 * colour fields are read at each use, so a new choice applies without a reset.
 */
#include "game/tools/Thumb.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/StrokeTool.h"
#include "game/tools/StrokeTrail.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleEmitter.h"

namespace salon {

SALON_REFLECT(Thumb) {
    SALON_FIELD(colors);
    SALON_FIELD(_idColor);
    SALON_FIELD(_dge).Required();
    // The minimum of two covers the fixed indexes 0 and 1 in ShowParticles and Update; further
    // entries are checked in Resolve but not driven.
    SALON_FIELD(_particle).Required().MinLength(2, "the two particle effects");
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(pointsList);
    SALON_FIELD(mousePos);
    SALON_FIELD(_usedAnim);
}

bool Thumb::Resolve(std::string* error) {
    for (GameObject* p : _particle)
        if (!p->GetComponent<ParticleEmitter>()) {
            *error = "field \"_particle\": every entry needs a ParticleEmitter";
            return false;
        }
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    return true;
}

void Thumb::ShowParticles(bool show) {
    _particle[0]->SetActive(show);
    _particle[1]->SetActive(show);
}

void Thumb::Update() {
    if (input::PointerPressed()) pointsList.clear();
    if (input::PointerReleased()) {
        stroke_tool::EndStroke(pointsList, *_dge, *_saund, kNoise);
        ShowParticles(false);
        _usedAnim = false;
    }
    const bool drawing = stroke_tool::Follow(pointsList, *_dge, kMaxPoints, mousePos);
    // Also hides the effects when the finger leaves the work area in mid-stroke; the trail and
    // _usedAnim are kept for its return.
    ShowParticles(drawing);
    if (!drawing) return;
    for (int i = 0; i < 2; ++i) {
        _particle[i]->Node().SetPosition({mousePos.x, mousePos.y, 0});
        _particle[i]->GetComponent<ParticleEmitter>()->startColor = colors;
    }
    if (_usedAnim) _instrument->AnimatorControllerOnOff(1);
}

// Colours at the start of an overlap, so a strand the trail leaves and meets again takes the
// colour again.
void Thumb::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    if (Hair* h = other.Owner().GetComponent<Hair>()) h->SetColor(_idColor);
    _usedAnim = true;
}

void Thumb::TriggerContinue(Collider2D& other) {
    // The returned strand is not needed, as TriggerBegin has coloured it; this call serves the
    // noise and the foam.
    stroke_tool::Touch(other, *_saund, kNoise);
}

}  // namespace salon

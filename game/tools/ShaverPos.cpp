/*
 * Builds a short edge trigger from the last finger points and uses it to shed coloured particles
 * and wipe foam. Update maintains the trail, and TriggerContinue reacts to what it overlaps; the
 * collider is the link between them. Resolve reserves the room before the first stroke.
 */
#include "game/tools/ShaverPos.h"

#include "game/tools/Buble.h"
#include "game/tools/StrokeTrail.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ParticleEmitter.h"
#include "platform/SpriteRenderer.h"

namespace salon {

SALON_REFLECT(ShaverPos) {
    SALON_FIELD(_partical).Required();
    SALON_FIELD(_dge).Required();
    SALON_FIELD(pointsList);
    SALON_FIELD(mousePos);
}

bool ShaverPos::Resolve(std::string* /*error*/) {
    stroke::Reserve(pointsList, *_dge, kMaxPoints);
    return true;
}

void ShaverPos::Update() {
    if (input::PointerPressed()) pointsList.clear();
    // The collider goes off together with the list, and AddPoint switches it on again at the
    // second point of the next stroke.
    if (input::PointerReleased()) stroke::Clear(pointsList, *_dge);
    if (!input::PointerHeld()) return;
    Vector3 finger = input::PointerWorldPosition();
    if (!tool_area::Contains(finger)) return;
    mousePos = {finger.x, finger.y};
    stroke::AddPoint(pointsList, *_dge, mousePos, kMaxPoints);
}

void ShaverPos::TriggerContinue(Collider2D& other) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        // The strand's own tint; a strand drawn without one sheds white.
        Color c = Color::White();
        if (SpriteRenderer* r = o.GetComponent<SpriteRenderer>()) c = r->color;
        // The strand's own alpha is replaced by the fixed 0.4, so a faded strand sheds particles
        // as strong as a solid one.
        _partical->startColor = {c.r, c.g, c.b, kParticleAlpha};
        _partical->Play();
    } else {
        // Foam is not tagged as hair, so touching it stops the particles before it is wiped below.
        _partical->Stop();
    }
    if (o.CompareTag("Buble"))
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
}

}  // namespace salon

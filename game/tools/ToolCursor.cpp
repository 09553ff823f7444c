#include "game/tools/ToolCursor.h"

#include "game/tools/InstrumentController.h"
#include "game/tools/Thumb.h"
#include "game/tools/ToolArea.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"

namespace salon {

SALON_REFLECT(ToolCursor) {
    SALON_FIELD(_picture).Required();
    SALON_FIELD(_instrument);
    SALON_FIELD(_tool);
    SALON_FIELD(_thumb);
}

bool ToolCursor::Resolve(std::string* error) {
    if (_thumb && !_picture->GetComponent<SpriteRenderer>()) {
        *error = "field \"_picture\": a tinted picture needs a SpriteRenderer";
        return false;
    }
    return true;
}

void ToolCursor::OnEnable() {
    // A tool switched on again shows its picture only from its first update on, at the finger,
    // not for a frame where it was left.
    _picture->SetActive(false);
}

void ToolCursor::Update() {
    Vector3 finger = input::PointerWorldPosition();
    bool show = input::PointerHeld() && tool_area::Contains(finger);
    if (_instrument) show = show && _instrument->idInstrument == _tool;
    _picture->SetActive(show);
    if (!show) return;
    _picture->Node().SetPosition({finger.x, finger.y, 0});
    if (_thumb) _picture->GetComponent<SpriteRenderer>()->color = _thumb->colors;
}

}  // namespace salon

/*
 * Moves a decoration between its shelf slot and the character by drag and drop. PointerDrag raises
 * _activ and keeps the item under its slot; Update waits for the release, then either attaches the
 * item to the character or returns it through ReloadedPos.
 */
#include "game/stage/Decor.h"

#include "game/stage/DecorController.h"
#include "game/stage/SaundController.h"
#include "game/tools/InstrumentController.h"
#include "platform/Input.h"

namespace salon {

SALON_REFLECT(Decor) {
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_pos).MinLength(2, "shelf, worn");
    SALON_FIELD(_spriteRenderer).Required();
    SALON_FIELD(_sprite).MinLength(2, "shelf, worn");
    SALON_FIELD(_chakPoint);
    SALON_FIELD(_decorController).Required();
    SALON_FIELD(_point).Required();
    SALON_FIELD(_startPoint).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_posMover);
    SALON_FIELD(layerSpriteActiv);
    SALON_FIELD(layerSpriteOff);
    SALON_FIELD(id);
    SALON_FIELD(idAll);
    SALON_FIELD(_activ);
    SALON_FIELD(used);
    SALON_METHOD(ReloadedPos);
}

void Decor::ReloadedPos() {
    _activ = false;
    Node().SetParent(&_startPoint->Node(), true);
    Node().SetLocalPosition(_pos[0]);
    _spriteRenderer->sprite = _sprite[0];
    _spriteRenderer->sortingOrder = layerSpriteOff;
}

void Decor::PointerPress() {
    // The pick sound plays on every press, also when no drag follows.
    _saund->ChoeseDecor();
}

void Decor::PointerDrag() {
    _activ = true;
    Vector3 world = input::PointerWorldPosition();
    Node().SetPosition({world.x, world.y, 0});
    _spriteRenderer->sprite = _sprite[1];
    _spriteRenderer->sortingOrder = kOrderDragged;
    // A worn item leaves the character as soon as it is dragged.
    Node().SetParent(&_startPoint->Node(), true);
}

void Decor::Update() {
    if (!_activ || !input::PointerReleased()) return;
    Vector3 p = Node().LocalPosition();
    // An open square reaching 1 to each side of _chakPoint: with a target x of 2, 2.9 is inside
    // and 3 is not. The drag left the item under _startPoint, so p is in slot coordinates.
    bool hit = _chakPoint.x - 1 < p.x && p.x < _chakPoint.x + 1 && _chakPoint.y - 1 < p.y &&
               p.y < _chakPoint.y + 1;
    if (hit) {
        // Must run before the attachment: it sends the whole group back to the shelf, normally
        // this item too, and the lines below then place this one.
        _decorController->ReloadedAll(idAll, id);
        Node().SetParent(&_point->Node(), true);
        _spriteRenderer->sprite = _sprite[1];
        Node().SetLocalPosition(_pos[1]);
        _instrument->AnimatorControllerOnOff(3);
        _spriteRenderer->sortingOrder = layerSpriteActiv;
    } else {
        ReloadedPos();
    }
    _activ = false;
}

}  // namespace salon

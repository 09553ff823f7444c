/*
 * Turns a press into a stored offset that each later drag adds to the pointer.
 */
#include "tests/support/TestDragger.h"

#include "platform/Input.h"
#include "platform/Transform.h"

namespace salon::test {

SALON_REFLECT(TestDragger) {
    SALON_FIELD(_grab);
}

void TestDragger::PointerPress() {
    _grab = Node().Position() - input::PointerWorldPosition();
}

void TestDragger::PointerDrag() {
    Vector3 p = input::PointerWorldPosition() + _grab;
    // Keeps the object's own z, so a drag moves it only in the plane.
    Node().SetPosition({p.x, p.y, Node().Position().z});
}

}  // namespace salon::test

// A test-only component: pressed on its object's box collider, it moves the object with the
// pointer while the press is held (the grab offset kept), as the game's draggable tools do.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon::test {

class TestDragger : public Component {
    SALON_COMPONENT(TestDragger, Component)
protected:
    void PointerPress() override;
    void PointerDrag() override;

private:
    Vector3 _grab;
};

}  // namespace salon::test

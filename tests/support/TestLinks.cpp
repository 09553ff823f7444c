/*
 * Defines the static wake counter and registers the component's fields, the private one included,
 * for reflection.
 */
#include "tests/support/TestLinks.h"

#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"

namespace salon::test {

int32_t TestLinks::awakeCount = 0;

SALON_REFLECT(TestLinks) {
    SALON_STATIC(awakeCount);
    // Awake only ever raises the count, so this callback is what brings it back to zero.
    t.ResetStatics([] { awakeCount = 0; });
    SALON_FIELD(target);
    SALON_FIELD(anchor);
    SALON_FIELD(box);
    SALON_FIELD(sprites);
    SALON_FIELD(objects);
    SALON_FIELD(icon);
    SALON_FIELD(mood);
    SALON_FIELD(numbers);
    SALON_FIELD(where);
    SALON_FIELD(tint);
    SALON_FIELD(label);
    SALON_FIELD(_secret);
}

}  // namespace salon::test

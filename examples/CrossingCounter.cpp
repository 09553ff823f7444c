#include "examples/CrossingCounter.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace salon {

int32_t CrossingCounter::totalCrossings = 0;

SALON_REFLECT(CrossingCounter) {
    SALON_FIELD(colors).MinLength(1, "the tints, one each crossing");
    SALON_FIELD(swelling);
    SALON_FIELD(crossings);
    SALON_FIELD(_sprite).Required();
    SALON_FIELD(_restScale);
    SALON_STATIC(totalCrossings);
    SALON_METHOD(Restart);
    t.ResetStatics([] { totalCrossings = 0; });
}

void CrossingCounter::Awake() {
    _restScale = Node().LocalScale();
    _sprite->color = colors[0];
}

void CrossingCounter::Restart() {
    crossings = 0;
    _sprite->color = colors[0];
}

void CrossingCounter::TriggerBegin(Collider2D& /*other*/) {
    ++crossings;
    ++totalCrossings;
    _sprite->color = colors[static_cast<size_t>(crossings) % colors.size()];
    if (swelling == Swelling::none) return;
    StopSequence("Swell");  // a crossing during a swell starts it again
    StartSequence("Swell", Swell());
}

// Grows at once, holds for a tenth of a second of game time, and is back at its rest scale.
Sequence CrossingCounter::Swell() {
    const float grow = swelling == Swelling::big ? 1.3f : 1.1f;
    Node().SetLocalScale({_restScale.x * grow, _restScale.y * grow, _restScale.z});
    co_await wait::Seconds{0.1f};
    Node().SetLocalScale(_restScale);
}

}  // namespace salon

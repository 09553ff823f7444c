/*
 * Update eases the arrow towards pos[index] and switches index near each end, while OnTip changes
 * visibility without touching the movement.
 */
#include "game/flow/TipMover.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(TipMover) {
    SALON_FIELD(_tip);
    SALON_FIELD(_t);
    SALON_FIELD(index);
    SALON_FIELD(pos).Length(2, "the 2 swing positions");
    SALON_METHOD(OnTip);
}

bool TipMover::Resolve(std::string* error) {
    _renderer = GetComponent<SpriteRenderer>();
    _collider = GetComponent<BoxCollider2D>();
    if (!_renderer || !_collider) {
        *error = "an arrow needs a SpriteRenderer and a BoxCollider2D on its object";
        return false;
    }
    return true;
}

void TipMover::OnTip(bool on) {
    _renderer->SetEnabled(on);
    _collider->SetEnabled(on);
}

void TipMover::Update() {
    Transform& node = Node();
    // The step is a share of the remaining distance: a 0.02 s frame covers 4 % of it. The arrow
    // slows near its target, so the turn below triggers 0.05 short of it.
    Vector2 p = Vector2::Lerp(node.LocalPosition().XY(), pos[index], 2 * time::DeltaTime());
    node.SetLocalPosition({p.x, p.y, 0});
    if (p.x > pos[0].x - 0.05f)
        index = 1;
    else if (p.x < pos[1].x + 0.05f)
        index = 0;
}

}  // namespace salon

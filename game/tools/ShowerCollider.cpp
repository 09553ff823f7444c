/*
 * Calls SetShower on a strand at the moment the collider begins to overlap it, not again while the
 * overlap lasts.
 */
#include "game/tools/ShowerCollider.h"

#include "game/hair/Hair.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"

namespace salon {

SALON_REFLECT(ShowerCollider) {}

void ShowerCollider::TriggerBegin(Collider2D& other) {
    if (!other.Owner().CompareTag("Hair")) return;
    if (Hair* hair = other.Owner().GetComponent<Hair>()) hair->SetShower();
}

}  // namespace salon

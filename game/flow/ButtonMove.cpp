/*
 * Start writes the owning object's name to the log.
 */
#include "game/flow/ButtonMove.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace salon {

SALON_REFLECT(ButtonMove) {}

void ButtonMove::Start() {
    Log(Owner().Name());
}

}  // namespace salon

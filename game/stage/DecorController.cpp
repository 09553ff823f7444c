/*
 * Sends decorations back to their shelf slots, all groups at once or one group chosen by number. A
 * Decor dropped on its target calls ReloadedAll before attaching itself, so the item its group had
 * on the character comes off first.
 */
#include "game/stage/DecorController.h"

#include "game/stage/Decor.h"

namespace salon {

SALON_REFLECT(DecorController) {
    SALON_FIELD(_buses).Required();
    SALON_FIELD(_hats).Required();
    SALON_FIELD(_glases).Required();
    SALON_METHOD(StartGame);
}

void DecorController::StartGame() {
    for (auto* group : {&_buses, &_hats, &_glases})
        for (Decor* d : *group) d->ReloadedPos();
}

void DecorController::ReloadedAll(int32_t idAll, int32_t id) {
    std::vector<Decor*>* group = nullptr;
    switch (idAll) {
        case 0:
            group = &_buses;
            break;
        case 1:
            group = &_hats;
            break;
        case 2:
            group = &_glases;
            break;
        default:
            return;
    }
    for (Decor* d : *group) d->ReloadedPos();
    // ReloadedPos has just cleared _activ on the whole group, so it is raised again here.
    if (id >= 0 && id < static_cast<int32_t>(group->size())) (*group)[id]->_activ = true;
}

}  // namespace salon

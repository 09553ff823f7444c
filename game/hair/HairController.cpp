/*
 * Lays the strands out first, so that the local x scale handed to each strand's SetHaire is read
 * after the layout has set it.
 */
#include "game/hair/HairController.h"

#include <string>

#include "game/hair/Hair.h"
#include "game/hair/HairTest.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(HairController) {
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_hairTest).Required();
    SALON_METHOD(SetHairPlayer);
}

void HairController::SetHairPlayer(int32_t idPlayer) {
    _hairTest->StartGame();
    for (Hair* h : _hair) h->SetHaire(idPlayer, h->Node().LocalScale().x);
}

}  // namespace salon

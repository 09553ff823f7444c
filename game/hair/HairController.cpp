#include "game/hair/HairController.h"

#include <string>

#include "game/hair/Hair.h"
#include "game/hair/HairTest.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(HairController) {
    SALON_FIELD(_hair);
    SALON_FIELD(_hairTest);
    SALON_METHOD(SetHairPlayer);
}

bool HairController::Resolve(std::string* error) {
    if (!_hairTest) return (*error = "_hairTest is not set", false);
    for (size_t i = 0; i < _hair.size(); ++i)
        if (!_hair[i]) return (*error = "_hair entry " + std::to_string(i) + " is not set", false);
    return true;
}

void HairController::SetHairPlayer(int32_t idPlayer) {
    _hairTest->StartGame();
    for (Hair* h : _hair) h->SetHaire(idPlayer, h->Node().LocalScale().x);
}

}  // namespace salon

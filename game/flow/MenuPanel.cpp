/*
 * Requests the level-choice advert placement first, then loads the scene named Scenes_0.
 */
#include "game/flow/MenuPanel.h"

#include "platform/Scene.h"
#include "publisher/AdShow.h"

namespace salon {

SALON_REFLECT(MenuPanel) {
    SALON_METHOD(PlayGame);
}

void MenuPanel::PlayGame() {
    AdShow::AdLevelChoose();
    scenes::Load("Scenes_0");
}

}  // namespace salon

/*
 * Start requests the load advert and launches the wait as a sequence, which loads the menu before
 * calling AdLoadEnd.
 */
#include "game/flow/StartPanel.h"

#include "platform/Scene.h"
#include "publisher/AdShow.h"

namespace salon {

SALON_REFLECT(StartPanel) {}

void StartPanel::Start() {
    AdShow::AdLoad();
    StartSequence("WaitThenMenu", WaitThenMenu());
}

Sequence StartPanel::WaitThenMenu() {
    co_await wait::RealSeconds{3.0f};
    scenes::Load("Menu");
    AdShow::AdLoadEnd();
}

}  // namespace salon

/*
 * Opens, closes and confirms the quit panel, passing each step to AdShow; opening happens in a
 * callback.
 */
#include "game/flow/ExitPanel.h"

#include "platform/GameObject.h"
#include "publisher/AdShow.h"

namespace salon {

SALON_REFLECT(ExitPanel) {
    SALON_METHOD(ShowPanel);
    SALON_METHOD(HidePanel);
    SALON_METHOD(QuitGame);
}

void ExitPanel::ShowPanel() {
    // The callback holds only a weak reference, so it can detect a destroyed panel before touching
    // this.
    std::weak_ptr<int> alive = _alive;
    AdShow::AdQuitFrom([this, alive] {
        if (!alive.lock()) return;
        AdShow::AdCom();
        Owner().SetActive(true);
    });
}

void ExitPanel::HidePanel() {
    AdShow::AdHome();
    Owner().SetActive(false);
}

void ExitPanel::QuitGame() {
    AdShow::AdQuit();
}

}  // namespace salon

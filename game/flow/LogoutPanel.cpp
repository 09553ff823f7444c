/*
 * Shows or hides the panel's own object after notifying AdShow, and forwards a confirmed logout to
 * it.
 */
#include "game/flow/LogoutPanel.h"

#include "platform/GameObject.h"
#include "publisher/AdShow.h"

namespace salon {

SALON_REFLECT(LogoutPanel) {
    SALON_METHOD(ShowPanel);
    SALON_METHOD(HidePanel);
    SALON_METHOD(LogoutGame);
}

void LogoutPanel::ShowPanel() {
    AdShow::AdCom();
    Owner().SetActive(true);
}

void LogoutPanel::HidePanel() {
    AdShow::AdHome();
    Owner().SetActive(false);
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
}

}  // namespace salon

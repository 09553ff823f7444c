/*
 * Sends a single iconNative request at start, its argument joined from two numbers into the string
 * "0_500".
 */
#include "publisher/AdShowNotBtnView.h"

#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

SALON_REFLECT(AdShowNotBtnView) {
    SALON_FIELD(iconCamera);
}

void AdShowNotBtnView::Start() {
    ClientIdeSystem::Control(ClientIde::iconNative, std::to_string(0) + "_" + std::to_string(500));
}

}  // namespace salon

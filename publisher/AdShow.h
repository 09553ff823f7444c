// One static operation per advert moment of the game: each sends its placement to the host
// through ClientIdeSystem. A placement never holds up play: when the host cannot take it, the
// failure is logged and traced and the operation that asked for it goes on.
#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"

namespace salon {

class AdShow : public Component {
    SALON_COMPONENT(AdShow, Component)
public:
    static int32_t adNum;

    static void AdCom();
    static void AdPause();
    static void AdLoad();
    static void AdLoadEnd();
    static void AdWin();
    static void AdLost();
    static void AdLevelChoose();
    static void AdHome();
    static void AdOther();
    static void AdInGame();
    static void AdInGamePause();
    static void AdStartToGame();
    static void AdQuit();
    static void AdLogout();
    static void AdYscl();
    static void AdMore();
    // Shows `ch` when the interface language is Chinese, otherwise `en`.
    static void AdAlert(const std::string& ch, const std::string& en);
    // Asks for the channel first: on channel oppo the host quits at once, otherwise `action`
    // runs (the game then shows its own quit panel).
    static void AdQuitFrom(std::function<void()> action);
};

}  // namespace salon

/*
 * Turns each advert moment of the game into a ClientIdeSystem::Control call, most of them
 * ClientIde::Native with a three-digit string, the rest with an operation of their own. The
 * functions are static, so callers need no instance. Two build on others here: AdPause sends
 * AdCom's request before its own, and AdQuitFrom reaches AdQuit from inside the channel callback.
 */
#include "publisher/AdShow.h"

#include "game/localisation/LanguageManager.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

int32_t AdShow::adNum = 0;

namespace {
void ResetStatics() {
    AdShow::adNum = 0;
}
}  // namespace

SALON_REFLECT(AdShow) {
    SALON_STATIC(adNum);
    // Hands over the function that puts adNum back to its initial 0, since a static outlives the
    // objects of a scene.
    t.ResetStatics(&ResetStatics);
}

void AdShow::AdCom() {
    ClientIdeSystem::Control(ClientIde::Native, "101");
}

void AdShow::AdPause() {
    AdCom();
    ClientIdeSystem::Control(ClientIde::TestInterstitial);
}

void AdShow::AdLoad() {
    ClientIdeSystem::Control(ClientIde::Native, "102");
}
void AdShow::AdLoadEnd() {
    ClientIdeSystem::Control(ClientIde::Native, "144");
}
// Only this and AdLost pass true as a third argument; the other placements leave it at its
// default.
void AdShow::AdWin() {
    ClientIdeSystem::Control(ClientIde::Native, "103", true);
}
void AdShow::AdLost() {
    ClientIdeSystem::Control(ClientIde::Native, "104", true);
}
void AdShow::AdLevelChoose() {
    ClientIdeSystem::Control(ClientIde::Native, "105");
}
void AdShow::AdHome() {
    ClientIdeSystem::Control(ClientIde::Native, "106");
}
void AdShow::AdOther() {
    ClientIdeSystem::Control(ClientIde::Native, "107");
}
void AdShow::AdInGame() {
    ClientIdeSystem::Control(ClientIde::Native, "108");
}
void AdShow::AdInGamePause() {
    ClientIdeSystem::Control(ClientIde::Native, "109");
}
void AdShow::AdStartToGame() {
    ClientIdeSystem::Control(ClientIde::Native, "110");
}
void AdShow::AdQuit() {
    ClientIdeSystem::Control(ClientIde::Quit);
}
void AdShow::AdLogout() {
    ClientIdeSystem::Control(ClientIde::Logout);
}
void AdShow::AdYscl() {
    ClientIdeSystem::Control(ClientIde::Yscl);
}
void AdShow::AdMore() {
    ClientIdeSystem::Control(ClientIde::MoreExciting);
}

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
    ClientIdeSystem::Control(ClientIde::Alert,
                             LanguageManager::mLanguage == Language::Chinese ? ch : en);
}

void AdShow::AdQuitFrom(std::function<void()> action) {
    // The action is moved into the callback, which owns it from then on, so the caller's own
    // function object need not outlive this call.
    ClientIdeSystem::Control(ClientIde::ChannelInfo,
                             ChannelCallback([action = std::move(action)](const ChannelObj& ch) {
                                 // On oppo the action is dropped without being run. Elsewhere an
                                 // empty one is skipped, because calling an empty std::function
                                 // throws.
                                 if (ch.initChannel == Channel::oppo) {
                                     AdQuit();
                                 } else if (action) {
                                     action();
                                 }
                             }));
}

}  // namespace salon

/*
 * Each public method is one UI button's command and forwards to the manager, the characters, the
 * scroller, the sounds and the adverts. Most act at once, but Player splits for characters 2 to 5:
 * it sends a video request and returns, and VideoResult finishes or drops the choice when the
 * answer comes. Two guards protect that delay: _alive tells whether the panel still exists, and
 * the manager's situation number tells whether the game is still where it was.
 */
#include "game/flow/UIPanel.h"

#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/flow/UIController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/SaundController.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "publisher/AdShow.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

SALON_REFLECT(UIPanel) {
    SALON_FIELD(_mananger).Required();
    SALON_FIELD(_player).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_cameraScroll).Required();
    SALON_METHOD(Play);
    SALON_METHOD(Home);
    SALON_METHOD(Quit);
    SALON_METHOD(Photo);
    SALON_METHOD(TipLeft);
    SALON_METHOD(TipRight);
    SALON_METHOD(Player);
    SALON_METHOD(SelectBarberProps);
    SALON_METHOD(btCamera);
}

void UIPanel::Play() {
    _saund->ButtonClick();
}

void UIPanel::Home() {
    AdShow::AdLevelChoose();
    _mananger->HomeButton();
    _saund->ButtonClick();
}

void UIPanel::Quit() {
    AdShow::AdHome();
    // The slide state outlives the scene: put it back so the next game scene
    // slides its start-screen buttons in again.
    C_ButtonMoving::mc_this->f_m_InitIsVisible();
    scenes::Load("Menu");
}

void UIPanel::Photo() {
    AdShow::AdWin();
    AdShow::AdPause();
    _saund->Camera();
    _mananger->SelectionInstrument(kNoInstrument);
    _player->Photo();
    _mananger->Photo();
}

void UIPanel::TipLeft() {
    AdShow::AdCom();
    _cameraScroll->TipDown("ScrollLeft");
}

void UIPanel::TipRight() {
    AdShow::AdCom();
    _cameraScroll->TipDown("ScrollRight");
}

void UIPanel::Player(int32_t num) {
    AdShow::AdCom();
    if (num == 0) {
        _mananger->StartScreenChot();
        _saund->ButtonClick();
    } else if (num == 1) {
        _mananger->StartPlayGame(1);
        _saund->ButtonClick();
        _saund->ChoesPlayer();
    } else if (num >= 2 && num <= 5) {
        // A weak reference does not prolong the flag's life, so it expires together with the panel
        // even while the request is pending.
        std::weak_ptr<const bool> alive = _alive;
        // Taken before the request goes out, so even an answer given during the call is compared
        // with the state at the time of asking.
        const uint32_t situation = _mananger->Situation();
        ClientIdeSystem::Control(ClientIde::Video, "playerNum", true,
                                 [this, alive, num, situation](bool watched) {
                                     // This test has to come before any use of the captured this
                                     // pointer, which dangles once the panel is destroyed.
                                     if (alive.expired()) return;
                                     VideoResult(num, watched, situation);
                                 });
        // The sounds answer the press itself and do not wait for the video. For num 3 they play
        // now, while StartPlayGame(3) runs only from VideoResult.
        _saund->ButtonClick();
        _saund->ChoesPlayer();
    }
}

void UIPanel::VideoResult(int32_t num, bool watched, uint32_t situation) {
    // The child went on meanwhile (another character, the camera, Home): starting this one now
    // would put two characters on screen, and its alert would speak of something gone.
    if (situation != _mananger->Situation()) {
        Log("video answer for character " + std::to_string(num) +
            " dropped: the game has moved on since it was asked for");
        return;
    }
    // An unfinished video leaves the game as it was; only the alert appears, and the character can
    // be asked for again.
    if (!watched) {
        AdShow::AdAlert(kVideoNotWatchedCh, kVideoNotWatchedEn);
        return;
    }
    _mananger->StartPlayGame(num);
    AdShow::AdAlert(kVideoWatchedCh, kVideoWatchedEn);
}

void UIPanel::SelectBarberProps(BarberProps barber) {
    int32_t id = static_cast<int32_t>(barber);
    // An enum parameter can carry a number that has no enumerator, so the range is checked before
    // the id reaches the manager.
    if (id < 0 || id >= kBarberPropsCount) return;
    _mananger->SelectionInstrument(id);
    int32_t sound = UIController::ChoiceSoundOf(id);
    if (sound >= 0) _saund->ChoeseInstrument(sound);
}

void UIPanel::btCamera() {
    AdShow::AdCom();
    _mananger->StopScreenchot();
    _saund->Camera();
}

}  // namespace salon

/*
 * Moves the game scene between start screen, capture, play and photo by driving the page scroller,
 * characters, tools, sound and side buttons in a set order. StartGame and HomeButton share
 * ResetToStartScreen, and StopScreenchot enters play through StartPlayGame. Each change of
 * situation raises _situation, and start decides whether tools can be selected. The side-button
 * calls go through C_ButtonMoving::mc_this, so that instance must have registered itself first.
 */
#include "game/flow/Mananger.h"

#include "game/flow/ButtonMove.h"
#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/stage/DecorController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/SaundController.h"
#include "game/stage/TestCamera.h"
#include "game/tools/BarberProps.h"
#include "game/tools/Instrument.h"
#include "game/tools/InstrumentController.h"
#include "platform/Collider2D.h"
#include "platform/Contract.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace salon {

SALON_REFLECT(Mananger) {
    SALON_FIELD(_player);
    SALON_FIELD(_home);
    SALON_FIELD(_quit);
    SALON_FIELD(_info);
    SALON_FIELD(_photo);
    SALON_FIELD(_cameraScroll).Required();
    SALON_FIELD(_instrument)
        .Required()
        .Length(kBarberPropsCount, "the shelf icons in tool-id order");
    SALON_FIELD(_playerController).Required();
    SALON_FIELD(_instrumentController).Required();
    SALON_FIELD(_decorController).Required();
    SALON_FIELD(_testCamera).Required();
    SALON_FIELD(_screenChot);
    SALON_FIELD(_stul).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_head).Required().Length(kCharacters, "the head node of each character");
    SALON_FIELD(_decorPoint).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(_fonStart).Required();
    SALON_FIELD(_instrumenStart).Required();
    SALON_FIELD(_scrollButton).Required();
    SALON_FIELD(start);
    SALON_METHOD(StartGame);
    SALON_METHOD(HomeButton);
    SALON_METHOD(ClickPlay);
    SALON_METHOD(StartPlayGame).Allows(0, kCharacters - 1);
    SALON_METHOD(SelectionInstrument)
        .Allows(0, kBarberPropsCount - 1)
        .Allows(kNoInstrument, kNoInstrument);
    SALON_METHOD(ScrollTab);
    SALON_METHOD(StartScreenChot);
    SALON_METHOD(StopScreenchot);
    SALON_METHOD(Photo);
    SALON_FIELD(_situation);
}

// ShowFonStart uses the renderer without testing it, so a backdrop lacking one has to fail here.
bool Mananger::Resolve(std::string* error) {
    auto fail = [&](const char* why) {
        *error = why;
        return false;
    };
    _fonStartRenderer = _fonStart->GetComponent<SpriteRenderer>();
    if (!_fonStartRenderer) return fail("field \"_fonStart\": the backdrop needs a SpriteRenderer");
    return true;
}

void Mananger::ShowFonStart(int32_t sortingOrder) {
    _fonStart->SetActive(true);
    _fonStartRenderer->sortingOrder = sortingOrder;
}

void Mananger::LowerAllIcons() {
    for (Instrument* i : _instrument) i->DiactivInstrument();
}

void Mananger::SetPressAreas(bool enabled) {
    for (BoxCollider2D* c : _instrumenStart) c->SetEnabled(enabled);
}

void Mananger::ResetToStartScreen() {
    _cameraScroll->StartScroll();
    _playerController->StartGame();
    _instrumentController->StartGame();
    _decorController->StartGame();
    _testCamera->Stop();
    _stul->SetActive(false);
    _saund->work = false;
    // The buttons slide in only from the hidden state; if a slide out is still running, the call
    // waits for it to end.
    C_ButtonMoving::mc_this->f_Show();
    LowerAllIcons();
    // StartPlayGame turns these areas on again.
    SetPressAreas(false);
}

void Mananger::StartGame() {
    ++_situation;
    start = false;
    ShowFonStart(kOrderFront);
    ResetToStartScreen();
}

// Unlike StartGame, this leaves start as it was.
void Mananger::HomeButton() {
    ++_situation;
    ResetToStartScreen();
    ShowFonStart(kOrderFront);
}

void Mananger::ClickPlay() {}

void Mananger::StartPlayGame(int32_t idPlayer) {
    SALON_CHECK(idPlayer >= 0 && idPlayer < std::ssize(_head),
                "pass the id of one of the scene's characters");
    ++_situation;
    // Page 0 with its colliders and arrows: a game that ended on a decoration page left them
    // as that page had them.
    _cameraScroll->StartPlay();
    start = true;
    // Does nothing unless the start-screen buttons are in or still sliding in; in the latter case
    // it runs once they arrive.
    C_ButtonMoving::mc_this->f_Hide();
    _stul->SetActive(true);
    _playerController->StartPlayerGame(idPlayer);
    Transform* head = &_head[idPlayer]->Node();
    // The scene has one set of strands and one decoration root, so both are moved under the head
    // of the character now in play.
    _hair->Node().SetParent(head, true);
    _decorPoint->Node().SetParent(head, true);
    _hair->SetActive(true);
    _decorPoint->SetActive(true);
    _saund->work = true;
    _fonStart->SetActive(false);
    SetPressAreas(true);
}

void Mananger::SelectionInstrument(int32_t idInstrument) {
    SALON_CHECK(idInstrument == kNoInstrument ||
                    (idInstrument >= 0 && idInstrument < std::ssize(_instrument)),
                "pass a tool id, or kNoInstrument for no tool");
    if (!start) return;
    // Lowering every icon first leaves at most the chosen one raised.
    LowerAllIcons();
    // kNoInstrument is not an index into the icons, so it only lowers them and is stored as the
    // current tool.
    if (idInstrument != kNoInstrument) _instrument[idInstrument]->ActivInstrument();
    _instrumentController->idInstrument = idInstrument;
}

// CameraScroll calls this after each page change. It clears the tool directly, because
// SelectionInstrument would ignore the request while start is false.
void Mananger::ScrollTab(std::string_view name) {
    LowerAllIcons();
    _instrumentController->idInstrument = kNoInstrument;
    _playerController->ScrollAnimation(name);
    _saund->ScrollSaund();
}

// Poses character 0 without setting start; play begins only when StopScreenchot calls
// StartPlayGame.
void Mananger::StartScreenChot() {
    ++_situation;
    _cameraScroll->StartScroll();
    _testCamera->StartCamera();
    _fonStart->SetActive(false);
    C_ButtonMoving::mc_this->f_ButFotoShow();
    _scrollButton->SetActive(false);
    _playerController->StartPlayerGame(0);
}

void Mananger::StopScreenchot() {
    _testCamera->Stop();
    _scrollButton->SetActive(true);
    // This also raises _situation, so the method does not do so itself.
    StartPlayGame(0);
    // Once the shutter has finished rising, m_isVisible is 0 and the f_Hide inside StartPlayGame
    // does nothing, so this call is what brings in back and photo.
    C_ButtonMoving::mc_this->f_ButFotoHide();
}

// Reuses the start-screen backdrop at a much lower sorting order and jumps to page 0, leaving
// start and the character as they are.
void Mananger::Photo() {
    ++_situation;
    ShowFonStart(kOrderPhoto);
    _cameraScroll->StartScroll();
}

}  // namespace salon

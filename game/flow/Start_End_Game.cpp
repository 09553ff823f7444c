/*
 * Start runs the two set-ups of f_InitAll, then calls StartGame on the camera and the manager, on
 * the characters and the remaining controllers, and finally on the strands. The sound controller
 * has no StartGame call here; only its work flag is cleared.
 */
#include "game/flow/Start_End_Game.h"

#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/flow/UIController.h"
#include "game/hair/Hair.h"
#include "game/hair/HairTest.h"
#include "game/stage/DecorController.h"
#include "game/stage/PlayerController.h"
#include "game/stage/SaundController.h"
#include "game/stage/TestCamera.h"
#include "game/tools/InstrumentController.h"
#include "game/tools/ScisorsPos.h"

namespace salon {

SALON_REFLECT(Start_End_Game) {
    SALON_FIELD(_mananger).Required();
    SALON_FIELD(_uiController).Required();
    SALON_FIELD(_cameraScroll).Required();
    SALON_FIELD(_playerController).Required();
    SALON_FIELD(_instrumentController).Required();
    SALON_FIELD(_decorController).Required();
    SALON_FIELD(_testCamera).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_hairTest).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(mc_scisorsPos).Required();
    SALON_FIELD(mc_buttonMoving).Required();
}

void Start_End_Game::f_InitAll() {
    mc_scisorsPos->f_Init();
    mc_buttonMoving->f_Init();
}

void Start_End_Game::Start() {
    f_InitAll();
    _testCamera->StartGame();
    _mananger->StartGame();
    // Cleared after the manager's start, so a value set during that start does not survive.
    _saund->work = false;
    _playerController->StartGame();
    _cameraScroll->StartGame();
    _uiController->StartGame();
    _instrumentController->StartGame();
    _decorController->StartGame();
    _hairTest->StartGame();
    // The scale and rotation a strand has at this moment become the pose that SetHaire later
    // restores.
    for (Hair* h : _hair) h->StartGame();
}

}  // namespace salon

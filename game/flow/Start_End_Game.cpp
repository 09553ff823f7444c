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
    SALON_FIELD(_mananger);
    SALON_FIELD(_uiController);
    SALON_FIELD(_cameraScroll);
    SALON_FIELD(_playerController);
    SALON_FIELD(_instrumentController);
    SALON_FIELD(_decorController);
    SALON_FIELD(_testCamera);
    SALON_FIELD(_hair);
    SALON_FIELD(_hairTest);
    SALON_FIELD(_saund);
    SALON_FIELD(mc_scisorsPos);
    SALON_FIELD(mc_buttonMoving);
}

bool Start_End_Game::Resolve(std::string* error) {
    if (!_mananger || !_uiController || !_cameraScroll || !_playerController ||
        !_instrumentController || !_decorController || !_testCamera || !_hairTest || !_saund ||
        !mc_scisorsPos || !mc_buttonMoving) {
        *error = "every controller reference of the bootstrap must be set";
        return false;
    }
    for (Hair* h : _hair)
        if (!h) {
            *error = "field \"_hair\": every entry must be a strand";
            return false;
        }
    return true;
}

void Start_End_Game::f_InitAll() {
    mc_scisorsPos->f_Init();
    mc_buttonMoving->f_Init();
}

void Start_End_Game::Start() {
    f_InitAll();
    _testCamera->StartGame();
    _mananger->StartGame();
    _saund->work = false;
    _playerController->StartGame();
    _cameraScroll->StartGame();
    _uiController->StartGame();
    _instrumentController->StartGame();
    _decorController->StartGame();
    _hairTest->StartGame();
    for (Hair* h : _hair) h->StartGame();
}

}  // namespace salon

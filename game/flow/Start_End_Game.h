// The game scene's bootstrap: when the scene starts it sets up the scissors stroke and the
// side-button slides, then resets every controller in one fixed order, so that nothing depends
// on the order in which the runtime starts components. Every reference is set in the scene.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace salon {

class C_ButtonMoving;
class CameraScroll;
class DecorController;
class Hair;
class HairTest;
class InstrumentController;
class Mananger;
class PlayerController;
class SaundController;
class ScisorsPos;
class TestCamera;
class UIController;

class Start_End_Game : public Component {
    SALON_COMPONENT(Start_End_Game, Component)
public:
    // The two explicit set-ups: scissors stroke, then side-button slides.
    void f_InitAll();

protected:
    void Start() override;

private:
    Mananger* _mananger = nullptr;
    UIController* _uiController = nullptr;
    CameraScroll* _cameraScroll = nullptr;
    PlayerController* _playerController = nullptr;
    InstrumentController* _instrumentController = nullptr;
    DecorController* _decorController = nullptr;
    TestCamera* _testCamera = nullptr;
    std::vector<Hair*> _hair;  // every strand of the scene
    HairTest* _hairTest = nullptr;
    SaundController* _saund = nullptr;
    ScisorsPos* mc_scisorsPos = nullptr;
    C_ButtonMoving* mc_buttonMoving = nullptr;
};

}  // namespace salon

// The tool controller: knows the selected tool (`idInstrument`), holds the scene objects of every
// tool and plays the character's reactions to tool use. Every reference is set in the scene and
// owned by it. The per-frame tool step lives in InstrumentControllerUpdate.cpp.
#pragma once

#include <cstdint>
#include <vector>

#include "game/tools/BarberProps.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace salon {

class Mananger;
class Hair;
class Buble;
class ParticleObj;
class PlayerController;
class SaundController;

class InstrumentController : public Component {
    SALON_COMPONENT(InstrumentController, Component)
public:
    // Switches every tool object off and selects no tool.
    void StartGame();
    // Character reaction: 0 release, 1 working, 2 grooming, 3 decoration put on; other ids do
    // nothing. Reactions 1 and 2 start a new random state at most once per 2 s of requests.
    void AnimatorControllerOnOff(int32_t id);

    Vector2 worldPoint;            // finger position in world units, from the tool step
    int32_t countInputBuble = 0;   // next foam bubble of _shampooAll to place
    int32_t countInputShover = 0;  // current water object of _showerAll
    int32_t idInstrument = kNoInstrument;
    bool _usedAnim = false;  // a reaction 1 or 2 state runs and is still within its 2 s

protected:
    void Update() override;

private:
    friend class InstrumentControllerStep;
    friend struct InstrumentControllerAccess;

    // Reactions 1 and 2 share their pacing; `gate` alternates the surprised voice.
    void WorkingReaction(const char* const states[3], int32_t& gate);

    Mananger* _mananger = nullptr;
    std::vector<GameObject*> _shampooAll;  // foam bubble pool (each has a Buble)
    std::vector<GameObject*> _showerAll;   // water pool (each has a ShowerMover)
    std::vector<Hair*> _hairClass;         // strands the hair dryer blows on
    GameObject* _comb = nullptr;
    GameObject* _scisors = nullptr;
    GameObject* _hairGrow = nullptr;
    GameObject* _shaver = nullptr;
    std::vector<GameObject*> _curlet;  // [0] big curler, [1] small curler, [2] straightener
    GameObject* _thump = nullptr;      // colour tool
    GameObject* _towel = nullptr;
    std::vector<Color> _color;   // particle colour of each colour tool, at least 8
    std::vector<Buble*> _buble;  // the same bubbles as _shampooAll
    std::vector<BoxCollider2D*> _bubleCollider;
    GameObject* _shaverCollider = nullptr;  // the shower's water collider
    ParticleObj* _particle = nullptr;
    PlayerController* _player = nullptr;
    SaundController* _saund = nullptr;
    int32_t _playSaund_0 = 0;  // alternating gate of the surprised voice of reaction 1
    int32_t _playSaund_1 = 0;  // alternating gate of the surprised voice of reaction 2
    int32_t _playSaund_3 = 0;  // alternating gate of the happy voice of reaction 0
    float _timeInput = 0;      // shower pool timer
    float _timeAnimation = 0;  // age of the running reaction 1 or 2, seconds
};

}  // namespace salon

/*
 * Plays the character's reactions and voices for tool use and resets the tools at the start of a
 * game. Callers pass a reaction id to AnimatorControllerOnOff. Reactions 1 and 2 go through
 * WorkingReaction, which can be called in every frame of work and spaces out new states; 0 and 3
 * play at once and reset that pacing. Reactions 1 and 2 share _usedAnim and _timeAnimation, but
 * each has its own voice gate.
 */
#include "game/tools/InstrumentController.h"

#include "game/flow/Mananger.h"
#include "game/hair/Hair.h"
#include "game/stage/PlayerController.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/ParticleObj.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace salon {

SALON_REFLECT(InstrumentController) {
    SALON_FIELD(_mananger);
    SALON_FIELD(_shampooAll).Required();
    SALON_FIELD(_showerAll);
    SALON_FIELD(_hairClass);
    SALON_FIELD(_comb).Required();
    SALON_FIELD(_scisors).Required();
    SALON_FIELD(_hairGrow).Required();
    SALON_FIELD(_shaver).Required();
    // The per-frame step indexes entries 0 to 2 without checking the size.
    SALON_FIELD(_curlet).Required().MinLength(3, "big curler, small curler, straightener");
    SALON_FIELD(_thump).Required();
    SALON_FIELD(_towel).Required();
    SALON_FIELD(_color).MinLength(8, "one per colour tool");
    SALON_FIELD(_buble);
    SALON_FIELD(_bubleCollider);
    SALON_FIELD(_shaverCollider).Required();
    SALON_FIELD(_particle);
    SALON_FIELD(_player).Required();
    SALON_FIELD(_saund).Required();
    SALON_FIELD(worldPoint);
    SALON_FIELD(countInputBuble);
    SALON_FIELD(countInputShover);
    SALON_FIELD(_playSaund_0);
    SALON_FIELD(_playSaund_1);
    SALON_FIELD(_playSaund_3);
    SALON_FIELD(idInstrument);
    SALON_FIELD(_timeInput);
    SALON_FIELD(_timeAnimation);
    SALON_FIELD(_usedAnim);
    SALON_METHOD(StartGame);
    SALON_METHOD(AnimatorControllerOnOff);
}

void InstrumentController::StartGame() {
    idInstrument = kNoInstrument;
    for (GameObject* o : {_comb, _scisors, _hairGrow, _shaver, _thump, _towel, _shaverCollider})
        o->SetActive(false);
    for (GameObject* o : _curlet) o->SetActive(false);
    for (GameObject* o : _shampooAll) o->SetActive(false);
    countInputBuble = 0;
}

void InstrumentController::WorkingReaction(const char* const states[3], int32_t& gate) {
    if (!_usedAnim) {
        int32_t r = random::Range(0, 3);
        _player->MoveInstrument(states[r]);
        if (gate == 0) _saund->SuprisedPlayer();
        _usedAnim = true;
    }
    // Time adds up only on calls, so pauses in the work do not count. At 0.02 s a call it takes
    // about 100 calls to pass 2 s, and the call after that picks a new state.
    _timeAnimation += time::DeltaTime();
    if (_timeAnimation > 2.0f) {
        _timeAnimation = 0;
        _usedAnim = false;
    }
    // The gate flips on every call, not on every new state: the voice sounds only if the call that
    // starts a state finds 0.
    gate = gate == 1 ? 0 : gate + 1;
}

void InstrumentController::AnimatorControllerOnOff(int32_t id) {
    static const char* const kSoaping[3] = {"Soaping", "Soaping_1", "Soaping_2"};
    static const char* const kTowel[3] = {"Towel_3", "Towel_1", "Towel_2"};
    switch (id) {
        case 0: {
            if (random::Range(0, 2) == 0) {
                _player->MoveInstrument("ToolSelection");
                if (_playSaund_3 == 0) _saund->HappyPlayer(random::Range(3, 5));
            } else {
                _player->MoveInstrument("ToolSelection_2");
                if (_playSaund_3 == 0) _saund->HappyPlayer(random::Range(5, 7));
            }
            // With the gates at 0 and no state running, the next reaction 1 or 2 starts at once
            // and with its voice.
            _playSaund_0 = 0;
            _playSaund_1 = 0;
            _usedAnim = false;
            _timeAnimation = 0;
            // Every second release is silent: the first finds 0 and cheers, the next finds 1 and
            // does not.
            _playSaund_3 = _playSaund_3 == 1 ? 0 : _playSaund_3 + 1;
            break;
        }
        case 1:
            WorkingReaction(kSoaping, _playSaund_0);
            break;
        case 2:
            WorkingReaction(kTowel, _playSaund_1);
            break;
        case 3: {
            // The decoration voice is not gated: every item put on is cheered.
            if (random::Range(0, 2) == 1) {
                _player->MoveInstrument("Decoration_2");
                _saund->HappyPlayer(random::Range(5, 7));
            } else {
                _player->MoveInstrument("Decoration_1");
                _saund->HappyPlayer(random::Range(3, 5));
            }
            _usedAnim = false;
            _timeAnimation = 0;
            // _playSaund_3 is left alone, so a decoration does not shift which release is cheered.
            _playSaund_0 = 0;
            _playSaund_1 = 0;
            break;
        }
        default:
            break;
    }
}

}  // namespace salon

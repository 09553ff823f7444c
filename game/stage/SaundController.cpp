/*
 * Plays the game's sounds on three sources, one each for voice, interface and tool noise. A play
 * call settles on a clip index, fixed, random or passed in, and PlayOn puts that clip on the
 * source and starts it. Voice and interface calls do so even while their source is busy, whereas
 * WorkInstrument leaves a running noise alone until it ends or OffInstrument or BubleStop stops
 * it.
 */
#include "game/stage/SaundController.h"

#include <string>

#include "platform/Random.h"

namespace salon {

SALON_REFLECT(SaundController) {
    SALON_FIELD(_player).Required();
    SALON_FIELD(_clik).Required();
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_choesPlayerSuand).MinLength(kVoiceClips, "voice clips");
    // The camera clip has index 13, so the list needs at least 14 entries.
    SALON_FIELD(_clickAudio).MinLength(kClickClips, "click clips");
    SALON_FIELD(_workInstrumentSaund).MinLength(kToolClips, "tool noises");
    SALON_FIELD(work);
    SALON_METHOD(StartGame);
    SALON_METHOD(ButtonClick);
    SALON_METHOD(Camera);
    SALON_METHOD(ChoesPlayer);
    SALON_METHOD(PhotoDone);
    SALON_METHOD(ScrollSaund);
    SALON_METHOD(ChoeseInstrument);
    SALON_METHOD(ChoeseDecor);
    SALON_METHOD(HappyPlayer);
    SALON_METHOD(SuprisedPlayer);
    SALON_METHOD(WorkInstrument);
    SALON_METHOD(OffInstrument);
    SALON_METHOD(BubleStop);
}

namespace {
// Interface clip indices.
constexpr int32_t kClickButton = 0;
constexpr int32_t kClickScroll = 1;
constexpr int32_t kClickShampoo = 2;
constexpr int32_t kClickPhoto = 3;
constexpr int32_t kClickTool = 4;
constexpr int32_t kClickScissors = 5;
constexpr int32_t kClickGrow = 6;
constexpr int32_t kClickColour = 7;
constexpr int32_t kClickCamera = 13;

}  // namespace

void SaundController::PlayOn(AudioSource* source, const std::vector<const AudioClip*>& list,
                             int32_t index) {
    // Some ids come straight from the caller. One outside the list leaves the source untouched, so
    // whatever it was playing goes on.
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return;
    source->clip = list[index];
    source->Play();
}

void SaundController::StartGame() {
    // This class only clears the flag; until it is set from outside, ChoeseInstrument stays
    // silent.
    work = false;
}

void SaundController::ButtonClick() {
    PlayOn(_clik, _clickAudio, kClickButton);
}

void SaundController::Camera() {
    PlayOn(_clik, _clickAudio, kClickCamera);
}

void SaundController::ChoesPlayer() {
    PlayOn(_player, _choesPlayerSuand, random::Range(0, 3));
}

void SaundController::PhotoDone() {
    PlayOn(_clik, _clickAudio, kClickPhoto);
}

void SaundController::ScrollSaund() {
    PlayOn(_clik, _clickAudio, kClickScroll);
}

void SaundController::ChoeseInstrument(int32_t id) {
    if (!work) return;
    int32_t clip = -1;
    // The choice number is not the clip index: choice 0 plays clip 2 and choice 10 plays clip 7,
    // while seven of the choices share clip 4.
    switch (id) {
        case 0:
            clip = kClickShampoo;
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 9:
            clip = kClickTool;
            break;
        case 5:
            clip = kClickScissors;
            break;
        case 6:
            clip = kClickGrow;
            break;
        case 10:
            clip = kClickColour;
            break;
        default:
            return;
    }
    PlayOn(_clik, _clickAudio, clip);
}

void SaundController::ChoeseDecor() {
    // Draws from clips 8 to 12; the upper bound is left out, which keeps the camera clip at 13
    // from being picked.
    PlayOn(_clik, _clickAudio, random::Range(8, 13));
}

void SaundController::HappyPlayer(int32_t id) {
    PlayOn(_player, _choesPlayerSuand, id);
}

void SaundController::SuprisedPlayer() {
    PlayOn(_player, _choesPlayerSuand, random::Range(8, 12));
}

void SaundController::WorkInstrument(int32_t id) {
    // A running noise continues, even another tool's.
    if (_instrument->IsPlaying()) return;
    PlayOn(_instrument, _workInstrumentSaund, id);
}

// The id plays no part: whichever noise is running stops, even one started for another tool.
void SaundController::OffInstrument(int32_t /*id*/) {
    if (_instrument->IsPlaying()) _instrument->Stop();
}

void SaundController::BubleStop() {
    _instrument->Stop();
}

}  // namespace salon

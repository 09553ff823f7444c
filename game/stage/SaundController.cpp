#include "game/stage/SaundController.h"

#include <string>

#include "platform/Random.h"

namespace salon {

SALON_REFLECT(SaundController) {
    SALON_FIELD(_player);
    SALON_FIELD(_clik);
    SALON_FIELD(_instrument);
    SALON_FIELD(_choesPlayerSuand);
    SALON_FIELD(_clickAudio);
    SALON_FIELD(_workInstrumentSaund);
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

bool CheckList(const std::vector<const AudioClip*>& list, size_t need, const char* name,
               std::string* error) {
    if (list.size() >= need) return true;
    *error = std::string("field \"") + name + "\": needs at least " + std::to_string(need) +
             " clips, has " + std::to_string(list.size());
    return false;
}
}  // namespace

bool SaundController::Resolve(std::string* error) {
    if (!_player || !_clik || !_instrument) {
        *error = "fields \"_player\", \"_clik\" and \"_instrument\" must be set to AudioSources";
        return false;
    }
    return CheckList(_choesPlayerSuand, kVoiceClips, "_choesPlayerSuand", error) &&
           CheckList(_clickAudio, kClickClips, "_clickAudio", error) &&
           CheckList(_workInstrumentSaund, kToolClips, "_workInstrumentSaund", error);
}

void SaundController::PlayOn(AudioSource* source, const std::vector<const AudioClip*>& list,
                             int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return;
    source->clip = list[index];
    source->Play();
}

void SaundController::StartGame() {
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

void SaundController::OffInstrument(int32_t /*id*/) {
    if (_instrument->IsPlaying()) _instrument->Stop();
}

void SaundController::BubleStop() {
    _instrument->Stop();
}

}  // namespace salon

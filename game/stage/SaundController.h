// The only sound player of the game: a voice source, an interface source and a tool-noise
// source, with the clip lists the scene fills.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace salon {

class SaundController : public Component {
    SALON_COMPONENT(SaundController, Component)
public:
    void StartGame();
    void ButtonClick();
    void Camera();
    void ChoesPlayer();
    void PhotoDone();
    void ScrollSaund();
    // Tool-choice sound by tool-choice number 0..10 (not the tool id); only while `work`.
    void ChoeseInstrument(int32_t id);
    void ChoeseDecor();
    void HappyPlayer(int32_t id);
    void SuprisedPlayer();
    // Starts tool noise `id` 0..8 unless a noise is already playing.
    void WorkInstrument(int32_t id);
    void OffInstrument(int32_t id);
    void BubleStop();

    bool work = false;  // a character is in play: tool-choice sounds allowed

    static constexpr size_t kVoiceClips = 12;
    static constexpr size_t kClickClips = 14;
    static constexpr size_t kToolClips = 9;

private:
    friend struct SaundControllerAccess;

    // Plays list[index] on `source` from its start; an index outside the list plays nothing.
    static void PlayOn(AudioSource* source, const std::vector<const AudioClip*>& list,
                       int32_t index);

    AudioSource* _player = nullptr;      // voice
    AudioSource* _clik = nullptr;        // interface
    AudioSource* _instrument = nullptr;  // tool noise
    std::vector<const AudioClip*> _choesPlayerSuand;
    std::vector<const AudioClip*> _clickAudio;
    std::vector<const AudioClip*> _workInstrumentSaund;
};

}  // namespace salon

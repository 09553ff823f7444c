// Plays one clip at a time. In a window through SDL2_mixer; headless and without a sound device
// through a silent backend that keeps the same clip and is-playing state for the clip's real
// length. Every play and stop is traced as `sound`.
//
// Scene fields: `clip` (audio clip asset), `volume` (0..1), `loop`. The state dump also shows
// `isPlaying`, kept current every frame. A source whose object is hidden or that is disabled
// stops (without a trace: only the game's own Play and Stop calls are traced).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class AudioSource : public Component {
    SALON_COMPONENT(AudioSource, Component)
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    bool loop = false;

    // Plays `clip` from its start; stops what this source was playing first. No clip: silence.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Trace(const char* action) const;

    // The backend's voice now playing for this source (slot -1: none).
    int32_t _voiceSlot = -1;
    uint32_t _voiceSerial = 0;
    float _appliedVolume = 1;
    bool _isPlaying = false;  // dumped as `isPlaying`
};

}  // namespace salon

// Plays one clip at a time. In a window through SDL2_mixer; headless and without a sound device
// through a silent backend that keeps the same clip and is-playing state for the clip's real
// length. Every play and stop is traced as `sound`.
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
};

}  // namespace salon

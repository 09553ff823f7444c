// Plays nothing, but keeps every voice playing for its clip's real length (looping voices until
// stopped), so headless runs see the same is-playing state as a window. Lengths are measured on
// the runtime's real-time clock: the time scale does not stretch sounds, and headless runs (whose
// real time advances by the fixed frame time) stay deterministic.
#pragma once

#include <vector>

#include "platform/backends/Clock.h"
#include "platform/backends/audio/AudioBackend.h"

namespace salon {

class SilentAudioBackend : public AudioBackend {
public:
    // `clock`: the runtime's real-time clock.
    explicit SilentAudioBackend(Clock clock) : _clock(clock) { _voices.reserve(16); }
    const char* Name() const override { return "silent"; }
    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice, float) override {}

private:
    struct Voice {
        uint32_t serial = 0;  // 0: free
        double start = 0;
        double length = 0;
        bool loop = false;
    };
    bool Running(const Voice& v, double now) const;
    Clock _clock;
    std::vector<Voice> _voices;
};

}  // namespace salon

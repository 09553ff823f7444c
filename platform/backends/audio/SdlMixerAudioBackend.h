// Sound through SDL2_mixer: WAV and OGG clips, each decoded once and kept until the backend ends
// in a buffer of its own, exactly the size of the sound in the device's format; every playing
// voice has a mixer channel of its own. Is-playing is polled with Mix_Playing on the
// main thread (the mixer's finished callback runs on the audio thread and is not used).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/audio/AudioBackend.h"

struct Mix_Chunk;

namespace salon {

class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the sound device; when that fails, retries with SDL's dummy audio driver (sound is
    // then timed but inaudible). Null with a reason when neither works.
    static std::unique_ptr<SdlMixerAudioBackend> Open(std::string* error);
    ~SdlMixerAudioBackend() override;

    const char* Name() const override { return _dummy ? "sdl-mixer (dummy driver)" : "sdl-mixer"; }
    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;

    bool UsesDummyDriver() const { return _dummy; }

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // The sound of a chunk the mixer decoded, moved into a buffer of its own size: the mixer's
    // own conversion leaves it in one sized for the widest step of converting (about four
    // times the sound for a mono 22 kHz clip on a stereo 44.1 kHz device).
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // plays `samples`; null: the clip could not be decoded
        std::unique_ptr<uint8_t[]> samples;
    };
    static Clip Compact(Mix_Chunk* decoded);
    bool Owns(AudioVoice voice) const;

    bool _dummy = false;
    int _frequency = 0, _channelsPerFrame = 0, _bytesPerSample = 0;
    // Chunks by clip path: the clip assets die with the runtime, the chunks with this backend.
    std::unordered_map<std::string, Clip> _chunks;
    std::vector<uint32_t> _channelSerial;  // serial of the voice each mixer channel plays
};

}  // namespace salon

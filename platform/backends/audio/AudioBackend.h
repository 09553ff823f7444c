// What plays the sound of AudioSource components: SDL2_mixer in a window, a silent stand-in
// headless or without a sound device. One backend serves the whole run; with none installed the
// silent one is used, so headless tests need no set-up.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <cstdint>
#include <memory>

namespace salon {

class AudioClip;

// One playing clip. A voice ends by itself at the clip's end (unless it loops) or when stopped;
// a handle of an ended voice stays safe to use and reports not playing.
struct AudioVoice {
    int32_t slot = -1;
    uint32_t serial = 0;
    bool Valid() const { return slot >= 0; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts `clip` from its beginning on a voice of its own; an invalid voice if it cannot.
    virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
};

namespace audio {
// Installs the backend of the run (null: the silent one). Call between frames; voices of the
// previous backend end with it.
void SetBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& Backend();
// A serial no voice of any backend has had before in this process, so that handles kept across
// a backend change never match a new voice.
uint32_t NextVoiceSerial();
}  // namespace audio

}  // namespace salon

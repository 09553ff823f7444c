/*
 * Starts, stops and follows a single voice of the audio backend, remembered as a slot and a
 * serial. Play takes a voice, Update passes on volume changes and notices the end of the clip, and
 * Stop or OnDisable gives the voice up. Slot -1 means no voice is held, and each path that ends
 * playback returns to it.
 */
#include "platform/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Trace.h"
#include "platform/backends/audio/AudioBackend.h"

namespace salon {

SALON_REFLECT(AudioSource) {
    SALON_FIELD(clip);
    SALON_FIELD(volume);
    SALON_FIELD(loop);
    t.Field<&AudioSource::_isPlaying>("isPlaying");
}

void AudioSource::Trace(const char* action) const {
    // Leaves before the path string is built, so a run without tracing does not pay for it.
    if (!trace::Enabled()) return;
    std::string path = Owner().Path();
    trace::Event("sound", {{"source", std::string_view(path)},
                           {"action", action},
                           {"clip", clip ? TraceValue(std::string_view(clip->Name()))
                                         : TraceValue(nullptr)}});
}

void AudioSource::Awake() {
    _isPlaying = false;  // a scene cannot start a source playing through the dump's field
}

void AudioSource::Play() {
    Trace("play");
    AudioBackend& backend = audio::Backend();
    backend.Stop({_voiceSlot, _voiceSerial});
    _voiceSlot = -1;
    // Without a clip, or on a hidden or disabled source, the call still ends the old sound but
    // starts nothing.
    if (clip && IsActiveAndEnabled()) {
        AudioVoice v = backend.Play(*clip, volume, loop);
        _voiceSlot = v.slot;
        _voiceSerial = v.serial;
        _appliedVolume = volume;
    }
    // Asks instead of assuming success: a slot below 0 from the backend reads as not playing.
    _isPlaying = IsPlaying();
}

void AudioSource::Stop() {
    Trace("stop");
    audio::Backend().Stop({_voiceSlot, _voiceSerial});
    _voiceSlot = -1;
    _isPlaying = false;
}

bool AudioSource::IsPlaying() const {
    return _voiceSlot >= 0 && audio::Backend().IsPlaying({_voiceSlot, _voiceSerial});
}

void AudioSource::Update() {
    if (_voiceSlot < 0) {
        _isPlaying = false;
        return;
    }
    AudioBackend& backend = audio::Backend();
    AudioVoice v{_voiceSlot, _voiceSerial};
    // Only volume follows a running voice; a changed clip or loop waits for the next Play.
    if (volume != _appliedVolume) {
        backend.SetVolume(v, volume);
        _appliedVolume = volume;
    }
    _isPlaying = backend.IsPlaying(v);
    if (!_isPlaying) _voiceSlot = -1;  // ended: later frames skip the backend
}

void AudioSource::OnDisable() {
    if (_voiceSlot >= 0) audio::Backend().Stop({_voiceSlot, _voiceSerial});
    _voiceSlot = -1;
    _isPlaying = false;
}

}  // namespace salon

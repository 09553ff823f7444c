/*
 * Simulates playback by clock arithmetic: Play records a start time and length, and whether a
 * voice has ended is worked out only when asked, so nothing needs ticking.
 */
#include "platform/backends/audio/SilentAudioBackend.h"

#include "platform/Assets.h"

namespace salon {

bool SilentAudioBackend::Running(const Voice& v, double now) const {
    // A clip of length 2 started at 10 runs at 11.9 and has ended at 12.
    return v.serial != 0 && (v.loop || now - v.start < v.length);
}

AudioVoice SilentAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    double now = _clock();
    size_t slot = _voices.size();
    for (size_t i = 0; i < _voices.size(); ++i)
        if (!Running(_voices[i], now)) {
            slot = i;
            break;
        }
    if (slot == _voices.size()) _voices.emplace_back();
    Voice& v = _voices[slot];
    v.serial = audio::NextVoiceSerial();
    v.start = now;
    v.length = clip.Length();
    // A looping clip without length would hold its slot until stopped; unlooped, it ends at once.
    v.loop = loop && clip.Length() > 0;
    return {static_cast<int32_t>(slot), v.serial};
}

void SilentAudioBackend::Stop(AudioVoice voice) {
    if (voice.slot < 0 || static_cast<size_t>(voice.slot) >= _voices.size()) return;
    Voice& v = _voices[static_cast<size_t>(voice.slot)];
    // A stale handle must not end the voice that reused its slot.
    if (v.serial == voice.serial) v.serial = 0;
}

bool SilentAudioBackend::IsPlaying(AudioVoice voice) const {
    if (voice.slot < 0 || static_cast<size_t>(voice.slot) >= _voices.size()) return false;
    const Voice& v = _voices[static_cast<size_t>(voice.slot)];
    return v.serial == voice.serial && Running(v, _clock());
}

}  // namespace salon

#include "platform/backends/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace salon {

namespace {
constexpr int kFirstChannelCount = 16;

bool OpenDevice(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(std::string* error) {
    std::unique_ptr<SdlMixerAudioBackend> b(new SdlMixerAudioBackend());
    std::string why;
    if (!OpenDevice(&why)) {
        // SDL does not fall back by itself when there is no sound device.
        std::string first = why;
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenDevice(&why)) {
            *error = "no sound device (" + first + "); dummy driver: " + why;
            return nullptr;
        }
        b->_dummy = true;
    }
    // OGG needs the decoder libraries loaded; WAV works without. A missing decoder only costs
    // the OGG clips.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log(std::string("audio: no OGG decoder: ") + Mix_GetError());
    Uint16 format = 0;
    Mix_QuerySpec(&b->_frequency, &format, &b->_channelsPerFrame);
    b->_bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kFirstChannelCount);
    b->_channelSerial.assign(kFirstChannelCount, 0);
    return b;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [path, clip] : _chunks)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);  // the samples go with the map
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerAudioBackend::Clip SdlMixerAudioBackend::Compact(Mix_Chunk* decoded) {
    Clip clip;
    if (!decoded) return clip;
    clip.samples.reset(new uint8_t[std::max<Uint32>(decoded->alen, 1)]);  // filled just below
    std::memcpy(clip.samples.get(), decoded->abuf, decoded->alen);
    // A chunk over memory the caller keeps: freeing it leaves the samples alone.
    clip.chunk = Mix_QuickLoad_RAW(clip.samples.get(), decoded->alen);
    if (!clip.chunk) {
        clip.samples.reset();
        clip.chunk = decoded;  // kept as the mixer made it rather than lost
        return clip;
    }
    clip.chunk->volume = decoded->volume;
    Mix_FreeChunk(decoded);
    return clip;
}

Mix_Chunk* SdlMixerAudioBackend::ChunkOf(const AudioClip& clip) {
    auto it = _chunks.find(clip._path);
    if (it != _chunks.end()) return it->second.chunk;
    Mix_Chunk* chunk = Mix_LoadWAV(clip._path.c_str());
    if (!chunk) {
        Log("audio: cannot decode " + clip._path + ": " + Mix_GetError());
    } else if (clip._path.ends_with(".ogg") && _frequency > 0 && _channelsPerFrame > 0 &&
               _bytesPerSample > 0) {
        // The loader cannot measure compressed clips; the decoded length is the real one.
        const_cast<AudioClip&>(clip)._length =
            static_cast<float>(chunk->alen) /
            static_cast<float>(_frequency * _channelsPerFrame * _bytesPerSample);
    }
    // A failed decode is remembered too: logged once.
    return _chunks.emplace(clip._path, Compact(chunk)).first->second.chunk;
}

AudioVoice SdlMixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return {};
    int channel = -1;
    for (size_t i = 0; i < _channelSerial.size() && channel < 0; ++i)
        if (!Mix_Playing(static_cast<int>(i))) channel = static_cast<int>(i);
    if (channel < 0) {
        // Every channel is busy: double them (rare; capacity is kept afterwards).
        channel = static_cast<int>(_channelSerial.size());
        Mix_AllocateChannels(channel * 2);
        _channelSerial.resize(_channelSerial.size() * 2, 0);
    }
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log(std::string("audio: cannot play ") + clip.Name() + ": " + Mix_GetError());
        return {};
    }
    uint32_t serial = audio::NextVoiceSerial();
    _channelSerial[static_cast<size_t>(channel)] = serial;
    return {channel, serial};
}

bool SdlMixerAudioBackend::Owns(AudioVoice voice) const {
    return voice.slot >= 0 && static_cast<size_t>(voice.slot) < _channelSerial.size() &&
           _channelSerial[static_cast<size_t>(voice.slot)] == voice.serial;
}

void SdlMixerAudioBackend::Stop(AudioVoice voice) {
    if (!Owns(voice)) return;
    Mix_HaltChannel(voice.slot);
    _channelSerial[static_cast<size_t>(voice.slot)] = 0;
}

bool SdlMixerAudioBackend::IsPlaying(AudioVoice voice) const {
    return Owns(voice) && Mix_Playing(voice.slot) != 0;
}

void SdlMixerAudioBackend::SetVolume(AudioVoice voice, float volume) {
    if (Owns(voice))
        Mix_Volume(voice.slot, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace salon

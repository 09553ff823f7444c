/*
 * Keeps the process's one backend and the voice counter, which sits outside the backend so that
 * replacing it does not restart the numbering.
 */
#include "platform/backends/audio/AudioBackend.h"

#include "platform/Runtime.h"
#include "platform/backends/audio/SilentAudioBackend.h"

namespace salon::audio {

namespace {
std::unique_ptr<AudioBackend> g_backend;
uint32_t g_serial = 0;
}  // namespace

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    g_backend = std::move(backend);
}

AudioBackend& Backend() {
    // Made on first use, also after SetBackend was given null.
    if (!g_backend) g_backend = std::make_unique<SilentAudioBackend>(&runtime::RealTime);
    return *g_backend;
}

uint32_t NextVoiceSerial() {
    if (++g_serial == 0) ++g_serial;  // 0 marks a free voice
    return g_serial;
}

}  // namespace salon::audio

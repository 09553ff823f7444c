/*
 * Finds the file behind a clip and works out its length from the headers alone, without decoding
 * any sound.
 */
#include "platform/runtime/AudioFile.h"

#include <cstdint>
#include <cstring>

#include "platform/Files.h"

namespace salon {

// The OGG file is tried only when the WAV cannot be read; a WAV that is readable but malformed
// fails the call.
bool ReadAudioFile(const std::string& name, const std::string& wav, const std::string& ogg,
                   AudioClip* c, std::string* error) {
    std::string data;
    if (files::ReadAll(wav, &data)) {
        c->_path = wav;
        if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 ||
            data.compare(8, 4, "WAVE") != 0) {
            *error = "audio clip \"" + name + "\": " + wav + " is not a WAV file";
            return false;
        }
        uint32_t byteRate = 0, dataSize = 0;
        // Chunks start after the 12-byte RIFF header, each with a 4-byte name and a 4-byte size.
        // Odd sizes are padded to even, so a chunk of 5 bytes advances p by 14.
        for (size_t p = 12; p + 8 <= data.size();) {
            uint32_t size;
            std::memcpy(&size, data.data() + p + 4, 4);
            if (data.compare(p, 4, "fmt ") == 0 && p + 20 <= data.size())
                std::memcpy(&byteRate, data.data() + p + 16, 4);
            if (data.compare(p, 4, "data") == 0) dataSize = size;
            p += 8 + size + (size & 1);
        }
        if (byteRate == 0) {
            *error = "audio clip \"" + name + "\": " + wav + " has no format chunk";
            return false;
        }
        // For example, 88200 data bytes at 176400 bytes per second give 0.5 seconds; without a
        // data chunk the length is 0.
        c->_length = static_cast<float>(dataSize) / static_cast<float>(byteRate);
    } else if (files::ReadAll(ogg, &data)) {
        c->_path = ogg;
        c->_length = 1.0f;  // refined by the audio backend when it decodes the clip
    } else {
        *error = "audio clip \"" + name + "\": no file " + wav + " or " + ogg;
        return false;
    }
    return true;
}

}  // namespace salon

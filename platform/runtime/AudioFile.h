// The sound file behind an audio clip name: WAV (preferred) or OGG. A WAV file's length comes
// from its RIFF header (the silent backend plays each clip for its real length); an OGG clip
// counts as one second until the audio backend decodes it.
#pragma once

#include <string>

#include "platform/Assets.h"

namespace salon {

// Fills `c`'s _path and _length from `wavPath` if it exists, else from `oggPath`. False with a
// reason naming the file when neither is usable.
bool ReadAudioFile(const std::string& name, const std::string& wavPath, const std::string& oggPath,
                   AudioClip* c, std::string* error);

}  // namespace salon

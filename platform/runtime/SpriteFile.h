// The art file behind a sprite name: SVG (preferred) or PNG. Reads the sprite's size in world
// units (100 px a unit) and its pivot from the file, and checks that the file is what its name
// says. Shared by the runtime's per-sprite loading and the art build's atlas packer.
#pragma once

#include <string>

#include "platform/Assets.h"

namespace salon {

// Fills `s`'s _path, _isVector, _size and _pivot from `svgPath` if it exists, else from
// `pngPath`. False with a reason naming the file when neither is usable.
bool ReadSpriteFile(const std::string& name, const std::string& svgPath, const std::string& pngPath,
                    Sprite* s, std::string* error);

}  // namespace salon

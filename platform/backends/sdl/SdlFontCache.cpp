#include "platform/backends/sdl/SdlFontCache.h"

namespace salon {

SdlFontCache::SdlFontCache() {
    // TTF_Init counts its callers, so every cache may take and give back its own reference.
    if (TTF_Init() == 0) {
        _ready = true;
    } else {
        _initError = SDL_GetError();
    }
}

SdlFontCache::~SdlFontCache() {
    for (auto& [key, font] : _fonts) TTF_CloseFont(font);
    _fonts.clear();
    if (_ready) TTF_Quit();
}

TTF_Font* SdlFontCache::Get(const std::string& path, int faceIndex, int pixelSize,
                            std::string* error) {
    if (!_ready) {
        if (error)
            *error = "cannot open font " + path + ": text is unavailable (" + _initError + ")";
        return nullptr;
    }
    if (pixelSize <= 0) {
        if (error) *error = "cannot open font " + path + ": size must be positive";
        return nullptr;
    }
    // NUL cannot occur in a path, so it keeps the parts of the key apart.
    std::string key = path;
    key += '\0';
    key += std::to_string(faceIndex);
    key += '\0';
    key += std::to_string(pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (!font) {
        if (error) {
            *error = "cannot open font " + path + " (face " + std::to_string(faceIndex) +
                     "): " + SDL_GetError();
        }
        return nullptr;
    }
    _fonts.emplace(std::move(key), font);
    return font;
}

}  // namespace salon

// Opened fonts, one per (file, face, pixel size), kept until the cache is destroyed. Holds one
// reference on SDL_ttf's initialisation for its lifetime.
#pragma once

#include <string>
#include <unordered_map>

#include <SDL_ttf.h>

namespace salon {

class SdlFontCache {
public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font for the given file, face and size, opened on first use. The cache owns it. Returns
    // null and a reason naming the file when it cannot be opened.
    TTF_Font* Get(const std::string& path, int faceIndex, int pixelSize, std::string* error);

private:
    bool _ready = false;  // TTF_Init succeeded, so TTF_Quit is owed
    std::string _initError;
    std::unordered_map<std::string, TTF_Font*> _fonts;
};

}  // namespace salon

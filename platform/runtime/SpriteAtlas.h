// Sprites from the art build's atlases: every sprite rasterised at build time into texture pages
// at a few densities (build/assets/atlases/<screen height>/: index.json and page_N.png). The
// runtime opens the density that fits the screen and scales within it; a page is decoded in the
// background once a loaded sprite needs it and becomes a texture when first drawn, or earlier,
// one page a frame, when its decoding has finished. Internal to platform/.
//
// The atlas belongs to the World and lives as long as it; the sprites it fills point into it
// through their page number only.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace salon {

class RenderDevice;

class SpriteAtlas {
public:
    // The screen heights the build makes atlases for, ascending.
    static const std::vector<int>& Tiers();
    // The tier for a screen `height` pixels tall: the smallest that is at least 90% of it, or
    // the largest.
    static int TierFor(int height);

    // Reads `folder`/index.json. False with a reason that says to run the art build.
    bool Open(const std::string& folder, std::string* error);
    const std::string& Folder() const { return _folder; }

    // Fills `s` (its _path names its source file) from the index: size, pivot, page and place.
    // False with a reason if the sprite is not in the atlas or its source is newer.
    bool Fill(Sprite& s, std::string* error);

    // Asks the device to decode the sprite's page in the background.
    void Prefetch(const Sprite& s, RenderDevice& device);
    // The sprite's texture, loading its page now if it is not loaded yet (kNoTexture on failure,
    // logged once a page).
    int32_t Require(const Sprite& s, RenderDevice& device);
    // Makes a texture of at most one page whose background decoding has finished.
    void UploadOneReady(RenderDevice& device);

    int PagesLoaded() const;
    int PageCount() const { return static_cast<int>(_pages.size()); }

private:
    struct Entry {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        Vector2 size, pivot;
    };
    struct Page {
        std::string path;
        int width = 0, height = 0;
        int32_t texture = -1;
        bool requested = false;  // a loaded sprite is on it
        bool failed = false;
        std::vector<Sprite*> sprites;  // filled sprites on this page
    };
    int32_t LoadPage(int page, RenderDevice& device);

    std::string _folder;
    std::filesystem::file_time_type _built;
    std::unordered_map<std::string, Entry> _entries;
    std::vector<Page> _pages;
    std::vector<int> _requestOrder;  // pages in the order loaded sprites first needed them
};

}  // namespace salon

#include "platform/runtime/SpriteAtlas.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/Log.h"
#include "platform/backends/RenderDevice.h"

namespace salon {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
const char* const kFix = "run the art build (cmake --build build, or ./run.sh)";
}

const std::vector<int>& SpriteAtlas::Tiers() {
    static const std::vector<int> tiers = {720, 1080, 1440};
    return tiers;
}

int SpriteAtlas::TierFor(int height) {
    for (int t : Tiers())
        if (static_cast<float>(t) >= 0.9f * static_cast<float>(height)) return t;
    return Tiers().back();
}

bool SpriteAtlas::Open(const std::string& folder, std::string* error) {
    _folder = folder;
    const std::string path = folder + "/index.json";
    std::ifstream in(path);
    if (!in) {
        *error = "no sprite atlas at " + folder + " (" + path + " is missing): " + kFix;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    json index = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (index.is_discarded() || !index.contains("pages") || !index.contains("sprites")) {
        *error = "the sprite atlas index " + path + " is unreadable: " + kFix;
        return false;
    }
    std::error_code ec;
    _built = fs::last_write_time(path, ec);
    try {
        for (const json& p : index["pages"]) {
            Page page;
            page.path = folder + "/" + p.at("file").get<std::string>();
            page.width = p.at("width").get<int>();
            page.height = p.at("height").get<int>();
            _pages.push_back(std::move(page));
        }
        for (auto it = index["sprites"].begin(); it != index["sprites"].end(); ++it) {
            const json& j = it.value();
            Entry e;
            e.page = j.at("page").get<int>();
            e.x = j.at("x").get<int>();
            e.y = j.at("y").get<int>();
            e.width = j.at("width").get<int>();
            e.height = j.at("height").get<int>();
            e.size = {j.at("size").at(0).get<float>(), j.at("size").at(1).get<float>()};
            e.pivot = {j.at("pivot").at(0).get<float>(), j.at("pivot").at(1).get<float>()};
            if (e.page < 0 || e.page >= static_cast<int>(_pages.size()) || e.width <= 0 ||
                e.height <= 0 || e.x < 0 || e.y < 0 ||
                e.x + e.width > _pages[static_cast<size_t>(e.page)].width ||
                e.y + e.height > _pages[static_cast<size_t>(e.page)].height) {
                *error = "the sprite atlas index " + path + " places \"" + it.key() +
                         "\" outside its page: " + kFix;
                return false;
            }
            _entries.emplace(it.key(), e);
        }
    } catch (const json::exception& ex) {
        *error = "the sprite atlas index " + path + " is unreadable (" + ex.what() + "): " + kFix;
        return false;
    }
    return true;
}

bool SpriteAtlas::Fill(Sprite& s, std::string* error) {
    auto it = _entries.find(s._name);
    if (it == _entries.end()) {
        *error = "not in the sprite atlas " + _folder + ": " + kFix;
        return false;
    }
    std::error_code ec;
    const auto source = fs::last_write_time(s._path, ec);
    if (!ec && source > _built) {
        *error = s._path + " is newer than the sprite atlas " + _folder + ": " + kFix;
        return false;
    }
    const Entry& e = it->second;
    Page& page = _pages[static_cast<size_t>(e.page)];
    s._size = e.size;
    s._pivot = e.pivot;
    s._isVector = false;  // drawn from the atlas at any size
    s._atlasPage = e.page;
    s._texturePixels = {static_cast<float>(e.width), static_cast<float>(e.height)};
    const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    s._uvMin = {static_cast<float>(e.x) / pw, static_cast<float>(e.y) / ph};
    s._uvMax = {static_cast<float>(e.x + e.width) / pw, static_cast<float>(e.y + e.height) / ph};
    s._texture = page.texture;
    page.sprites.push_back(&s);
    return true;
}

void SpriteAtlas::Prefetch(const Sprite& s, RenderDevice& device) {
    if (s._atlasPage < 0) return;
    Page& page = _pages[static_cast<size_t>(s._atlasPage)];
    if (page.requested) return;
    page.requested = true;
    _requestOrder.push_back(s._atlasPage);
    device.PrefetchImage(page.path);
}

int32_t SpriteAtlas::LoadPage(int index, RenderDevice& device) {
    Page& page = _pages[static_cast<size_t>(index)];
    if (page.texture != kNoTexture || page.failed) return page.texture;
    std::string why;
    page.texture = device.LoadImage(page.path, 0, 0, &why);
    if (page.texture == kNoTexture) {
        page.failed = true;
        Log("sprite atlas page " + page.path + ": " + why + ": " + kFix);
        return kNoTexture;
    }
    for (Sprite* s : page.sprites) s->_texture = page.texture;
    return page.texture;
}

int32_t SpriteAtlas::Require(const Sprite& s, RenderDevice& device) {
    if (s._texture != kNoTexture || s._atlasPage < 0) return s._texture;
    return LoadPage(s._atlasPage, device);
}

void SpriteAtlas::UploadOneReady(RenderDevice& device) {
    for (int index : _requestOrder) {
        const Page& page = _pages[static_cast<size_t>(index)];
        if (page.texture != kNoTexture || page.failed) continue;
        if (!device.ImageReady(page.path)) continue;
        LoadPage(index, device);
        return;
    }
}

int SpriteAtlas::PagesLoaded() const {
    int n = 0;
    for (const Page& p : _pages) n += p.texture != kNoTexture;
    return n;
}

}  // namespace salon

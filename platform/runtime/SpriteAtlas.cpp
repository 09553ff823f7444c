#include "platform/runtime/SpriteAtlas.h"

#include <algorithm>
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

// A sprite's "outline" in the index, if it has one: false if it is not a convex polygon of 3 to
// Sprite::kMaxOutline corners within the sprite (or [], nothing visible).
bool ReadOutline(const json& sprite, SpriteAtlas::Outline* outline) {
    if (!sprite.contains("outline")) return true;
    const json& points = sprite["outline"];
    if (!points.is_array()) return false;
    if (points.empty()) {
        outline->blank = true;
        return true;
    }
    if (points.size() < 3 || points.size() > Sprite::kMaxOutline) return false;
    for (const json& p : points) {
        const Vector2 v{p.at(0).get<float>(), p.at(1).get<float>()};
        if (!(v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)) return false;
        outline->points[outline->count++] = v;
    }
    // Drawn as a fan from its first corner: every turn must go the same way.
    float turnSign = 0;
    for (int i = 0; i < outline->count; ++i) {
        const Vector2 a = outline->points[i], b = outline->points[(i + 1) % outline->count],
                      c = outline->points[(i + 2) % outline->count];
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (turn == 0) continue;
        if (turnSign != 0 && (turn > 0) != (turnSign > 0)) return false;
        turnSign = turn;
    }
    return turnSign != 0;
}

}  // namespace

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
            if (p.contains("preview"))
                page.previewPath = folder + "/" + p["preview"].get<std::string>();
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
            if (!ReadOutline(j, &e.outline)) {
                *error = "the sprite atlas index " + path + " gives \"" + it.key() +
                         "\" an outline that is not a convex polygon inside it: " + kFix;
                return false;
            }
            e.opaque = j.value("opaque", false);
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
        FindSeams();
    } catch (const json::exception& ex) {
        *error = "the sprite atlas index " + path + " is unreadable (" + ex.what() + "): " + kFix;
        return false;
    }
    return true;
}

void SpriteAtlas::SetUploadSlice(int64_t bytes) {
    _uploadSlice = bytes;
    FindSeams();
}

void SpriteAtlas::FindSeams() {
    // Counts, for each row, the sprites whose own rows reach it from the row above.
    std::vector<std::vector<int>> crossing(_pages.size());
    for (size_t p = 0; p < _pages.size(); ++p)
        crossing[p].assign(static_cast<size_t>(_pages[p].height) + 1, 0);
    for (const auto& [name, e] : _entries) {
        // A band of one slice holds its own rows and one beyond either edge.
        const Page& page = _pages[static_cast<size_t>(e.page)];
        if (e.height > _uploadSlice / (int64_t{page.width} * 4) - 2) continue;
        std::vector<int>& c = crossing[static_cast<size_t>(e.page)];
        ++c[static_cast<size_t>(e.y) + 1];
        --c[static_cast<size_t>(e.y + e.height)];
    }
    for (size_t p = 0; p < _pages.size(); ++p) {
        _pages[p].seams.clear();
        int crossed = 0;
        for (int row = 1; row < _pages[p].height; ++row) {
            crossed += crossing[p][static_cast<size_t>(row)];
            if (crossed == 0) _pages[p].seams.push_back(row);
        }
    }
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
    std::copy(e.outline.points, e.outline.points + e.outline.count, s._outline);
    s._outlineCount = e.outline.count;
    s._blank = e.outline.blank;
    s._opaque = e.opaque;
    s._texture = page.texture;
    page.sprites.push_back(&s);
    return true;
}

void SpriteAtlas::Prefetch(const Sprite& s) {
    if (s._atlasPage < 0) return;
    Page& page = _pages[static_cast<size_t>(s._atlasPage)];
    if (page.requested) return;
    page.requested = true;
    _requestOrder.push_back(s._atlasPage);
}

int32_t SpriteAtlas::LoadPage(int index, RenderDevice& device, double now) {
    Page& page = _pages[static_cast<size_t>(index)];
    if (page.texture != kNoTexture || page.failed) return page.texture;
    // Room first: the pages that go are freed before this one's pixels arrive (a page decoding
    // in the background already counts as resident).
    MakeRoom(page.decoding && !page.previewOnly ? 0 : page.Bytes(), device, now);
    std::string why;
    // Takes the background decoding if there is one (waiting for it if it is under way).
    page.texture = device.LoadImage(page.path, 0, 0, &why);
    page.decoding = page.previewOnly = false;
    // A preview read ahead for a page now here is of no use (left to the loader: never waits).
    if (page.previewComing) {
        device.DropImage(page.previewPath);
        page.previewComing = false;
    }
    if (page.preview == kNoTexture) page.preview = device.TakePreview(page.path);
    if (page.texture == kNoTexture) {
        page.failed = true;
        Log("sprite atlas page " + page.path + ": " + why + ": " + kFix);
        return page.preview;  // drawn from its preview, if it has one, rather than not at all
    }
    page.lastDrawn = now;  // a fresh page gets its second before it may go again
    for (Sprite* s : page.sprites) s->_texture = page.texture;
    return page.texture;
}

void SpriteAtlas::ReleasePage(Page& page, RenderDevice& device) {
    device.DestroyTexture(page.texture);
    page.texture = kNoTexture;
    for (Sprite* s : page.sprites) s->_texture = page.preview;
    ReadPreviewInBackground(page, device);
}

void SpriteAtlas::MakeRoom(int64_t bytes, RenderDevice& device, double now) {
    // The least recently drawn go first; a page drawn lately stays whatever it costs.
    while (ResidentBytes() + bytes > _budget) {
        Page* oldest = nullptr;
        for (Page& p : _pages)
            if (p.texture != kNoTexture && now - p.lastDrawn >= kKeepSeconds &&
                (!oldest || p.lastDrawn < oldest->lastDrawn))
                oldest = &p;
        if (!oldest) break;
        ReleasePage(*oldest, device);
    }
}

int32_t SpriteAtlas::Require(const Sprite& s, RenderDevice& device, double now) {
    if (s._atlasPage < 0) return s._texture;
    Page& page = _pages[static_cast<size_t>(s._atlasPage)];
    page.lastDrawn = now;
    if (page.texture != kNoTexture || page.failed) return s._texture;
    // Past a scene's first frame (drawn whole from its pages) a page not here is drawn from
    // its preview, made a texture now of its small file (read in the background by now, as a
    // rule), while the page decodes in the background.
    if (page.preview == kNoTexture && _inBackground && !_sceneFrame) LoadPreviewFile(page, device);
    if (page.preview != kNoTexture) {
        // A page that went comes back in the background, drawn from its preview until then.
        page.previewOnly = false;
        if (page.decoding) return page.preview;
        // Another page's decoding first (Pump asks for this one after it).
        if (DecodingUnderWay() && device.DecodesInBackground()) return page.preview;
        if (device.PrefetchImage(page.path, 0)) {
            page.decoding = true;
            return page.preview;
        }
    }
    return LoadPage(s._atlasPage, device, now);
}

void SpriteAtlas::LoadPreviewFile(Page& page, RenderDevice& device) {
    if (page.previewPath.empty()) return;
    page.previewComing = false;  // taken here, read or not: waited for if under way
    std::string why;
    page.preview = device.LoadImage(page.previewPath, 0, 0, &why);
    if (page.preview == kNoTexture) {
        Log("sprite atlas preview " + page.previewPath + ": " + why + ": " + kFix);
        page.previewPath.clear();  // the page loads without one
        return;
    }
    if (page.texture == kNoTexture)
        for (Sprite* s : page.sprites) s->_texture = page.preview;
}

void SpriteAtlas::SceneStarted(RenderDevice* device) {
    _sceneFrame = true;
    if (device) ReadPreviewsOfPagesToCome(*device);
}

void SpriteAtlas::Pump(RenderDevice& device, double now) {
    _sceneFrame = false;
    // One page a frame goes a part further: uploads are the one piece of loading on this thread.
    for (Page& page : _pages) {
        if (!page.decoding || !device.ImageReady(page.path)) continue;
        if (page.previewOnly) {
            page.preview = device.TakePreview(page.path);
            page.decoding = page.previewOnly = false;
            page.noPreview = page.preview == kNoTexture;  // asked once only
            if (page.texture == kNoTexture)
                for (Sprite* s : page.sprites) s->_texture = page.preview;
        } else {
            UploadPart(static_cast<int>(&page - _pages.data()), device, now);
        }
        break;
    }
    MakeRoom(0, device, now);
    KeepPreviewsOfPagesAway(device);
    ReadPreviewsOfPagesToCome(device);
    DecodeNextPageDrawnAway(device, now);
    // One background decoding at a time. First the pages still to come that fit beside the
    // loaded ones (a decoded page waits as pixels in memory until it is uploaded); then, for
    // the pages without a preview, the decoding that makes it: those still to come before
    // those already here (which need theirs only once they have gone), so that a page first
    // needed over the budget is soon drawn from its preview rather than loaded on the frame.
    if (DecodingUnderWay()) return;
    const int64_t resident = ResidentBytes();
    auto fits = [&](const Page& p) {
        // Its preview goes once it is in.
        return p.texture == kNoTexture && resident - p.HeldPreviewBytes() + p.Bytes() <= _budget;
    };
    auto wanted = [&](const Page& p, int pass) {
        // Pages with a preview file read it when they need it; the others have it made.
        const bool previewWanted = p.preview == kNoTexture && !p.noPreview && p.previewPath.empty();
        if (pass == 0) return fits(p);
        if (pass == 1) return p.texture == kNoTexture && previewWanted;
        return previewWanted;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int index : _requestOrder) {
            Page& page = _pages[static_cast<size_t>(index)];
            if (page.failed || !wanted(page, pass)) continue;
            const int factor =
                page.preview == kNoTexture && page.previewPath.empty() ? kPreviewFactor : 0;
            if (!device.PrefetchImage(page.path, factor)) {
                // A device that cannot decode in the background loads each page when drawn.
                _requestOrder.clear();
                return;
            }
            page.decoding = true;
            page.previewOnly = !fits(page);
            return;
        }
}

bool SpriteAtlas::DecodingUnderWay() const {
    for (const Page& p : _pages)
        if (p.decoding) return true;
    return false;
}

void SpriteAtlas::DecodeNextPageDrawnAway(RenderDevice& device, double now) {
    if (DecodingUnderWay()) return;
    // The most recently drawn first: what the screen shows now.
    Page* next = nullptr;
    for (Page& p : _pages)
        if (p.texture == kNoTexture && p.preview != kNoTexture && !p.decoding && !p.failed &&
            now - p.lastDrawn < kKeepSeconds && (!next || p.lastDrawn > next->lastDrawn))
            next = &p;
    if (next && device.PrefetchImage(next->path, 0)) {
        next->decoding = true;
        next->previewOnly = false;
    }
}

void SpriteAtlas::KeepPreviewsOfPagesAway(RenderDevice& device) {
    for (Page& page : _pages) {
        // A preview still being read was dropped when the page came in (LoadPage).
        if (page.previewPath.empty() || page.texture == kNoTexture) continue;
        if (page.preview != kNoTexture) {
            device.DestroyTexture(page.preview);
            page.preview = kNoTexture;
        }
    }
}

void SpriteAtlas::ReadPreviewsOfPagesToCome(RenderDevice& device) {
    for (int index : _requestOrder) {
        Page& page = _pages[static_cast<size_t>(index)];
        if (page.texture == kNoTexture && !page.failed) ReadPreviewInBackground(page, device);
    }
}

void SpriteAtlas::ReadPreviewInBackground(Page& page, RenderDevice& device) {
    if (!_inBackground || page.previewPath.empty() || page.preview != kNoTexture ||
        page.previewComing)
        return;
    page.previewComing = device.PrefetchImage(page.previewPath, 0);
}

void SpriteAtlas::UploadPart(int index, RenderDevice& device, double now) {
    // Until the last part is in, the page is still "decoding": counted as resident, and its
    // sprites draw from the preview (or, needed without one, finish it when drawn).
    const Page& page = _pages[static_cast<size_t>(index)];
    if (device.UploadImagePart(page.path, _uploadSlice, page.seams)) LoadPage(index, device, now);
}

int SpriteAtlas::PagesLoaded() const {
    int n = 0;
    for (const Page& p : _pages) n += p.texture != kNoTexture;
    return n;
}

bool SpriteAtlas::PageLoaded(int page) const {
    return page >= 0 && page < PageCount() &&
           _pages[static_cast<size_t>(page)].texture != kNoTexture;
}

int64_t SpriteAtlas::ResidentBytes() const {
    int64_t bytes = 0;
    for (const Page& p : _pages) {
        // A decoding for a preview alone holds its pixels only until the next frame's upload.
        if (p.texture != kNoTexture || (p.decoding && !p.previewOnly)) bytes += p.Bytes();
        bytes += p.HeldPreviewBytes();
    }
    return bytes;
}

bool SpriteAtlas::DrawsWhole(const Sprite& s) const {
    if (s._atlasPage < 0 || s._atlasPage >= PageCount()) return false;
    const Page& page = _pages[static_cast<size_t>(s._atlasPage)];
    return page.texture != kNoTexture && s._texture == page.texture;
}

bool SpriteAtlas::HasPreview(int page) const {
    return page >= 0 && page < PageCount() &&
           _pages[static_cast<size_t>(page)].HeldPreviewBytes() > 0;
}

}  // namespace salon

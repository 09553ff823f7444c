// The art build's atlas packer: rasterises every sprite under a sprites folder (SVG, or PNG as it
// is) at one density, packs them into texture pages and writes the pages (PNG) and an index.
//
//   salon_atlas --sprites DIR --out DIR --ppu PIXELS_PER_UNIT [--page SIDE] [--stripe ROWS]
//
// The SVG files stay the single source of truth: the atlas is a build product, made again
// whenever a sprite changes. The rasteriser is the runtime's own (SDL2_image), so an atlas sprite
// looks as the same sprite loaded on its own; rectangles are packed with stb_rect_pack.
//
// Sprites are packed folder by folder in name order, so that the art of one screen tends to share
// pages and a screen needs few of them. Each sprite is surrounded by a copy of its own edge pixels
// (so that filtering at its border never picks up a neighbour) and a transparent gap. A sprite
// larger than a page gets a page of its own; pages are cropped to what they hold.
//
// A page is packed as stripes of rows stacked from its top (--stripe ROWS; by default what one
// upload part of SpriteAtlas::kUploadSliceBytes holds of a page's widest rows, less the row a band
// keeps beyond either edge), each packed on its own; a sprite taller than a stripe takes rows of
// its own, with stripes beside it. So no sprite shorter than a stripe crosses a row where two
// stripes meet, and such rows are at most a stripe apart: in a window the runtime makes a page's
// texture as bands of rows, a band a frame, and cuts them at rows no sprite crosses where it can
// (SpriteAtlas), so that a band of one part holds up no frame and a run of small sprites drawn one
// after another (hair strands) is not cut into a draw for each band.
//
// Each page has a preview beside it (page_N_preview.png, SpriteAtlas::kPreviewFactor times smaller
// on each side), which the runtime draws while the page itself is decoded.
//
// index.json: {"ppu": N, "pages": [{"file", "preview", "width", "height"}], "sprites": {NAME:
// {"page", "x", "y", "width", "height" (pixels in the page, top-left origin), "size" (world units),
// "pivot", "outline" where it pays: [[u, v], ...], the convex polygon around the texels that
// can show, in the sprite's own 0..1 coordinates from its top-left corner, which the runtime draws
// instead of the rectangle; [] when nothing can show; SpriteOutline.h; and "opaque": true for a
// sprite with no transparent pixel}}}. It is written last, so an interrupted build leaves no index
// that names missing pages.
#include <SDL.h>
#include <SDL_image.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/backends/sdl/SdlPreview.h"
#include "platform/runtime/SpriteAtlas.h"
#include "platform/runtime/SpriteFile.h"
#include "tools/atlas/SpriteOutline.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kEdge = 1;  // copied edge pixels around each sprite
constexpr int kGap = 1;   // transparent pixels between neighbours' edges
constexpr int kBorder = kEdge + kGap;

struct Entry {
    std::string name;    // "folder/file" without extension
    std::string folder;  // for grouping
    salon::Sprite info;
    SDL_Surface* pixels = nullptr;  // RGBA32, owned
    int page = -1, x = 0, y = 0;    // placement of the sprite's own pixels
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "salon_atlas: %s\n", why.c_str());
    return 1;
}

SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return out;
}

// The sprite at `ppu` pixels a world unit.
SDL_Surface* Rasterise(const salon::Sprite& sprite, int ppu, std::string* why) {
    const int w = std::max(1, static_cast<int>(std::lround(sprite._size.x * ppu)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite._size.y * ppu)));
    SDL_Surface* raw = nullptr;
    if (sprite._isVector) {
        SDL_RWops* rw = SDL_RWFromFile(sprite._path.c_str(), "rb");
        raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
        if (rw) SDL_RWclose(rw);
    } else {
        raw = IMG_Load(sprite._path.c_str());
    }
    SDL_Surface* rgba = ToRgba(raw);
    if (!rgba) {
        *why = sprite._path + ": " + SDL_GetError();
        return nullptr;
    }
    if (rgba->w == w && rgba->h == h) return rgba;
    SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    const bool roundedUp =
        rgba->w - w >= 0 && rgba->w - w <= 1 && rgba->h - h >= 0 && rgba->h - h <= 1;
    if (sprite._isVector && roundedUp) {
        // The SVG reader rounds its raster's size up, so a picture of exactly w x h pixels gets
        // an extra column or row holding at most a sliver of its edge. Scaling that away would
        // drop a column or row inside the picture and leave its last one see-through: it is cut
        // off instead.
        SDL_Rect keep{0, 0, w, h};
        SDL_BlitSurface(rgba, &keep, sized, nullptr);
    } else {
        // The SVG reader keeps the aspect ratio of the view box; a PNG has its own pixel size.
        SDL_BlitScaled(rgba, nullptr, sized, nullptr);
    }
    SDL_FreeSurface(rgba);
    return sized;
}

// The sprite's outline for the index, or null where it is drawn as its rectangle.
json OutlineJson(const SDL_Surface* sprite) {
    const salon::atlas::SpriteOutline outline = salon::atlas::OutlineOf(
        static_cast<const uint8_t*>(sprite->pixels), sprite->w, sprite->h, sprite->pitch);
    if (!outline.blank && outline.points.empty()) return nullptr;
    json points = json::array();
    for (const auto& p : outline.points) points.push_back({p.u, p.v});
    return points;
}

// Copies the sprite into the page at (x, y) and repeats its outermost pixels into the border.
void Place(const SDL_Surface* sprite, SDL_Surface* page, int x, int y) {
    const int w = sprite->w, h = sprite->h;
    auto src = [&](int sx, int sy) {
        sx = std::clamp(sx, 0, w - 1);
        sy = std::clamp(sy, 0, h - 1);
        return static_cast<const uint8_t*>(sprite->pixels) + sy * sprite->pitch + sx * 4;
    };
    for (int py = -kEdge; py < h + kEdge; ++py) {
        const int ty = y + py;
        if (ty < 0 || ty >= page->h) continue;
        uint8_t* row = static_cast<uint8_t*>(page->pixels) + ty * page->pitch;
        for (int px = -kEdge; px < w + kEdge; ++px) {
            const int tx = x + px;
            if (tx < 0 || tx >= page->w) continue;
            std::memcpy(row + tx * 4, src(px, py), 4);
        }
    }
}

// Marks a sprite whose every pixel has full alpha: the runtime may draw it without blending, and
// what it covers need not be drawn at all. Its edge copies in the page are then opaque too, so
// filtering at its border stays opaque.
void AddOpaqueFlag(const SDL_Surface* sprite, json* entry) {
    for (int y = 0; y < sprite->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(sprite->pixels) + y * sprite->pitch;
        for (int x = 0; x < sprite->w; ++x)
            if (row[x * 4 + 3] != 255) return;
    }
    (*entry)["opaque"] = true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string spritesDir, outDir;
    int ppu = 0, pageSide = 2048, stripeRows = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--sprites")
            spritesDir = argv[i + 1];
        else if (key == "--out")
            outDir = argv[i + 1];
        else if (key == "--ppu")
            ppu = std::atoi(argv[i + 1]);
        else if (key == "--page")
            pageSide = std::atoi(argv[i + 1]);
        else if (key == "--stripe")
            stripeRows = std::atoi(argv[i + 1]);
        else
            return Fail("unknown option " + key);
    }
    if (spritesDir.empty() || outDir.empty() || ppu <= 0 || pageSide < 64 || stripeRows < 0)
        return Fail(
            "usage: salon_atlas --sprites DIR --out DIR --ppu N [--page SIDE] "
            "[--stripe ROWS]");
    if (stripeRows == 0)
        stripeRows = static_cast<int>(std::max<int64_t>(
            salon::SpriteAtlas::kUploadSliceBytes / (int64_t{pageSide} * 4) - 2, 2 * kBorder + 1));
    if (!fs::is_directory(spritesDir)) return Fail("no sprites folder " + spritesDir);

    // Every sprite name once: an SVG wins over a PNG of the same name, as at run time.
    std::vector<Entry> entries;
    std::vector<std::string> names;
    for (const auto& f : fs::recursive_directory_iterator(spritesDir)) {
        if (!f.is_regular_file()) continue;
        const std::string ext = f.path().extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        std::string name = fs::relative(f.path(), spritesDir).replace_extension().generic_string();
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());

    int imgFlags = IMG_Init(IMG_INIT_PNG);
    (void)imgFlags;
    for (const std::string& name : names) {
        Entry e;
        e.name = name;
        size_t slash = name.rfind('/');
        e.folder = slash == std::string::npos ? "" : name.substr(0, slash);
        std::string why;
        const std::string base = spritesDir + "/" + name;
        if (!salon::ReadSpriteFile(name, base + ".svg", base + ".png", &e.info, &why))
            return Fail(why);
        e.pixels = Rasterise(e.info, ppu, &why);
        if (!e.pixels) return Fail("sprite \"" + name + "\": " + why);
        entries.push_back(std::move(e));
    }

    // Pack folder by folder; within a folder the tallest first, which packs skylines tightly.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (entries[a].folder != entries[b].folder) return entries[a].folder < entries[b].folder;
        return entries[a].pixels->h > entries[b].pixels->h;
    });

    // Stripes are stripeRows tall (the last of a page may be shorter), each packed on its own. A
    // sprite taller than a stripe opens a group of rows as tall as it, for the tall sprites that
    // follow it side by side (a folder's tallest come first); once a shorter sprite needs room,
    // the rest of the group's width becomes stripes of its own, stacked down the group's rows.
    struct Stripe {
        int left = 0, top = 0;
        stbrp_context ctx{};
        std::vector<stbrp_node> nodes;
    };
    struct TallGroup {
        int top = 0, rows = 0;
        int right = 0;        // where the next tall sprite goes
        bool closed = false;  // the rest of its width is stripes now
    };
    struct Page {
        int width = 0, height = 0;
        std::vector<size_t> members;
        std::vector<std::unique_ptr<Stripe>> stripes;  // a context points into its nodes
        std::vector<TallGroup> groups;
        int bottom = 0;  // rows the stripes and groups take from the top
    };
    std::vector<Page> pages;
    bool open = false;
    auto startPage = [&] {
        pages.emplace_back();
        open = true;
    };
    auto addStripe = [&](Page& p, int left, int top, int rows) {
        auto stripe = std::make_unique<Stripe>();
        stripe->left = left;
        stripe->top = top;
        stripe->nodes.resize(static_cast<size_t>(pageSide - left));
        stbrp_init_target(&stripe->ctx, pageSide - left, rows, stripe->nodes.data(),
                          pageSide - left);
        p.stripes.push_back(std::move(stripe));
    };
    auto tryStripe = [](Stripe& stripe, int w, int h, int* x, int* y) {
        stbrp_rect r{};
        r.w = w;
        r.h = h;
        stbrp_pack_rects(&stripe.ctx, &r, 1);
        if (!r.was_packed) return false;
        *x = stripe.left + r.x;
        *y = stripe.top + r.y;
        return true;
    };
    // Places a w x h rectangle (its border included) in the open page; false if it has no room.
    auto placeInPage = [&](int w, int h, int* x, int* y) {
        Page& p = pages.back();
        if (h > stripeRows) {
            for (TallGroup& g : p.groups)
                if (!g.closed && h <= g.rows && g.right + w <= pageSide) {
                    *x = g.right;
                    *y = g.top;
                    g.right += w;
                    return true;
                }
            if (h > pageSide - p.bottom) return false;
            p.groups.push_back({p.bottom, h, w, false});
            *x = 0;
            *y = p.bottom;
            p.bottom += h;
            return true;
        }
        for (const auto& stripe : p.stripes)
            if (tryStripe(*stripe, w, h, x, y)) return true;
        for (TallGroup& g : p.groups) {
            if (g.closed) continue;
            g.closed = true;
            const size_t first = p.stripes.size();
            if (g.right < pageSide)
                for (int top = g.top; top < g.top + g.rows; top += stripeRows)
                    addStripe(p, g.right, top, std::min(stripeRows, g.top + g.rows - top));
            for (size_t k = first; k < p.stripes.size(); ++k)
                if (tryStripe(*p.stripes[k], w, h, x, y)) return true;
        }
        const int rows = std::min(stripeRows, pageSide - p.bottom);
        if (h > rows) return false;
        addStripe(p, 0, p.bottom, rows);
        p.bottom += rows;
        return tryStripe(*p.stripes.back(), w, h, x, y);
    };
    for (size_t idx : order) {
        Entry& e = entries[idx];
        const int w = e.pixels->w + 2 * kBorder, h = e.pixels->h + 2 * kBorder;
        if (w > pageSide || h > pageSide) {
            // Its own page, the exact size.
            Page& own = pages.emplace_back();
            own.width = w;
            own.height = h;
            own.members.push_back(idx);
            e.page = static_cast<int>(pages.size() - 1);
            e.x = kBorder;
            e.y = kBorder;
            open = false;
            continue;
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!open) startPage();
            int x = 0, y = 0;
            if (placeInPage(w, h, &x, &y)) {
                Page& p = pages.back();
                e.page = static_cast<int>(pages.size() - 1);
                e.x = x + kBorder;
                e.y = y + kBorder;
                p.members.push_back(idx);
                p.width = std::max(p.width, x + w);
                p.height = std::max(p.height, y + h);
                break;
            }
            open = false;
        }
        if (e.page < 0) return Fail("cannot place sprite \"" + e.name + "\"");
    }

    fs::create_directories(outDir);
    json index;
    index["ppu"] = ppu;
    index["pages"] = json::array();
    for (size_t p = 0; p < pages.size(); ++p) {
        std::unique_ptr<SDL_Surface, SurfaceFree> page(SDL_CreateRGBSurfaceWithFormat(
            0, pages[p].width, pages[p].height, 32, SDL_PIXELFORMAT_RGBA32));
        if (!page) return Fail(std::string("out of memory for a page: ") + SDL_GetError());
        SDL_FillRect(page.get(), nullptr, 0);
        for (size_t idx : pages[p].members)
            Place(entries[idx].pixels, page.get(), entries[idx].x, entries[idx].y);
        const std::string file = "page_" + std::to_string(p) + ".png";
        if (IMG_SavePNG(page.get(), (outDir + "/" + file).c_str()) != 0)
            return Fail("cannot write " + outDir + "/" + file + ": " + SDL_GetError());
        // The page's preview, drawn while the page itself decodes: a small file reads at once.
        std::unique_ptr<SDL_Surface, SurfaceFree> preview(
            salon::sdl::MakePreview(page.get(), salon::SpriteAtlas::kPreviewFactor));
        const std::string previewFile = "page_" + std::to_string(p) + "_preview.png";
        if (!preview || IMG_SavePNG(preview.get(), (outDir + "/" + previewFile).c_str()) != 0)
            return Fail("cannot write " + outDir + "/" + previewFile + ": " + SDL_GetError());
        index["pages"].push_back({{"file", file},
                                  {"preview", previewFile},
                                  {"width", pages[p].width},
                                  {"height", pages[p].height}});
    }
    json sprites = json::object();
    for (const Entry& e : entries) {
        sprites[e.name] = {{"page", e.page},
                           {"x", e.x},
                           {"y", e.y},
                           {"width", e.pixels->w},
                           {"height", e.pixels->h},
                           {"size", {e.info._size.x, e.info._size.y}},
                           {"pivot", {e.info._pivot.x, e.info._pivot.y}}};
        json outline = OutlineJson(e.pixels);
        if (!outline.is_null()) sprites[e.name]["outline"] = std::move(outline);
        AddOpaqueFlag(e.pixels, &sprites[e.name]);
    }
    index["sprites"] = sprites;
    for (Entry& e : entries) SDL_FreeSurface(e.pixels);

    const std::string tmp = outDir + "/index.json.tmp";
    {
        std::ofstream out(tmp);
        out << index.dump(1) << "\n";
        if (!out) return Fail("cannot write " + tmp);
    }
    fs::rename(tmp, outDir + "/index.json");
    // Pages of an earlier build beyond this one's count are stale: remove them.
    for (size_t p = pages.size();; ++p) {
        const fs::path old = outDir + "/page_" + std::to_string(p) + ".png";
        if (!fs::exists(old)) break;
        fs::remove(old);
        fs::remove(outDir + "/page_" + std::to_string(p) + "_preview.png");
    }
    IMG_Quit();
    return 0;
}

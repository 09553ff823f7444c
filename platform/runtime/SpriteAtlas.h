// Sprites from the art build's atlases: every sprite rasterised at build time into texture pages at
// a few densities (build/assets/atlases/<screen height>/: index.json and page_N.png). The runtime
// opens the density that fits the screen and scales within it. A page becomes a texture when a
// sprite on it is first drawn, or earlier: in a window the pages of loaded sprites are decoded in
// the background, one at a time and while they fit the budget, and uploaded a part a frame (the
// texture made on one frame, its rows copied over the next). Beyond the budget the pages drawn
// least recently, and not for a second, are released, also before a page loads, so that the one
// arriving takes their room; a released page loads again when a sprite on it is drawn. In a window
// a page needed while it is not here, past a scene's first frame, is drawn from its preview (a copy
// a quarter its size on each side: the small file the art build writes beside it, or, for an atlas
// without them, one the background decoding makes of every page) for the few frames it takes to
// decode in the background, so that it neither stops a frame nor shows a blank sprite. A preview
// file is read in the background while its page is away (from the start of a scene for the pages
// still to come, dropped for those its first frame loads, and whenever a page goes), ahead of any
// page's decoding, and made a texture only when a sprite on the page is drawn; it is kept only
// while its page is away.
// Internal to platform/.
//
// The atlas belongs to the World and lives as long as it; the sprites it fills point into it
// through their page number only.
#pragma once

#include <cstdint>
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

    // Texture bytes the pages may take before the least recently drawn are released (pages drawn
    // within the last second stay whatever they cost).
    void SetBudget(int64_t bytes) { _budget = bytes; }
    int64_t Budget() const { return _budget; }
    // Bytes of a decoded page copied into its texture a frame, at most, so that a page arriving
    // in the background holds up no frame: its texture is made on one frame, filled over the
    // next ones, and drawn once complete (its preview, if it has one, until then).
    void SetUploadSlice(int64_t bytes);
    int64_t UploadSlice() const { return _uploadSlice; }

    // Queues the sprite's page for decoding in the background (started by Pump).
    void Prefetch(const Sprite& s);
    // The sprite's texture for a draw at real time `now`, loading its page now if it is not
    // loaded (kNoTexture on failure, logged once a page).
    int32_t Require(const Sprite& s, RenderDevice& device, double now);
    // Whether pages are decoded in the background (in a window, on a device that can), so that
    // one not here can be drawn from its preview meanwhile; else a page loads when drawn.
    void SetLoadsInBackground(bool on) { _inBackground = on; }
    // A scene became active: its first frame draws every page it shows whole, loading it then.
    // Meanwhile the background loader reads the previews of the pages still to come, so that
    // the frames right after it (a QA script runs them back to back) find them read.
    void SceneStarted(RenderDevice* device);
    // Once a frame, after drawing: takes one page whose background decoding has finished a part
    // further into its texture, releases pages over the budget, and starts the next background
    // decoding that fits.
    void Pump(RenderDevice& device, double now);

    int PagesLoaded() const;
    int PageCount() const { return static_cast<int>(_pages.size()); }
    bool PageLoaded(int page) const;
    // Whether the page has a preview to draw from while it is away: a texture, or its file read
    // (or being read) in the background, to be made one when a sprite on the page is drawn.
    bool HasPreview(int page) const;
    // Whether the sprite is drawn from its page itself now, not from the page's preview (whose
    // pixels at a sprite's border mix with its neighbours').
    bool DrawsWhole(const Sprite& s) const;
    // Bytes of the loaded pages, of the one being decoded and of the previews (those read in the
    // background too, from when they are asked for).
    int64_t ResidentBytes() const;

    // A page is released only once no sprite on it was drawn for this long (real seconds).
    static constexpr double kKeepSeconds = 1.0;
    // Previews are this many times smaller than their page on each side (a sixteenth of its
    // bytes).
    static constexpr int kPreviewFactor = 4;
    // A quarter of the biggest page: about half a millisecond of copying on software GL.
    static constexpr int64_t kUploadSliceBytes = int64_t{4} << 20;

    // The polygon a sprite is drawn as (Sprite::_outline), as the index gives it.
    struct Outline {
        Vector2 points[Sprite::kMaxOutline];
        int32_t count = 0;
        bool blank = false;
    };

private:
    struct Entry {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0;
        Vector2 size, pivot;
        Outline outline;
        bool opaque = false;
    };
    struct Page {
        std::string path;
        std::string previewPath;  // the build's preview file, if the index names one
        int width = 0, height = 0;
        int32_t texture = -1;
        // The page kPreviewFactor times smaller, drawn while the page is away: one made by the
        // background decoding is kept, one read from its file only while the page is away.
        int32_t preview = -1;
        bool requested = false;    // a loaded sprite is on it
        bool decoding = false;     // asked of the device's background loader, not yet a texture
        bool previewOnly = false;  // that decoding is for the preview alone
        bool noPreview = false;    // the device made none when asked
        bool failed = false;
        // Its preview file is read in the background, the pixels waiting there until a sprite on
        // the page is drawn or the page is in.
        bool previewComing = false;
        double lastDrawn = 0;          // real time a sprite on it was last drawn (or it loaded)
        std::vector<Sprite*> sprites;  // filled sprites on this page
        // Rows (ascending) that no sprite crosses from the row above, but those taller than a
        // band of one upload slice holds (cut whatever the seams): where the device may cut the
        // page's texture into bands of a slice each without cutting a run of small sprites.
        std::vector<int> seams;
        int64_t Bytes() const { return int64_t{width} * height * 4; }
        int64_t PreviewBytes() const {
            return int64_t{(width + kPreviewFactor - 1) / kPreviewFactor} *
                   ((height + kPreviewFactor - 1) / kPreviewFactor) * 4;
        }
        int64_t HeldPreviewBytes() const {
            return preview != -1 || previewComing ? PreviewBytes() : 0;
        }
    };
    // Fills each page's seams from its sprites' rectangles and the upload slice.
    void FindSeams();
    int32_t LoadPage(int page, RenderDevice& device, double now);
    void ReleasePage(Page& page, RenderDevice& device);
    // Releases pages not drawn lately, least recently drawn first, until `bytes` more fit the
    // budget (or none is left to release).
    void MakeRoom(int64_t bytes, RenderDevice& device, double now);
    void LoadPreviewFile(Page& page, RenderDevice& device);
    // A preview serves only while its page is away. One read from the art build's file goes
    // once the page is in (the texture here, between frames; one still being read is dropped
    // by LoadPage at once), and is read again in the background when the page goes (or on the
    // frame that needs it, if that comes first); one the background decoding made stays, as
    // making it again would cost the page's decoding.
    void KeepPreviewsOfPagesAway(RenderDevice& device);
    // Asks the background loader for the preview files of the pages of loaded sprites that are
    // not here, so that the frame that first draws one of them makes only the small texture
    // instead of decoding the file. Asked before any page's decoding, they are read first: a
    // page may be drawn while the page before it is still decoding. Asked again after every
    // frame for the pages that went or were loaded since.
    void ReadPreviewsOfPagesToCome(RenderDevice& device);
    // Pages drawn from their previews come back one at a time, the next decoded once the one
    // before is in (and its pixels freed): decoded pixels waiting for their upload cost as much
    // memory as the page's texture, and the decodings take turns on one thread anyway.
    bool DecodingUnderWay() const;
    void DecodeNextPageDrawnAway(RenderDevice& device, double now);
    void ReadPreviewInBackground(Page& page, RenderDevice& device);
    // Takes a page decoded in the background one part further into its texture; once complete,
    // its sprites draw from it.
    void UploadPart(int page, RenderDevice& device, double now);

    std::string _folder;
    std::filesystem::file_time_type _built;
    std::unordered_map<std::string, Entry> _entries;
    std::vector<Page> _pages;
    std::vector<int> _requestOrder;  // pages in the order loaded sprites first needed them
    int64_t _budget = int64_t{64} << 20;
    int64_t _uploadSlice = kUploadSliceBytes;
    bool _inBackground = false;
    bool _sceneFrame = true;  // no frame has ended since a scene started
};

}  // namespace salon

// A decoded image's texture made and filled a part at a time, so that a big image (an atlas page)
// reaches the renderer over several frames instead of holding up one: Start makes the first
// texture, each later part either makes the next one or copies the next rows within a byte
// budget, and Finish hands the textures over once every row is in (never before: a texture with
// rows missing must not be drawn).
//
// Where asked to (an accelerated renderer), an image bigger than a part is held as several
// textures, bands of whole rows: on a software GL renderer making a texture costs several times
// what filling it does (it clears fresh memory), so one texture of a whole page would hold up its
// frame. The bands take a part each where the image can be cut so at seams it is given (rows no
// sprite of an atlas page crosses, so that a run of sprites drawn one after another stays one
// batch); else an image bigger than two parts is cut evenly into bands of at most two parts (a
// sprite cut by a seam is drawn once for each band it lies in). Each band holds the row beyond
// either of its edges too, so that filtering at its edge samples what the whole image would
// (SdlBandCut.h cuts the draws).
//
// It owns the textures until Finish and the decoded pixels until Finish gives them back; whatever
// it still owns is freed when it is destroyed, which must happen before the renderer goes.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/backends/sdl/SdlBandCut.h"

namespace salon {

class SdlImageUpload {
public:
    SdlImageUpload() = default;
    ~SdlImageUpload();
    SdlImageUpload(SdlImageUpload&& other) noexcept;
    SdlImageUpload& operator=(SdlImageUpload&& other) noexcept;
    SdlImageUpload(const SdlImageUpload&) = delete;
    SdlImageUpload& operator=(const SdlImageUpload&) = delete;

    // Whether `pixels` can go in parts on `renderer`: its format is one the renderer's textures
    // take as they are, so each row is a plain copy (other images are converted whole).
    static bool Takes(SDL_Renderer* renderer, const SDL_Surface* pixels);

    // Makes the first texture for `pixels`, which it owns from now on: the whole image, or with
    // `bands`, its first band (`seams`: rows, ascending, where bands may meet without cutting a
    // sprite). False if the renderer makes no texture; it then owns nothing, and `pixels` stays
    // the caller's.
    bool Start(SDL_Renderer* renderer, SDL_Surface* pixels, int64_t partBytes, bool bands,
               std::span<const int> seams);
    // Whether the next part makes a band's texture (the rows to copy next go into it).
    bool MakesBand() const;
    // Makes that texture; false if the renderer refuses (the upload is then never complete).
    bool MakeBand();
    // Copies the next whole rows into the band they go to, as many as fit `maxBytes` and one at
    // least; returns the bytes copied (0 once complete, while a band is to be made, or after the
    // renderer refused a copy or a texture).
    int64_t CopyRows(int64_t maxBytes);
    // Every row is in.
    bool Complete() const;
    // The image as bands, top to bottom, and their textures (a single band: the whole image).
    int BandCount() const { return _bandCount; }
    const sdl::ImageBand& Band(int band) const { return _bands[band]; }
    // If complete, hands the textures over (`textures`: room for BandCount) and returns true;
    // else destroys them. The decoded pixels go to `pixels`, the caller's too. Leaves this upload
    // empty.
    bool Finish(SDL_Texture** textures, SDL_Surface** pixels);
    // Destroys the textures made so far and gives the decoded pixels back (null if it held none).
    // Leaves this upload empty.
    SDL_Surface* Drop();

private:
    void Release();
    // Plans the bands of rows: each of at most `partBytes` with its extra rows, cut at seams,
    // where the seams allow it; else each of at most twice that (one band if the image fits, or
    // without `bands`).
    void PlanBands(int64_t partBytes, bool bands, std::span<const int> seams);
    // Bands of at most `partBytes` with their extra rows, each ending at a seam: false, planning
    // nothing, if the seams are too far apart for that.
    bool PlanBandsAtSeams(int64_t partBytes, std::span<const int> seams);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _pixels = nullptr;
    sdl::ImageBand _bands[sdl::kMostImageBands];
    SDL_Texture* _textures[sdl::kMostImageBands] = {};
    int _bandCount = 0;
    int _band = 0;         // the band being filled
    int _nextRow = 0;      // of the image: the band's rows above it are in
    bool _failed = false;  // the renderer refused a copy or a texture: never complete
};

}  // namespace salon

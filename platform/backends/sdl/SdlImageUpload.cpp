/*
 * Moves a decoded surface into SDL textures in steps that the caller paces. Start plans the bands
 * and makes the first texture; the caller then goes on with MakeBand or CopyRows, whichever
 * MakesBand says is due, until Complete holds and Finish hands the textures over. The steps share
 * a cursor, _band and _nextRow, and a _failed flag that blocks further parts until the upload is
 * reset.
 */
#include "platform/backends/sdl/SdlImageUpload.h"

#include <algorithm>
#include <utility>

namespace salon {

SdlImageUpload::~SdlImageUpload() {
    Release();
}

SdlImageUpload::SdlImageUpload(SdlImageUpload&& other) noexcept {
    *this = std::move(other);
}

SdlImageUpload& SdlImageUpload::operator=(SdlImageUpload&& other) noexcept {
    // Assigning an upload to itself would otherwise free its own textures and surface in Release.
    if (this != &other) {
        Release();
        _renderer = std::exchange(other._renderer, nullptr);
        _pixels = std::exchange(other._pixels, nullptr);
        for (int k = 0; k < sdl::kMostImageBands; ++k) {
            _bands[k] = other._bands[k];
            _textures[k] = std::exchange(other._textures[k], nullptr);
        }
        _bandCount = std::exchange(other._bandCount, 0);
        _band = std::exchange(other._band, 0);
        _nextRow = std::exchange(other._nextRow, 0);
        _failed = std::exchange(other._failed, false);
    }
    return *this;
}

void SdlImageUpload::Release() {
    for (SDL_Texture*& texture : _textures) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (_pixels) SDL_FreeSurface(_pixels);
    _pixels = nullptr;
    _bandCount = _band = _nextRow = 0;
    _failed = false;
}

bool SdlImageUpload::Takes(SDL_Renderer* renderer, const SDL_Surface* pixels) {
    // A colour key or run-length coding would have SDL_CreateTextureFromSurface convert it.
    if (!pixels || SDL_MUSTLOCK(pixels) || SDL_HasColorKey(const_cast<SDL_Surface*>(pixels)))
        return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const Uint32 format = pixels->format->format;
    // YUV formats have no plain rows of width times BytesPerPixel, which the planning and copying
    // count on.
    if (SDL_ISPIXELFORMAT_FOURCC(format)) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                     format) != info.texture_formats + info.num_texture_formats;
}

// Walks down the image, ending each band at the lowest seam that still fits. With partRows 10,
// height 16 and seams 4 and 8, the first band is rows 0 to 8 and holds 9 with its extra row; the
// second starts at row 7 and also holds 9. The plan is built aside, so a failure leaves the single
// band set by PlanBands in place.
bool SdlImageUpload::PlanBandsAtSeams(int64_t partBytes, std::span<const int> seams) {
    const int height = _pixels->h;
    const int64_t rowBytes = int64_t{_pixels->w} * _pixels->format->BytesPerPixel;
    const int64_t partRows = partBytes / std::max<int64_t>(rowBytes, 1);
    if (partRows < 3) return false;
    sdl::ImageBand planned[sdl::kMostImageBands];
    int count = 0;
    for (int top = 0; top < height; top = planned[count - 1].bottom) {
        if (count == sdl::kMostImageBands) return false;
        const int firstRow = std::max(0, top - 1);
        int bottom = height;
        if (height - firstRow > partRows) {
            // The lowest seam that leaves the band room for the row beyond its bottom edge.
            const int64_t reach = firstRow + partRows - 1;
            const auto after = std::upper_bound(seams.begin(), seams.end(), reach);
            // A seam at or above top would make an empty band, and the loop would never advance.
            if (after == seams.begin() || *(after - 1) <= top) return false;
            bottom = *(after - 1);
        }
        planned[count++] = {top, bottom, firstRow, std::min(height, bottom + 1) - firstRow};
    }
    std::copy(planned, planned + count, _bands);
    _bandCount = count;
    return true;
}

void SdlImageUpload::PlanBands(int64_t partBytes, bool bands, std::span<const int> seams) {
    const int height = _pixels->h;
    const int64_t rowBytes = int64_t{_pixels->w} * _pixels->format->BytesPerPixel;
    _bandCount = 1;
    _bands[0] = {0, height, 0, height};
    if (!bands || rowBytes * height <= partBytes || PlanBandsAtSeams(partBytes, seams)) return;
    // Without seams to cut at, a band may take two parts: a draw cut at a seam goes to the
    // renderer once for each band, and pages of many small sprites drawn one after another (hair
    // strands) would pay for every seam they cross, while making two parts costs a software GL
    // renderer a few milliseconds.
    const int64_t bandBytes = 2 * partBytes;
    if (rowBytes * height <= bandBytes) return;
    // Each band's own rows and its two extra ones within that; evenly tall, so that the last is
    // no sliver.
    const int64_t rowsInABand = std::max<int64_t>(bandBytes / std::max<int64_t>(rowBytes, 1), 3);
    // Rounds up height over the rows a band may own. For height 100 and rowsInABand 42 that is 100
    // / 40, so 3 bands of 34, 34 and 32 own rows. Where the cap on bands applies, they grow past
    // bandBytes instead.
    int count = static_cast<int>(
        std::min<int64_t>((height + rowsInABand - 3) / (rowsInABand - 2), sdl::kMostImageBands));
    const int own = (height + count - 1) / count;
    // Rounding own up can leave fewer bands than planned: 10 rows in 7 bands gives own 2, which
    // needs only 5. Keeping 7 would put the last ones past the image.
    count = (height + own - 1) / own;
    _bandCount = count;
    for (int k = 0; k < count; ++k) {
        sdl::ImageBand& band = _bands[k];
        band.top = k * own;
        band.bottom = std::min(height, band.top + own);
        band.firstRow = std::max(0, band.top - 1);
        band.rows = std::min(height, band.bottom + 1) - band.firstRow;
    }
}

bool SdlImageUpload::Start(SDL_Renderer* renderer, SDL_Surface* pixels, int64_t partBytes,
                           bool bands, std::span<const int> seams) {
    Release();
    _renderer = renderer;
    _pixels = pixels;
    PlanBands(partBytes, bands, seams);
    if (!MakeBand()) {
        _pixels = nullptr;  // still the caller's
        Release();
        return false;
    }
    return true;
}

bool SdlImageUpload::MakesBand() const {
    return _pixels && !_failed && !_textures[_band];
}

bool SdlImageUpload::MakeBand() {
    if (!MakesBand()) return false;
    _textures[_band] = SDL_CreateTexture(_renderer, _pixels->format->format,
                                         SDL_TEXTUREACCESS_STATIC, _pixels->w, _bands[_band].rows);
    _failed = !_textures[_band];
    _nextRow = _bands[_band].firstRow;
    return !_failed;
}

int64_t SdlImageUpload::CopyRows(int64_t maxBytes) {
    if (!_pixels || _failed || MakesBand() || Complete()) return 0;
    const sdl::ImageBand& band = _bands[_band];
    const int end = band.firstRow + band.rows;
    const int64_t rowBytes = int64_t{_pixels->w} * _pixels->format->BytesPerPixel;
    // The lower bound of 1 keeps the upload moving when a row exceeds the budget. The upper bound
    // is at least 1 here, since a filled band has either been left behind or made Complete true.
    const int rows = static_cast<int>(
        std::clamp<int64_t>(maxBytes / std::max<int64_t>(rowBytes, 1), 1, end - _nextRow));
    // The target row counts from the band's top, the source row from the image's: with firstRow 7
    // and _nextRow 10, image row 10 lands in texture row 3.
    const SDL_Rect rect{0, _nextRow - band.firstRow, _pixels->w, rows};
    const auto* from = static_cast<const Uint8*>(_pixels->pixels) +
                       static_cast<ptrdiff_t>(_nextRow) * _pixels->pitch;
    if (SDL_UpdateTexture(_textures[_band], &rect, from, _pixels->pitch) != 0) {
        _failed = true;
        return 0;
    }
    _nextRow += rows;
    // _nextRow keeps the old band's end until MakeBand sets it back to the new band's firstRow, so
    // the rows around a cut are copied into both bands.
    if (_nextRow >= end && _band + 1 < _bandCount) ++_band;  // its texture is the next part
    return rows * rowBytes;
}

bool SdlImageUpload::Complete() const {
    // The texture test is needed because CopyRows moves _band on before that band has a texture,
    // while _nextRow still belongs to the band before.
    if (!_pixels || _failed || _band != _bandCount - 1 || !_textures[_band]) return false;
    const sdl::ImageBand& last = _bands[_band];
    return _nextRow >= last.firstRow + last.rows;
}

bool SdlImageUpload::Finish(SDL_Texture** textures, SDL_Surface** pixels) {
    const bool complete = Complete();
    if (complete)
        for (int k = 0; k < _bandCount; ++k) textures[k] = std::exchange(_textures[k], nullptr);
    *pixels = std::exchange(_pixels, nullptr);
    Release();  // the textures, if the image was never complete
    return complete;
}

SDL_Surface* SdlImageUpload::Drop() {
    SDL_Surface* pixels = std::exchange(_pixels, nullptr);
    Release();
    return pixels;
}

}  // namespace salon

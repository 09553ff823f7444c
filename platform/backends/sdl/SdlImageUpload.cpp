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
    if (this != &other) {
        Release();
        _texture = std::exchange(other._texture, nullptr);
        _pixels = std::exchange(other._pixels, nullptr);
        _nextRow = std::exchange(other._nextRow, 0);
        _failed = std::exchange(other._failed, false);
    }
    return *this;
}

void SdlImageUpload::Release() {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_pixels) SDL_FreeSurface(_pixels);
    _texture = nullptr;
    _pixels = nullptr;
}

bool SdlImageUpload::Takes(SDL_Renderer* renderer, const SDL_Surface* pixels) {
    // A colour key or run-length coding would have SDL_CreateTextureFromSurface convert it.
    if (!pixels || SDL_MUSTLOCK(pixels) || SDL_HasColorKey(const_cast<SDL_Surface*>(pixels)))
        return false;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const Uint32 format = pixels->format->format;
    if (SDL_ISPIXELFORMAT_FOURCC(format)) return false;
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                     format) != info.texture_formats + info.num_texture_formats;
}

bool SdlImageUpload::Start(SDL_Renderer* renderer, SDL_Surface* pixels) {
    Release();
    _texture = SDL_CreateTexture(renderer, pixels->format->format, SDL_TEXTUREACCESS_STATIC,
                                 pixels->w, pixels->h);
    if (!_texture) return false;
    _pixels = pixels;
    _nextRow = 0;
    _failed = false;
    return true;
}

int64_t SdlImageUpload::CopyRows(int64_t maxBytes) {
    if (!_texture || _failed || Complete()) return 0;
    const int64_t rowBytes = int64_t{_pixels->w} * _pixels->format->BytesPerPixel;
    const int rows = static_cast<int>(
        std::clamp<int64_t>(maxBytes / std::max<int64_t>(rowBytes, 1), 1, _pixels->h - _nextRow));
    const SDL_Rect rect{0, _nextRow, _pixels->w, rows};
    const auto* from = static_cast<const Uint8*>(_pixels->pixels) +
                       static_cast<ptrdiff_t>(_nextRow) * _pixels->pitch;
    if (SDL_UpdateTexture(_texture, &rect, from, _pixels->pitch) != 0) {
        _failed = true;
        return 0;
    }
    _nextRow += rows;
    return rows * rowBytes;
}

bool SdlImageUpload::Complete() const {
    return _texture && !_failed && _nextRow >= _pixels->h;
}

SDL_Texture* SdlImageUpload::Finish(SDL_Surface** pixels) {
    SDL_Texture* texture = Complete() ? std::exchange(_texture, nullptr) : nullptr;
    *pixels = std::exchange(_pixels, nullptr);
    Release();  // the texture, if it was never complete
    return texture;
}

}  // namespace salon

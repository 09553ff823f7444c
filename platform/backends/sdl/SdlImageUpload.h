// A decoded image's texture filled a few rows at a time, so that a big image (an atlas page)
// reaches the renderer over several frames instead of holding up one: Start makes the texture,
// each CopyRows copies the next rows within a byte budget, and Finish hands the texture over
// once every row is in (never before: a texture with rows missing must not be drawn).
//
// It owns the texture until Finish and the decoded pixels until Finish gives them back; whatever
// it still owns is freed when it is destroyed, which must happen before the renderer goes.
#pragma once

#include <SDL.h>

#include <cstdint>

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

    // Makes the texture for `pixels`, which it owns from now on. False if the renderer makes no
    // texture; it then owns nothing, and `pixels` stays the caller's.
    bool Start(SDL_Renderer* renderer, SDL_Surface* pixels);
    // Copies the next whole rows, as many as fit `maxBytes` and one at least; returns the bytes
    // copied (0 once complete, or after the renderer refused a copy).
    int64_t CopyRows(int64_t maxBytes);
    // Every row is in.
    bool Complete() const;
    // The texture if complete (the caller's now), else null with the texture destroyed; the
    // decoded pixels go to `pixels`, the caller's too. Leaves this upload empty.
    SDL_Texture* Finish(SDL_Surface** pixels);

private:
    void Release();

    SDL_Texture* _texture = nullptr;
    SDL_Surface* _pixels = nullptr;
    int _nextRow = 0;      // rows above it are in the texture
    bool _failed = false;  // the renderer refused a copy: the texture is never complete
};

}  // namespace salon

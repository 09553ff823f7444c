// Draws the scaled copies of SDL 2.26's software renderer that reach past its target, without the
// buffer SDL makes for them.
//
// That renderer draws two triangles forming an upright rectangle as a filtered, scaled blit of a
// rectangle of the texture. When the blit reaches past the target, SDL first scales the whole
// rectangle into a new buffer of its size on screen, then blits the part that shows: a wall
// magnified past the screen's edge costs a buffer of 8 MB for a moment, more than the screen
// itself. A ScaledCopy draws such a blit itself: it scales only the rows and columns that show, a
// strip of rows at a time into a buffer made once, sampling each pixel as SDL's scaler does, and
// blends each strip onto the target with SDL's own blit, so that the picture is SDL's byte for
// byte. Every other draw is left to SDL, as is any texture whose pixels it cannot read (only
// streaming textures can be locked) and any SDL whose scaler it does not know.
//
// Internal to the SDL backend. The ScaledCopy holds its buffer and the surfaces over it; it draws
// into the target surface given to Draw, which must be the one the renderer draws into.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace salon::sdl {

class ScaledCopy {
public:
    ScaledCopy() = default;
    ~ScaledCopy();
    ScaledCopy(const ScaledCopy&) = delete;
    ScaledCopy& operator=(const ScaledCopy&) = delete;

    // Rows of a strip: a strip of a 1920-pixel target is 120 KB.
    static constexpr int kStripRows = 16;

    // Makes the strip buffer for a target `targetWidth` pixels wide. False if it cannot, or if
    // this SDL scales in a way the copy does not reproduce; Draw then always declines.
    bool Prepare(int targetWidth);

    // Draws the triangles as SDL_RenderGeometry would on `renderer` (a software renderer drawing
    // into `target`) and returns true, if they are one upright rectangle that SDL would copy
    // scaled into a buffer of its own size because it reaches past the target. Otherwise draws
    // nothing and returns false: give the draw to SDL.
    bool Draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
              const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

    // The draws made here so far.
    int64_t Copies() const { return _copies; }

private:
    // Scales `count` pixels of a row of the copy into `out` by the columns' samples, from the
    // texture rows above and below it, the lower one weighing `below` (out of 128).
    void ScaleRow(const uint8_t* upper, const uint8_t* lower, int below, int count,
                  uint32_t* out) const;
    // A strip surface over the buffer in `format`, or null for a format it has none of.
    SDL_Surface* StripIn(uint32_t format) const;

    std::vector<uint32_t> _pixels;  // kStripRows rows of the target's width
    int _width = 0;
    SDL_Surface* _strips[2] = {};  // over _pixels, in the two formats images have here
    // Where a column that shows samples a row of the texture: the byte offsets of its two texels
    // and the weight of the right one (out of 128). One for each column of the target, reused.
    struct Column {
        int left = 0;
        int right = 0;
        int weight = 0;
    };
    std::vector<Column> _columns;
    int64_t _copies = 0;
};

}  // namespace salon::sdl

#include "platform/backends/sdl/SdlScaledCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace salon::sdl {

namespace {

// The two formats images have on this device: RGBA32 (PNG pages, streaming textures) and what
// SDL makes of surfaces. Their bytes are scaled alike; the blit onto the target tells them apart.
constexpr uint32_t kStripFormats[2] = {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888};

// Larger sides make SDL's fixed-point positions overflow; SDL gives up on scaling past 65535.
constexpr int kMostSourceSide = 16384;
constexpr int kMostCopySide = 65535;

// How SDL's bilinear scaler walks one axis: 16.16 fixed-point source positions, the first at the
// centre of the first pixel, and the pixels at either end (whose position lies before the first
// texel centre or past the last pair) padded with the edge texel.
struct Axis {
    int start = 0;
    int step = 0;
    int leftPad = 0;
    int rightPad = 0;
};

Axis AxisOf(int sourceSide, int copySide) {
    Axis axis;
    axis.step = static_cast<int>((static_cast<uint32_t>(sourceSide) << 16) /
                                 static_cast<uint32_t>(copySide));
    // Half a step, rounded as SDL rounds it, then back by half a texel.
    axis.start =
        static_cast<int>((static_cast<int64_t>(axis.step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    int64_t position = axis.start;
    for (int i = 0; i < copySide; ++i, position += axis.step) {
        if (position < 0)
            ++axis.leftPad;
        else if ((position >> 16) > sourceSide - 2)
            ++axis.rightPad;
    }
    return axis;
}

// The texel that pixel `i` of the copy starts from and the weight (out of 128) of the next one.
// The padded ends take the edge texel whole.
void SampleAt(const Axis& axis, int i, int copySide, int sourceSide, int* texel, int* weight) {
    if (i < axis.leftPad) {
        *texel = 0;
        *weight = 0;
    } else if (i >= copySide - axis.rightPad) {
        *texel = sourceSide - 1;
        *weight = 0;
    } else {
        const int64_t position = axis.start + static_cast<int64_t>(i) * axis.step;
        *texel = static_cast<int>(position >> 16);
        *weight = static_cast<int>((position >> 9) & 127);
    }
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether SDL's software renderer takes the triangles (i0 i1 i2) and (k0 k1 k2) for an upright
// rectangle it copies; if so its top-left and bottom-right corners. This is SDL's own test, in
// its own order: the top-left and bottom-right corners are looked for among the second
// triangle's corners, and each triangle's remaining corner must close a right angle.
bool CopiedAsRectangle(const SDL_Vertex* v, const int* prev, const int* k, int* topLeft,
                       int* bottomRight) {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    const SDL_FPoint p0 = v[k[0]].position, p1 = v[k[1]].position, p2 = v[k[2]].position;
    int a, b;
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
    else
        a = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
    else
        b = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
    auto third = [&](const int* t) {
        for (int j = 0; j < 2; ++j)
            if (t[j] != a && t[j] != b) return t[j];
        return t[2];
    };
    const int c = third(k), c2 = third(prev);
    const SDL_FPoint pa = v[a].position, pb = v[b].position;
    auto rightAngle = [&](SDL_FPoint pc) {
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    if (!rightAngle(v[c].position) || !rightAngle(v[c2].position)) return false;
    const SDL_Color color = v[a].color;
    if (!SameColor(v[b].color, color) || !SameColor(v[c].color, color) ||
        !SameColor(v[c2].color, color))
        return false;
    *topLeft = a;
    *bottomRight = b;
    return true;
}

#if defined(__SSE2__)
// One pixel of the copy from the four texels around it: `above` and `below` weigh the upper and
// lower row, `left` and `right` the columns (out of 128). Down first, kept at full precision,
// then across, shifted once: the rounding of SDL's SIMD scalers (its plain C one rounds in
// between and is not the one reproduced).
inline uint32_t Interpolate(const uint8_t* ul, const uint8_t* ur, const uint8_t* ll,
                            const uint8_t* lr, __m128i above, __m128i below, int left, int right) {
    auto load = [](const uint8_t* p) {
        int32_t v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    };
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper = _mm_unpacklo_epi8(_mm_unpacklo_epi32(load(ul), load(ur)), zero);
    const __m128i lower = _mm_unpacklo_epi8(_mm_unpacklo_epi32(load(ll), load(lr)), zero);
    // The left texel's four channels, then the right's, each at 16 bits.
    const __m128i down =
        _mm_add_epi16(_mm_mullo_epi16(upper, above), _mm_mullo_epi16(lower, below));
    const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
    const auto l = static_cast<int16_t>(left), r = static_cast<int16_t>(right);
    const __m128i across = _mm_madd_epi16(pairs, _mm_set_epi16(r, l, r, l, r, l, r, l));
    const __m128i channels = _mm_srli_epi32(across, 14);
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(channels, channels), zero);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
}
#endif

// Whether a float truncates to an int without leaving the int's range.
bool Truncates(float value, int* out) {
    if (!(std::fabs(value) < 1e9f)) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

ScaledCopy::~ScaledCopy() {
    for (SDL_Surface* strip : _strips)
        if (strip) SDL_FreeSurface(strip);
}

bool ScaledCopy::Prepare(int targetWidth) {
#if !defined(__SSE2__)
    (void)targetWidth;
    return false;  // the sampling here is that of SDL 2.26's SSE2 scaler
#else
    SDL_version linked;
    SDL_GetVersion(&linked);
    if (linked.major != 2 || linked.minor != 26 || !SDL_HasSSE2() || targetWidth <= 0) return false;
    _pixels.assign(static_cast<size_t>(targetWidth) * kStripRows, 0);
    _columns.resize(static_cast<size_t>(targetWidth));
    for (int f = 0; f < 2; ++f) {
        _strips[f] = SDL_CreateRGBSurfaceWithFormatFrom(_pixels.data(), targetWidth, kStripRows, 32,
                                                        targetWidth * 4, kStripFormats[f]);
        if (!_strips[f]) return false;
    }
    _width = targetWidth;
    return true;
#endif
}

void ScaledCopy::ScaleRow(const uint8_t* upper, const uint8_t* lower, int below, int count,
                          uint32_t* out) const {
#if defined(__SSE2__)
    const __m128i aboveWeight = _mm_set1_epi16(static_cast<int16_t>(128 - below));
    const __m128i belowWeight = _mm_set1_epi16(static_cast<int16_t>(below));
    for (int j = 0; j < count; ++j) {
        const Column& column = _columns[static_cast<size_t>(j)];
        out[j] = Interpolate(upper + column.left, upper + column.right, lower + column.left,
                             lower + column.right, aboveWeight, belowWeight, 128 - column.weight,
                             column.weight);
    }
#else
    (void)upper, (void)lower, (void)below, (void)count, (void)out;  // Prepare declined
#endif
}

SDL_Surface* ScaledCopy::StripIn(uint32_t format) const {
    for (int f = 0; f < 2; ++f)
        if (kStripFormats[f] == format) return _strips[f];
    return nullptr;
}

bool ScaledCopy::Draw(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture,
                      const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) {
    if (_width == 0 || !texture || !vertices || vertexCount != 4 || !indices || indexCount != 6)
        return false;
    // What SDL_RenderGeometry refuses, it refuses whole: left to it.
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint uv = vertices[i].tex_coord;
        if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;
    }
    for (int i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] >= 4) return false;
    int a = 0, b = 0;
    if (!CopiedAsRectangle(vertices, indices, indices + 3, &a, &b)) return false;

    uint32_t format = 0;
    int access = 0, textureWidth = 0, textureHeight = 0;
    if (SDL_QueryTexture(texture, &format, &access, &textureWidth, &textureHeight) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || textureWidth > kMostSourceSide ||
        textureHeight > kMostSourceSide)
        return false;
    SDL_Surface* strip = StripIn(format);
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (!strip || SDL_GetTextureScaleMode(texture, &scaleMode) != 0 ||
        scaleMode == SDL_ScaleModeNearest)
        return false;

    // The texture's rectangle and the target's, each cut to whole pixels as SDL cuts them.
    const SDL_FPoint uvA = vertices[a].tex_coord, uvB = vertices[b].tex_coord;
    const auto width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    SDL_Rect source;
    source.x = static_cast<int>(uvA.x * width);
    source.y = static_cast<int>(uvA.y * height);
    source.w = static_cast<int>(uvB.x * width - static_cast<float>(source.x));
    source.h = static_cast<int>(uvB.y * height - static_cast<float>(source.y));
    if (source.w <= 0 || source.h <= 0) return false;  // nothing, a plain fill, or mirrored
    const SDL_Rect whole{0, 0, textureWidth, textureHeight};
    if (!SDL_IntersectRect(&source, &whole, &source)) return false;
    const SDL_FPoint pa = vertices[a].position, pb = vertices[b].position;
    const SDL_FRect onScreen{pa.x, pa.y, pb.x - pa.x, pb.y - pa.y};

    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != target->w || viewport.h != target->h)
        return false;
    const SDL_FRect viewportF{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!SDL_HasIntersectionF(&onScreen, &viewportF)) return false;  // SDL draws nothing
    SDL_Rect copy;
    if (!Truncates(onScreen.x, &copy.x) || !Truncates(onScreen.y, &copy.y) ||
        !Truncates(onScreen.w, &copy.w) || !Truncates(onScreen.h, &copy.h))
        return false;
    // An unscaled copy needs no buffer, nor does one inside the target; SDL gives up on a copy
    // past its limit.
    if ((copy.w == source.w && copy.h == source.h) || copy.w <= 0 || copy.h <= 0 ||
        copy.w > kMostCopySide || copy.h > kMostCopySide)
        return false;
    if (copy.x >= 0 && copy.y >= 0 && copy.x + copy.w <= target->w && copy.y + copy.h <= target->h)
        return false;

    // The part that shows: inside the clip SDL gives the target for this draw.
    SDL_Rect clip = viewport;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect asked;
        SDL_RenderGetClipRect(renderer, &asked);
        SDL_IntersectRect(&viewport, &asked, &clip);
    }
    const SDL_Rect targetRect{0, 0, target->w, target->h};
    SDL_Rect shown;
    const bool shows =
        SDL_IntersectRect(&clip, &targetRect, &clip) && SDL_IntersectRect(&copy, &clip, &shown);
    if (shows && shown.w > _width) return false;

    void* pixels = nullptr;
    int pitch = 0;
    SDL_RenderFlush(renderer);  // whatever SDL holds is drawn first
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;

    // SDL tints the copy with the colour of the draw and blends it as the texture blends.
    const SDL_Color color = vertices[a].color;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetSurfaceColorMod(strip, color.r, color.g, color.b);
    SDL_SetSurfaceAlphaMod(strip, color.a);
    SDL_SetSurfaceBlendMode(strip, blend);
    ++_copies;
    if (!shows) {
        SDL_UnlockTexture(texture);
        return true;
    }

    const auto* base = static_cast<const uint8_t*>(pixels) +
                       static_cast<ptrdiff_t>(source.y) * pitch +
                       static_cast<ptrdiff_t>(source.x) * 4;
    const Axis across = AxisOf(source.w, copy.w), down = AxisOf(source.h, copy.h);
    for (int j = 0; j < shown.w; ++j) {
        int texel = 0, weight = 0;
        SampleAt(across, shown.x - copy.x + j, copy.w, source.w, &texel, &weight);
        Column& column = _columns[static_cast<size_t>(j)];
        column.left = texel * 4;
        column.right = texel + 1 < source.w ? column.left + 4 : column.left;
        column.weight = weight;
    }
    for (int y0 = shown.y; y0 < shown.y + shown.h; y0 += kStripRows) {
        const int rows = std::min(kStripRows, shown.y + shown.h - y0);
        for (int r = 0; r < rows; ++r) {
            int texel = 0, below = 0;
            SampleAt(down, y0 + r - copy.y, copy.h, source.h, &texel, &below);
            const uint8_t* upper = base + static_cast<ptrdiff_t>(texel) * pitch;
            const uint8_t* lower = texel + 1 < source.h ? upper + pitch : upper;
            ScaleRow(upper, lower, below, shown.w,
                     _pixels.data() + static_cast<ptrdiff_t>(r) * _width);
        }
        SDL_Rect from{0, 0, shown.w, rows};
        SDL_Rect to{shown.x, y0, shown.w, rows};
        SDL_LowerBlit(strip, &from, target, &to);
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace salon::sdl

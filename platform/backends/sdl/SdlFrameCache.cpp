#include "platform/backends/sdl/SdlFrameCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backends/sdl/SdlVertex.h"

namespace salon {

namespace {

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

int64_t Area(const SDL_Rect& r) {
    return int64_t{r.w} * r.h;
}

// How many more pixels one area around both draws than the two apart.
int64_t JoinCost(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The pixel coordinate a bound of finite vertices lands on, kept within -1..limit + 1.
int Side(float v, int limit, bool low) {
    const float side = low ? std::floor(v) - 1.0f : std::ceil(v) + 1.0f;
    return static_cast<int>(std::clamp(side, -1.0f, static_cast<float>(limit) + 1.0f));
}

}  // namespace

void SdlFrameCache::Frame::Clear() {
    draws.clear();
    vertices.clear();
    indices.clear();
    recorded = false;
}

SdlFrameCache::~SdlFrameCache() {
    Release();
}

void SdlFrameCache::Release() {
    if (_kept) SDL_DestroyTexture(_kept);
    _kept = nullptr;
    _keptWidth = _keptHeight = 0;
    _keptValid = false;
}

void SdlFrameCache::KeepInTarget(std::function<void(SDL_Color)> clearTarget) {
    Release();
    _clearTarget = std::move(clearTarget);
}

void SdlFrameCache::TargetLost() {
    if (KeptInTarget()) _keptValid = false;
}

bool SdlFrameCache::EnsureTexture(int width, int height) {
    if (KeptInTarget()) return true;
    if (_kept && _keptWidth == width && _keptHeight == height) return true;
    Release();
    _kept = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                              height);
    if (!_kept) {
        _enabled = false;  // no target textures here: every frame goes straight to the window
        return false;
    }
    SDL_SetTextureBlendMode(_kept, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(_kept, SDL_ScaleModeNearest);
    _keptWidth = width;
    _keptHeight = height;
    return true;
}

bool SdlFrameCache::Begin(int width, int height, SDL_Color clear) {
    _calls = 0;
    _recording = false;
    _handedOver = false;
    if (!_enabled || width <= 0 || height <= 0) {
        Release();
        _last.Clear();
        _stable = true;  // the first frame once on again is kept
        _busyFrames = _restLeft = 0;
        return false;
    }
    if (_restLeft > 0) {
        --_restLeft;
        return false;
    }
    _recording = true;
    _now.Clear();
    _now.width = width;
    _now.height = height;
    _now.clear = clear;
    _clipped = false;
    _drawnUpTo = 0;
    _whole = false;
    _handedOver = _stable && EnsureTexture(width, height);
    if (!_handedOver) _keptValid = false;
    return _handedOver;
}

void SdlFrameCache::Skip() {
    _recording = _handedOver = false;
    _last.Clear();
    _stable = false;
    _keptValid = false;
}

void SdlFrameCache::SetClip(const SDL_Rect* clip) {
    _clipped = clip != nullptr;
    if (clip) _clip = *clip;
}

bool SdlFrameCache::Record(SDL_Texture* texture, uint32_t version, bool opaque,
                           const RenderVertex* vertices, int vertexCount, const int* indices,
                           int indexCount) {
    if (!DrawableTriangles(vertexCount, indices, indexCount)) return false;
    Draw d;
    d.texture = texture;
    d.version = version;
    d.opaque = opaque;
    d.firstVertex = static_cast<int>(_now.vertices.size());
    d.vertexCount = vertexCount;
    d.firstIndex = static_cast<int>(_now.indices.size());
    d.indexCount = indices ? indexCount : vertexCount;
    d.clipped = _clipped;
    d.clip = _clip;
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    bool finite = true;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex v = ToSdlVertex(vertices[i]);
        _now.vertices.push_back(v);
        finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    for (int i = 0; i < d.indexCount; ++i) _now.indices.push_back(indices ? indices[i] : i);
    const SDL_Rect game{0, 0, _now.width, _now.height};
    if (finite) {
        // A pixel is drawn where its centre lies in a triangle: a pixel of margin on each side.
        const int x0 = Side(minX, _now.width, true), x1 = Side(maxX, _now.width, false);
        const int y0 = Side(minY, _now.height, true), y1 = Side(maxY, _now.height, false);
        d.bounds = Intersection(SDL_Rect{x0, y0, x1 - x0, y1 - y0}, game);
    } else {
        d.bounds = game;  // whatever the renderer makes of it, it stays within the game
    }
    if (d.clipped) d.bounds = Intersection(d.bounds, d.clip);
    _now.draws.push_back(d);
    return true;
}

bool SdlFrameCache::Matches(const Draw& a, const Draw& b) {
    if (a.texture != b.texture || a.version != b.version || a.opaque != b.opaque ||
        a.clipped != b.clipped || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.clipped && !SameRect(a.clip, b.clip)) return false;
    if (std::memcmp(&_last.indices[static_cast<size_t>(a.firstIndex)],
                    &_now.indices[static_cast<size_t>(b.firstIndex)],
                    sizeof(int) * static_cast<size_t>(a.indexCount)) != 0)
        return false;
    const SDL_Vertex* va = &_last.vertices[static_cast<size_t>(a.firstVertex)];
    SDL_Vertex* vb = &_now.vertices[static_cast<size_t>(b.firstVertex)];
    const size_t bytes = sizeof(SDL_Vertex) * static_cast<size_t>(a.vertexCount);
    if (std::memcmp(va, vb, bytes) == 0) return true;
    for (int i = 0; i < a.vertexCount; ++i) {
        const SDL_Vertex &p = va[i], &q = vb[i];
        const SDL_Color &c = p.color, &d = q.color;
        if (c.r != d.r || c.g != d.g || c.b != d.b || c.a != d.a ||
            p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y ||
            !(std::fabs(p.position.x - q.position.x) <= kNearPixels) ||
            !(std::fabs(p.position.y - q.position.y) <= kNearPixels))
            return false;
    }
    std::memcpy(vb, va, bytes);
    return true;
}

void SdlFrameCache::Add(Areas* areas, SDL_Rect r) {
    if (Empty(r)) return;
    // Areas that overlap become one, so that no pixel is drawn twice; past the most areas, the
    // two whose joining adds the fewest pixels become one.
    for (size_t i = 0; i < areas->size();) {
        if (Empty(Intersection((*areas)[i], r))) {
            ++i;
            continue;
        }
        r = Union(r, (*areas)[i]);
        areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;
    }
    areas->push_back(r);
    if (areas->size() <= kMostAreas) return;
    size_t joinA = 0, joinB = 1;
    int64_t least = JoinCost((*areas)[0], (*areas)[1]);
    for (size_t i = 0; i < areas->size(); ++i)
        for (size_t k = i + 1; k < areas->size(); ++k)
            if (const int64_t cost = JoinCost((*areas)[i], (*areas)[k]); cost < least) {
                least = cost;
                joinA = i;
                joinB = k;
            }
    const SDL_Rect joined = Union((*areas)[joinA], (*areas)[joinB]);
    areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(joinB));
    areas->erase(areas->begin() + static_cast<std::ptrdiff_t>(joinA));
    Add(areas, joined);
}

void SdlFrameCache::Changed(Areas* changed) {
    changed->clear();
    const SDL_Color a = _last.clear, b = _now.clear;
    if (!_last.recorded || _last.width != _now.width || _last.height != _now.height || a.r != b.r ||
        a.g != b.g || a.b != b.b || a.a != b.a) {
        changed->push_back(SDL_Rect{0, 0, _now.width, _now.height});
        return;
    }
    const std::vector<Draw>& before = _last.draws;
    const std::vector<Draw>& after = _now.draws;
    // Unchanged runs at the start and at the end; between them, draws that differ.
    const size_t shorter = std::min(before.size(), after.size());
    size_t start = 0;
    while (start < shorter && Matches(before[start], after[start])) ++start;
    size_t end = 0;
    while (end < shorter - start &&
           Matches(before[before.size() - 1 - end], after[after.size() - 1 - end]))
        ++end;
    const size_t beforeEnd = before.size() - end, afterEnd = after.size() - end;
    // Once the areas hold as many pixels as the game, the frame is redrawn whole anyway: a
    // screen where everything moves stops here rather than joining areas draw after draw.
    const SDL_Rect game{0, 0, _now.width, _now.height};
    auto mark = [&](const SDL_Rect& r) {
        Add(changed, r);
        int64_t area = 0;
        for (const SDL_Rect& c : *changed) area += Area(c);
        if (area < Area(game)) return true;
        changed->assign(1, game);
        return false;
    };
    if (beforeEnd - start == afterEnd - start) {
        for (size_t i = start; i < afterEnd; ++i) {
            if (Matches(before[i], after[i])) continue;
            if (!mark(before[i].bounds) || !mark(after[i].bounds)) return;
        }
    } else {
        for (size_t i = start; i < beforeEnd; ++i)
            if (!mark(before[i].bounds)) return;
        for (size_t i = start; i < afterEnd; ++i)
            if (!mark(after[i].bounds)) return;
    }
}

void SdlFrameCache::Interrupt() {
    if (!_handedOver) return;
    Replay(_drawnUpTo, _now.draws.size(), nullptr);
    _drawnUpTo = _now.draws.size();
    _whole = true;
}

bool SdlFrameCache::End() {
    _lastCalls = 0;
    if (!_recording) {
        _lastDrawn = Drawn::straight;
        _lastRedrawn.clear();
        return false;
    }
    _recording = false;
    const SDL_Rect whole{0, 0, _now.width, _now.height};
    const bool compared = _last.recorded;
    Changed(&_changed);
    int64_t changedArea = 0;
    for (const SDL_Rect& r : _changed) changedArea += Area(r);
    const bool kept = _handedOver;
    _lastRedrawn.clear();
    if (_handedOver) {
        if (!_whole && _keptValid && changedArea < Area(whole)) {
            if (!_changed.empty()) Replay(0, _now.draws.size(), &_changed);
            _lastDrawn = Drawn::changes;
            _lastRedrawn = _changed;
        } else {
            Replay(_drawnUpTo, _now.draws.size(), nullptr);
            if (!compared) Warm(whole);
            _lastDrawn = Drawn::whole;
            _lastRedrawn.push_back(whole);
        }
        _keptValid = true;
        _handedOver = false;
    } else {
        _keptValid = false;
        _lastDrawn = Drawn::straight;
    }
    // Worth keeping the next frame only while frames change at most half the game; a first
    // frame kept has nothing to compare with, and the next is worth trying from it.
    _stable = changedArea * 2 <= Area(whole) || (kept && !compared);
    _now.recorded = true;
    std::swap(_last, _now);
    // A frame with nothing to compare with says nothing of how busy the screen is; after a rest
    // the count stays at its limit, so one busy comparison is enough to rest again.
    if (_stable) {
        _busyFrames = 0;
    } else if (compared && ++_busyFrames >= kBusyFramesBeforeRest) {
        _busyFrames = kBusyFramesBeforeRest;
        _restLeft = kRestFrames;
        _last.Clear();  // stale by the time recording starts again
    }
    _lastCalls = _calls;
    return kept && !KeptInTarget();
}

void SdlFrameCache::Warm(const SDL_Rect& whole) {
    // A square across the corner of four of a software rasteriser's 64-pixel tiles, so that it
    // holds whole tiles and edges of tiles, near the middle, where a screen has the most layers.
    constexpr int kTile = 64, kSide = 2 * kTile + 16;
    if (whole.w < kSide || whole.h < kSide) return;
    const int x = std::clamp(whole.w / 2 / kTile * kTile - kTile - 8, 0, whole.w - kSide);
    const int y = std::clamp(whole.h / 2 / kTile * kTile - kTile - 8, 0, whole.h - kSide);
    _warm.clear();
    _warm.push_back(SDL_Rect{x, y, kSide, kSide});
    Replay(0, _now.draws.size(), &_warm);
}

void SdlFrameCache::Show() {
    if (_kept)
        SDL_RenderCopyEx(_renderer, _kept, nullptr, nullptr, 0.0, nullptr, SDL_FLIP_VERTICAL);
}

void SdlFrameCache::Replay(size_t first, size_t last, const Areas* areas) {
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    // Kept in the target, the frame is the window's: whatever drew into a texture during the
    // frame, the window is the target again first.
    if (SDL_SetRenderTarget(_renderer, KeptInTarget() ? nullptr : _kept) != 0) {
        _enabled = false;  // the renderer cannot draw into it after all: straight from now on
        return;
    }
    if (areas) {
        for (const SDL_Rect& area : *areas) ReplayIn(first, last, &area);
    } else {
        ReplayIn(first, last, nullptr);
    }
    // One change of target a frame: every change makes the renderer finish what it has.
    SDL_SetRenderTarget(_renderer, previous);
}

void SdlFrameCache::ReplayIn(size_t first, size_t last, const SDL_Rect* area) {
    const int height = _now.height;
    // Rows run the other way in a kept texture (see the header).
    const bool flipped = !KeptInTarget();
    auto flip = [height, flipped](SDL_Rect r) {
        if (flipped) r.y = height - r.y - r.h;
        return r;
    };
    const SDL_Color c = _now.clear;
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    if (area) {
        const SDL_Rect rect = flip(*area);
        SDL_RenderSetClipRect(_renderer, &rect);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(_renderer, &rect);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    } else if (first == 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        if (KeptInTarget()) {
            _clearTarget(c);
        } else {
            SDL_RenderClear(_renderer);
        }
    }
    const std::vector<Draw>& draws = _now.draws;
    // Whether a draw is drawn in this replay, and the clip it is drawn with.
    auto scissor = [&](const Draw& d, SDL_Rect* rect) {
        if (Empty(d.bounds) || (area && Empty(Intersection(d.bounds, *area)))) return false;
        *rect = area ? (d.clipped ? Intersection(d.clip, *area) : *area) : d.clip;
        return true;
    };
    size_t i = first;
    while (i < last) {
        SDL_Rect clip{};
        if (!scissor(draws[i], &clip)) {
            ++i;
            continue;
        }
        const bool clipped = area || draws[i].clipped;
        SDL_Texture* texture = draws[i].texture;
        const bool opaque = draws[i].opaque;
        _replayVertices.clear();
        _replayIndices.clear();
        // Draws of one texture, blending and clip go as one batch; draws between them that touch
        // nothing here are left out.
        for (; i < last; ++i) {
            const Draw& d = draws[i];
            SDL_Rect dClip{};
            if (!scissor(d, &dClip)) continue;
            if (d.texture != texture || d.opaque != opaque || (area || d.clipped) != clipped ||
                (clipped && !SameRect(dClip, clip)))
                break;
            const int base = static_cast<int>(_replayVertices.size());
            for (int k = 0; k < d.vertexCount; ++k) {
                SDL_Vertex v = _now.vertices[static_cast<size_t>(d.firstVertex + k)];
                if (flipped) v.position.y = static_cast<float>(height) - v.position.y;
                _replayVertices.push_back(v);
            }
            for (int k = 0; k < d.indexCount; ++k)
                _replayIndices.push_back(base +
                                         _now.indices[static_cast<size_t>(d.firstIndex + k)]);
        }
        if (clipped) {
            const SDL_Rect rect = flip(clip);
            SDL_RenderSetClipRect(_renderer, &rect);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        RenderGeometryAs(_renderer, texture, opaque, _replayVertices.data(),
                         static_cast<int>(_replayVertices.size()), _replayIndices.data(),
                         static_cast<int>(_replayIndices.size()));
        ++_calls;
    }
}

}  // namespace salon

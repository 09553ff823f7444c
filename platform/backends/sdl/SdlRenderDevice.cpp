#include "platform/backends/sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/backends/sdl/SdlPngTexture.h"
#include "platform/backends/sdl/SdlPreview.h"
#include "platform/backends/sdl/SdlTriangleClip.h"
#include "platform/backends/sdl/SdlTriangleSplit.h"
#include "platform/backends/sdl/SdlVertex.h"

namespace salon {

namespace {

constexpr int kMaxRasterSide = 4096;

// How the images and text this device holds are drawn: blended over what is under them, filtered.
void DrawBlendedAndFiltered(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

int BucketSide(int side) {
    if (side <= 0) return 0;
    if (side <= 8) return 8;
    if (side <= 16) return 16;
    return (side + 31) / 32 * 32;
}

// SDL_image needs initialising once per process for PNG; it is never shut down, as other
// devices (or the audio side) may still be using it.
void EnsureImageInit() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)initialised;
}

// SDL_ttf renders a lone trailing line break as a missing glyph, and carriage returns always;
// a final break ends the last line in every other case, so dropping it here is consistent.
std::string TextForRendering(const std::string& utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (char c : utf8) {
        if (c != '\r') text += c;
    }
    if (!text.empty() && text.back() == '\n' && text.find('\n') == text.size() - 1) text.pop_back();
    return text;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer)
    : _renderer(renderer), _frameCache(renderer) {
    EnsureImageInit();
    // Untextured triangles take the renderer's blend mode; vertex alpha must blend.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    _softwareRaster =
        SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    UpdateFrameCache();
}

SdlRenderDevice::~SdlRenderDevice() {
    ReleaseResources();
    DestroyRenderer();
}

void SdlRenderDevice::StopLoader() {
    {
        std::lock_guard<std::mutex> lock(_loaderMutex);
        _stopLoader = true;
        _queue.clear();
    }
    _loaderWake.notify_all();
    if (_loader.joinable()) _loader.join();
    for (auto& [path, surface] : _decoded)
        if (surface) SDL_FreeSurface(surface);
    _decoded.clear();
    for (SDL_Surface* surface : _toFree) SDL_FreeSurface(surface);
    _toFree.clear();
    for (auto& [path, surface] : _previews) SDL_FreeSurface(surface);
    _previews.clear();
    _previewFactors.clear();
    _dropped.clear();
}

void SdlRenderDevice::LoaderLoop() {
    std::unique_lock<std::mutex> lock(_loaderMutex);
    std::vector<SDL_Surface*> freeing;
    while (true) {
        _loaderWake.wait(lock, [&] { return _stopLoader || !_queue.empty() || !_toFree.empty(); });
        if (_stopLoader) return;
        if (!_toFree.empty()) {
            freeing.swap(_toFree);
            lock.unlock();
            for (SDL_Surface* surface : freeing) SDL_FreeSurface(surface);
            freeing.clear();
            lock.lock();
            continue;
        }
        _decoding = std::move(_queue.front());
        _queue.pop_front();
        const std::string path = _decoding;
        int factor = 0;
        if (auto it = _previewFactors.find(path); it != _previewFactors.end()) {
            factor = it->second;
            _previewFactors.erase(it);
        }
        lock.unlock();
        SDL_Surface* surface = IMG_Load(path.c_str());
        SDL_Surface* preview = surface && factor > 1 ? sdl::MakePreview(surface, factor) : nullptr;
        lock.lock();
        if (auto dropped = std::find(_dropped.begin(), _dropped.end(), path);
            dropped != _dropped.end()) {
            _dropped.erase(dropped);
            _decoding.clear();
            lock.unlock();
            if (surface) SDL_FreeSurface(surface);
            if (preview) SDL_FreeSurface(preview);
            lock.lock();
            _loaderWake.notify_all();
            continue;
        }
        _decoded[path] = surface;
        if (preview) {
            SDL_Surface*& kept = _previews[path];
            if (kept) SDL_FreeSurface(kept);
            kept = preview;
        }
        _decoding.clear();
        _loaderWake.notify_all();
    }
}

bool SdlRenderDevice::DecodesInBackground() const {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;  // no threads in this web build: an image is decoded when it is first drawn
#else
    return true;
#endif
}

bool SdlRenderDevice::PrefetchImage(const std::string& path, int previewFactor) {
    if (EndsWithSvg(path)) return false;  // rasterised at a size only the caller knows
    if (!DecodesInBackground()) return false;
    if (_uploads.count(path)) return true;  // decoded, and on its way into a texture
    {
        std::lock_guard<std::mutex> lock(_loaderMutex);
        std::string key = path + '\0' + "0x0";
        // A texture already needs no decoding, unless a preview of it is wanted.
        if (_decoding == path) {
            // Wanted again before a drop took effect: kept after all.
            if (auto dropped = std::find(_dropped.begin(), _dropped.end(), path);
                dropped != _dropped.end())
                _dropped.erase(dropped);
            return true;
        }
        if ((previewFactor <= 1 && _imageCache.count(key)) || _decoded.count(path)) return true;
        if (previewFactor > 1) _previewFactors[path] = previewFactor;
        if (std::find(_queue.begin(), _queue.end(), path) != _queue.end()) return true;
        _queue.push_back(path);
        if (!_loader.joinable()) _loader = std::thread([this] { LoaderLoop(); });
    }
    _loaderWake.notify_all();
    return true;
}

bool SdlRenderDevice::ImageReady(const std::string& path) const {
    if (_uploads.count(path)) return true;
    std::lock_guard<std::mutex> lock(_loaderMutex);
    if (_decoded.count(path) > 0) return true;
    // Asked every frame while a decode is under way: answer that without building a cache key.
    if (_decoding == path || std::find(_queue.begin(), _queue.end(), path) != _queue.end())
        return false;
    return _imageCache.count(path + '\0' + "0x0") > 0;
}

void SdlRenderDevice::DropImage(const std::string& path) {
    SDL_Surface* decoded = nullptr;
    {
        std::lock_guard<std::mutex> lock(_loaderMutex);
        _previewFactors.erase(path);
        if (auto it = std::find(_queue.begin(), _queue.end(), path); it != _queue.end()) {
            _queue.erase(it);
            return;
        }
        if (_decoding == path) {
            _dropped.push_back(path);  // the loader frees it when done
            return;
        }
        auto it = _decoded.find(path);
        if (it == _decoded.end()) return;
        decoded = it->second;
        _decoded.erase(it);
    }
    FreeInBackground(decoded);
}

SDL_Surface* SdlRenderDevice::TakePrefetched(const std::string& path) {
    std::unique_lock<std::mutex> lock(_loaderMutex);
    if (auto it = std::find(_queue.begin(), _queue.end(), path); it != _queue.end()) {
        _queue.erase(it);  // not started: the caller decodes it now rather than wait in line
        _previewFactors.erase(path);
        return nullptr;
    }
    _loaderWake.wait(lock, [&] { return _decoding != path; });
    auto it = _decoded.find(path);
    if (it == _decoded.end()) return nullptr;
    SDL_Surface* surface = it->second;
    _decoded.erase(it);
    return surface;
}

TextureId SdlRenderDevice::TakePreview(const std::string& path) {
    SDL_Surface* preview = nullptr;
    if (auto it = _uploads.find(path); it != _uploads.end()) {
        FreeInBackground(it->second.Drop());
        _uploads.erase(it);
    }
    {
        std::unique_lock<std::mutex> lock(_loaderMutex);
        _loaderWake.wait(lock, [&] { return _decoding != path; });
        if (auto it = _previews.find(path); it != _previews.end()) {
            preview = it->second;
            _previews.erase(it);
        }
        if (auto it = _decoded.find(path); it != _decoded.end()) {
            if (it->second) SDL_FreeSurface(it->second);
            _decoded.erase(it);
        }
    }
    if (!preview) return kNoTexture;
    return AddImage(preview, {}, nullptr, "preview of " + path);
}

void SdlRenderDevice::ReleaseResources() {
    StopLoader();
    _uploads.clear();
    _frameCache.Release();
    _batchVertices.clear();
    _batchIndices.clear();
    _batchTexture = nullptr;
    for (TextureSlot& slot : _textures) {
        if (slot.texture) SDL_DestroyTexture(slot.texture);
        slot.texture = nullptr;
    }
    _textures.clear();
    _freeIds.clear();
    _imageCache.clear();
}

void SdlRenderDevice::DestroyRenderer() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderDevice::SvgBucket(int width, int height, int* bucketWidth, int* bucketHeight) {
    int bw = BucketSide(width);
    int bh = BucketSide(height);
    int larger = std::max(bw, bh);
    if (larger > kMaxRasterSide) {
        double scale = static_cast<double>(kMaxRasterSide) / larger;
        bw = bw > 0 ? std::max(1, static_cast<int>(std::lround(bw * scale))) : 0;
        bh = bh > 0 ? std::max(1, static_cast<int>(std::lround(bh * scale))) : 0;
    }
    *bucketWidth = bw;
    *bucketHeight = bh;
}

TextureId SdlRenderDevice::LoadImage(const std::string& path, int pixelWidth, int pixelHeight,
                                     std::string* error) {
    const bool svg = EndsWithSvg(path);
    int bw = 0, bh = 0;
    if (svg) SvgBucket(pixelWidth, pixelHeight, &bw, &bh);
    std::string key = path;
    key += '\0';
    key += std::to_string(bw);
    key += 'x';
    key += std::to_string(bh);
    if (auto it = _imageCache.find(key); it != _imageCache.end()) return it->second;
    if (!svg) {
        if (_uploads.count(path)) return FinishUpload(path, error);
        if (SDL_Surface* decoded = TakePrefetched(path))
            return AddImage(decoded, std::move(key), error, "image " + path);
        if (DecodesIntoTextures())
            if (SDL_Texture* texture = DecodePngIntoTexture(_renderer, path)) {
                ++_imagesDecodedOnTheSpot;
                return AddDecodedImage(texture, std::move(key));
            }
    }

    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        SetError(error, "cannot open image " + path + ": " + SDL_GetError());
        return kNoTexture;
    }
    SDL_Surface* surface = nullptr;
    if (svg) {
        // SDL_image leaks a little on every SVG it cannot parse; most bad files fail here first.
        if (!IMG_isSVG(file)) {
            SDL_RWclose(file);
            SetError(error, "cannot read SVG " + path + ": not an SVG file");
            return kNoTexture;
        }
        // With neither side given the SVG keeps its own size.
        surface = IMG_LoadSizedSVG_RW(file, bw, bh);
        SDL_RWclose(file);
        if (!surface || surface->w <= 0 || surface->h <= 0) {
            std::string reason = surface ? "empty image" : SDL_GetError();
            if (surface) SDL_FreeSurface(surface);
            SetError(error, "cannot read SVG " + path + ": " + reason);
            return kNoTexture;
        }
    } else {
        surface = IMG_Load_RW(file, /*freesrc=*/1);
        if (!surface) {
            SetError(error, "cannot read image " + path + ": " + SDL_GetError());
            return kNoTexture;
        }
    }
    ++_imagesDecodedOnTheSpot;
    return AddImage(surface, std::move(key), error, "image " + path);
}

bool SdlRenderDevice::UploadImagePart(const std::string& path, int64_t maxBytes,
                                      std::span<const int> seams) {
    auto it = _uploads.find(path);
    if (it == _uploads.end()) {
        // Only an image waiting decoded goes in parts; LoadImage takes care of anything else.
        SDL_Surface* pixels = TakeDecodedForParts(path);
        if (!pixels) return true;
        SdlImageUpload upload;
        // The software renderer makes a texture cheaply: it keeps an image whole.
        if (!upload.Start(_renderer, pixels, maxBytes, /*bands=*/!_softwareRaster, seams)) {
            // No texture for it: LoadImage tries once more whole, and reports why it fails.
            std::lock_guard<std::mutex> lock(_loaderMutex);
            _decoded[path] = pixels;
            return true;
        }
        // Making a texture is a frame's share: llvmpipe clears a new texture's memory.
        _uploads.emplace(path, std::move(upload));
        return false;
    }
    SdlImageUpload& upload = it->second;
    if (upload.MakesBand()) {
        if (upload.MakeBand()) return false;
    } else {
        const int64_t copied = upload.CopyRows(maxBytes);
        _imageBytesUploaded += copied;
        if (copied > 0 && !upload.Complete()) return false;
    }
    // Complete, or the renderer refused a copy or a texture and the image goes whole.
    std::string why;
    FinishUpload(path, &why);
    return true;
}

SDL_Surface* SdlRenderDevice::TakeDecodedForParts(const std::string& path) {
    std::lock_guard<std::mutex> lock(_loaderMutex);
    auto it = _decoded.find(path);
    if (it == _decoded.end() || !SdlImageUpload::Takes(_renderer, it->second)) return nullptr;
    SDL_Surface* pixels = it->second;
    _decoded.erase(it);
    return pixels;
}

TextureId SdlRenderDevice::FinishUpload(const std::string& path, std::string* error) {
    auto it = _uploads.find(path);
    SdlImageUpload& upload = it->second;
    while (!upload.Complete()) {
        if (upload.MakesBand()) {
            if (!upload.MakeBand()) break;
        } else if (const int64_t copied = upload.CopyRows(INT64_MAX)) {
            _imageBytesUploaded += copied;
        } else {
            break;
        }
    }
    const int count = upload.BandCount();
    sdl::ImageBand bands[sdl::kMostImageBands];
    for (int k = 0; k < count; ++k) bands[k] = upload.Band(k);
    SDL_Texture* textures[sdl::kMostImageBands] = {};
    SDL_Surface* pixels = nullptr;
    const bool complete = upload.Finish(textures, &pixels);
    _uploads.erase(it);
    std::string key = path + '\0' + "0x0";
    if (!complete) return AddImage(pixels, std::move(key), error, "image " + path);
    for (int k = 0; k < count; ++k) DrawBlendedAndFiltered(textures[k]);
    const TextureId id = count == 1 ? AddTexture(textures[0], pixels->w, pixels->h, key)
                                    : AddBands(bands, count, textures, pixels->w, pixels->h, key);
    _imageCache.emplace(std::move(key), id);
    FreeInBackground(pixels);
    return id;
}

void SdlRenderDevice::FreeInBackground(SDL_Surface* surface) {
    if (!surface) return;
    {
        std::lock_guard<std::mutex> lock(_loaderMutex);
        if (_loader.joinable() && !_stopLoader) {
            _toFree.push_back(surface);
            surface = nullptr;
        }
    }
    if (surface)
        SDL_FreeSurface(surface);
    else
        _loaderWake.notify_all();
}

Vector2 SdlRenderDevice::TextureSize(TextureId id) const {
    if (!Exists(id)) return {};
    const TextureSlot& slot = _textures[static_cast<size_t>(id)];
    return {static_cast<float>(slot.width), static_cast<float>(slot.height)};
}

TextureId SdlRenderDevice::CreateStreamingTexture(int width, int height) {
    if (width <= 0 || height <= 0) return kNoTexture;
    // RGBA32 names the byte order R,G,B,A in memory whatever the machine's endianness.
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return kNoTexture;
    DrawBlendedAndFiltered(texture);
    return AddTexture(texture, width, height, {});
}

void SdlRenderDevice::UpdateTexture(TextureId id, const uint8_t* rgba, int pitchBytes) {
    SDL_Texture* texture = Lookup(id);
    if (!texture || !rgba) return;
    FlushBatch();  // drawing asked for earlier shows the pixels it was asked with
    _frameCache.Interrupt();
    SDL_UpdateTexture(texture, nullptr, rgba, pitchBytes);
    _textures[static_cast<size_t>(id)].version = ++_textureVersions;
}

TextureId SdlRenderDevice::RenderText(const std::string& utf8, const TextStyle& style,
                                      std::string* error) {
    TTF_Font* font = _fonts.Get(style.fontPath, style.faceIndex, style.pixelSize, error);
    if (!font) return kNoTexture;

    const std::string text = TextForRendering(utf8);
    SDL_Surface* surface = nullptr;
    if (text.empty()) {
        // Nothing to draw, but a line's height keeps layouts steady and the id stays drawable.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1, std::max(1, TTF_FontHeight(font)), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        if (surface) SDL_FillRect(surface, nullptr, 0);
    } else {
        // SDL_ttf breaks lines at '\n' itself; a wrap of 0 breaks there only.
        const Uint32 wrap = style.wrapWidth > 0 ? static_cast<Uint32>(style.wrapWidth) : 0;
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    }
    if (!surface) {
        SetError(error, "cannot render text with " + style.fontPath + ": " + SDL_GetError());
        return kNoTexture;
    }
    return AddSurface(surface, {}, error, "text");
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    if (!Exists(id)) return;
    FlushBatch();
    _frameCache.Interrupt();
    if (const std::unique_ptr<TextureBands> bands =
            std::move(_textures[static_cast<size_t>(id)].bands))
        for (int k = 0; k < bands->count; ++k) DestroyTexture(bands->texture[k]);
    TextureSlot& slot = _textures[static_cast<size_t>(id)];
    if (slot.texture) SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
    if (!slot.cacheKey.empty()) {
        _imageCache.erase(slot.cacheKey);
        slot.cacheKey.clear();
    }
    _freeIds.push_back(id);
}

void SdlRenderDevice::BeginFrame(Color clear) {
    _inFrame = true;
    _frameCalls = 0;
    _frameDrawn = PrepareFrameTarget();
    if (!_frameDrawn) {
        _frameCache.Skip();
        return;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clear = SDL_Color{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    if (_frameCache.Begin(Width(), Height(), _clear)) return;  // cleared and drawn at the end
    ClearFrame(_clear);
}

void SdlRenderDevice::ClearFrame(SDL_Color clear) {
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderDevice::SetBatching(bool on) {
    FlushBatch();
    _batching = on;
    UpdateFrameCache();
}

void SdlRenderDevice::SetFrameCache(bool on) {
    _frameCacheWanted = on;
    UpdateFrameCache();
}

void SdlRenderDevice::KeepFramesInTarget() {
    // ClearFrame is the subclass's by the time a frame is drawn.
    _frameCache.KeepInTarget([this](SDL_Color clear) { ClearFrame(clear); });
}

void SdlRenderDevice::UpdateFrameCache() {
    _frameCache.SetEnabled(_frameCacheWanted && DrawsByBatches());
}

void SdlRenderDevice::RenderGeometry(SDL_Texture* texture, bool opaque, const SDL_Vertex* vertices,
                                     int vertexCount, const int* indices, int indexCount) {
    RenderGeometryAs(_renderer, texture, opaque, vertices, vertexCount, indices, indexCount);
    ++_frameCalls;
}

void SdlRenderDevice::AddToBatch(SDL_Texture* texture, bool opaque, const RenderVertex* vertices,
                                 int vertexCount, const int* indices, int indexCount) {
    // What the renderer would refuse on its own is dropped here, so that one bad draw never
    // spoils the draws it would share a batch with.
    if (!DrawableTriangles(vertexCount, indices, indexCount)) return;
    if (!_batchIndices.empty() && (texture != _batchTexture || opaque != _batchOpaque))
        FlushBatch();
    _batchTexture = texture;
    _batchOpaque = opaque;
    const int base = static_cast<int>(_batchVertices.size());
    for (int i = 0; i < vertexCount; ++i) _batchVertices.push_back(ToSdlVertex(vertices[i]));
    if (indices) {
        for (int i = 0; i < indexCount; ++i) _batchIndices.push_back(base + indices[i]);
    } else {
        for (int i = 0; i < vertexCount; ++i) _batchIndices.push_back(base + i);
    }
    if (!_batching) FlushBatch();
}

void SdlRenderDevice::AppendToBatch(SDL_Texture* texture, bool opaque, const SDL_Vertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
    if (!_batchIndices.empty() && (texture != _batchTexture || opaque != _batchOpaque))
        FlushBatch();
    _batchTexture = texture;
    _batchOpaque = opaque;
    const int base = static_cast<int>(_batchVertices.size());
    _batchVertices.insert(_batchVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) _batchIndices.push_back(base + indices[i]);
    if (!_batching) FlushBatch();
}

void SdlRenderDevice::FlushBatch() {
    if (_batchIndices.empty()) return;
    RenderGeometry(_batchTexture, _batchOpaque, _batchVertices.data(),
                   static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                   static_cast<int>(_batchIndices.size()));
    _batchVertices.clear();
    _batchIndices.clear();
    _batchTexture = nullptr;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const RenderVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
    Draw(texture, false, vertices, vertexCount, indices, indexCount);
}

void SdlRenderDevice::DrawOpaqueTriangles(TextureId texture, const RenderVertex* vertices,
                                          int vertexCount, const int* indices, int indexCount) {
    // Plain colour keeps the renderer's blending: only a texture's mode is switched per draw.
    // SDL's software renderer keeps blending too: it draws the game no faster without.
    const bool unblended = _opaqueDraws && !_softwareRaster && texture != kNoTexture;
    Draw(texture, unblended, vertices, vertexCount, indices, indexCount);
}

void SdlRenderDevice::Draw(TextureId texture, bool opaque, const RenderVertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
    if (!_inFrame || !_frameDrawn || !vertices || vertexCount <= 0) return;
    // Without indices the vertices are a plain triangle list.
    if (indices && indexCount <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture != kNoTexture) {
        if (const TextureBands* bands = BandsOf(texture)) {
            DrawBanded(*bands, _textures[static_cast<size_t>(texture)].height, opaque, vertices,
                       vertexCount, indices, indexCount);
            return;
        }
        sdlTexture = Lookup(texture);
        // A destroyed or unknown texture draws nothing rather than a plain block of colour.
        if (!sdlTexture) return;
    }
    if (_frameCache.Recording()) {
        const uint32_t version =
            sdlTexture ? _textures[static_cast<size_t>(texture)].version : uint32_t{0};
        if (!_frameCache.Record(sdlTexture, version, opaque, vertices, vertexCount, indices,
                                indices ? indexCount : 0) ||
            _frameCache.HandedOver())
            return;
        if (!_softwareRaster) {
            // The recording has converted and checked the draw: batched as it is kept there.
            int recordedVertices = 0, recordedIndices = 0;
            const int* recordedIndexList = nullptr;
            const SDL_Vertex* recorded =
                _frameCache.LastRecorded(&recordedVertices, &recordedIndexList, &recordedIndices);
            AppendToBatch(sdlTexture, opaque, recorded, recordedVertices, recordedIndexList,
                          recordedIndices);
            return;
        }
    }
    if (!_softwareRaster) {
        AddToBatch(sdlTexture, opaque, vertices, vertexCount, indices, indices ? indexCount : 0);
        return;
    }
    if (_vertices.size() < static_cast<size_t>(vertexCount)) {
        _vertices.resize(static_cast<size_t>(vertexCount));
    }
    for (int i = 0; i < vertexCount; ++i)
        _vertices[static_cast<size_t>(i)] = ToSdlVertex(vertices[i]);
    if (_softwareRaster && sdlTexture) {
        // The software renderer reads outside the texture for some triangles (SdlTriangleClip.h,
        // SdlTriangleSplit.h): big ones are cut, and those no cuts bring into range are clipped to
        // the target first. Upright rectangles are copied as a scaled blit and need neither.
        const SDL_Vertex* list = _vertices.data();
        int listCount = vertexCount;
        const int* listIndices = indices;
        int listIndexCount = indexCount;
        const TextureSlot& slot = _textures[static_cast<size_t>(texture)];
        const int textureSide = std::max(slot.width, slot.height);
        if (sdl::SoftwareNeedsClipping(list, listCount, listIndices, listIndexCount, textureSide)) {
            SDL_Rect view;
            SDL_RenderGetViewport(_renderer, &view);
            // Two pixels of margin: the clipped edges lie off the target, never on a drawn pixel.
            sdl::ClipTriangles(list, listCount, listIndices, listIndexCount,
                               static_cast<float>(view.w), static_cast<float>(view.h), 2.0f,
                               &_clipped);
            if (_clipped.empty()) return;
            list = _clipped.data();
            listCount = static_cast<int>(_clipped.size());
            listIndices = nullptr;
            listIndexCount = 0;
        }
        if (list != _vertices.data() || !sdl::IsUprightRectangle(list, listCount)) {
            const int level =
                sdl::SoftwareSplitLevel(list, listCount, listIndices, listIndexCount, textureSide);
            if (level > 0) {
                sdl::SplitTriangles(list, listCount, listIndices, listIndexCount, level, &_split);
                list = _split.data();
                listCount = static_cast<int>(_split.size());
            }
        }
        if (list != _vertices.data()) {
            RenderGeometry(sdlTexture, opaque, list, listCount, nullptr, 0);
            return;
        }
        if (DrawSoftwareTriangles(sdlTexture, list, listCount, listIndices, listIndexCount)) {
            ++_frameCalls;
            return;
        }
    }
    RenderGeometry(sdlTexture, opaque, _vertices.data(), vertexCount, indices,
                   indices ? indexCount : 0);
}

bool SdlRenderDevice::QuadCovers(TextureId texture, const Vector2* corners, int x, int y, int width,
                                 int height) const {
    if (!_softwareRaster) return RenderDevice::QuadCovers(texture, corners, x, y, width, height);
    if (width <= 0 || height <= 0) return false;
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = SDL_Vertex{{corners[i].x, corners[i].y}, {}, {}};
    const TextureSlot* slot = Lookup(texture) ? &_textures[static_cast<size_t>(texture)] : nullptr;
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const bool blitted =
        slot && sdl::IsUprightRectangle(quad, 4) &&
        !sdl::SoftwareNeedsClipping(quad, 4, kQuad, 6, std::max(slot->width, slot->height));
    if (blitted) {
        // SDL's software renderer copies an upright rectangle to the whole pixels its corners
        // truncate to: the left and top edges and the width and height each cut to an int.
        float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, corners[i].x);
            y0 = std::min(y0, corners[i].y);
            x1 = std::max(x1, corners[i].x);
            y1 = std::max(y1, corners[i].y);
        }
        const int left = static_cast<int>(x0), top = static_cast<int>(y0);
        return left <= x && top <= y && left + static_cast<int>(x1 - x0) >= x + width &&
               top + static_cast<int>(y1 - y0) >= y + height;
    }
    // Its triangle rasteriser rounds corners to half pixels: a pixel to spare on each side.
    return QuadHoldsRect(corners, x - 1.0, y - 1.0, x + width + 1.0, y + height + 1.0);
}

void SdlRenderDevice::SetClip(int x, int y, int width, int height) {
    FlushBatch();  // the batch so far is clipped as it was when it was asked for
    if (width == 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        _frameCache.SetClip(nullptr);
        return;
    }
    // A negative size would make SDL drop the clip altogether; clip everything instead.
    SDL_Rect rect{x, y, std::max(0, width), std::max(0, height)};
    SDL_RenderSetClipRect(_renderer, &rect);
    _frameCache.SetClip(&rect);
}

void SdlRenderDevice::EndFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    if (!_frameDrawn) return;
    FlushBatch();
    if (_frameCache.End()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        // The kept frame covers every pixel of the game's area: only bars need clearing, and a
        // clear of the whole screen costs a software renderer as much as the copy.
        if (!GameFillsTarget()) ClearFrame(_clear);
        _frameCache.Show();
    }
    _lastFrameCalls = _frameCalls + _frameCache.LastCalls();
    SDL_RenderFlush(_renderer);
    PresentFrame();
    _hasFinishedFrame = true;
}

bool SdlRenderDevice::SavePng(const std::string& path, std::string* error) {
    if (_inFrame) {
        SetError(error, "cannot save " + path + ": a frame is being drawn");
        return false;
    }
    if (!_hasFinishedFrame) {
        SetError(error, "cannot save " + path + ": no frame has been finished yet");
        return false;
    }
    return WriteFramePng(path, error);
}

TextureId SdlRenderDevice::AddTexture(SDL_Texture* texture, int width, int height,
                                      std::string cacheKey) {
    TextureSlot slot{texture, width, height, std::move(cacheKey), ++_textureVersions, {}};
    if (!_freeIds.empty()) {
        TextureId id = _freeIds.back();
        _freeIds.pop_back();
        _textures[static_cast<size_t>(id)] = std::move(slot);
        return id;
    }
    _textures.push_back(std::move(slot));
    return static_cast<TextureId>(_textures.size() - 1);
}

TextureId SdlRenderDevice::AddImage(SDL_Surface* surface, std::string cacheKey, std::string* error,
                                    const std::string& what) {
    const int64_t bytes = int64_t{surface->h} * surface->w * surface->format->BytesPerPixel;
    const TextureId id = AddSurface(surface, cacheKey, error, what);
    if (id == kNoTexture) return id;
    _imageBytesUploaded += bytes;
    if (!cacheKey.empty()) _imageCache.emplace(std::move(cacheKey), id);
    return id;
}

TextureId SdlRenderDevice::AddDecodedImage(SDL_Texture* texture, std::string cacheKey) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    _imageBytesUploaded += int64_t{width} * height * 4;
    DrawBlendedAndFiltered(texture);
    const TextureId id = AddTexture(texture, width, height, cacheKey);
    _imageCache.emplace(std::move(cacheKey), id);
    return id;
}

TextureId SdlRenderDevice::AddSurface(SDL_Surface* surface, std::string cacheKey,
                                      std::string* error, const std::string& what) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        SetError(error, "cannot make a texture for " + what + ": " + SDL_GetError());
        return kNoTexture;
    }
    DrawBlendedAndFiltered(texture);
    return AddTexture(texture, width, height, std::move(cacheKey));
}

SDL_Texture* SdlRenderDevice::Lookup(TextureId id) const {
    if (id < 0 || static_cast<size_t>(id) >= _textures.size()) return nullptr;
    return _textures[static_cast<size_t>(id)].texture;
}

}  // namespace salon

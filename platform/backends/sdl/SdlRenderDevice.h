// What the window and the software devices share: textures, the image and font caches, text and
// triangle drawing over one SDL_Renderer. Subclasses own where the pixels go (a window or a
// surface) and how the last finished frame is read back.
//
// The device owns the renderer it is given and every texture made through it; all of them are
// destroyed with the device. Frames go BeginFrame, draws, EndFrame; SavePng is called between
// frames. Each frame starts with no clip rectangle.
//
// On an accelerated renderer, consecutive draws with the same texture go to the renderer as one
// geometry batch, in the order they were asked for; a new texture, a clip change, a texture
// update or the end of the frame sends the batch. Every texture blends alike (alpha blending,
// set where the texture is made) and so does untextured drawing, except draws asked for as
// opaque, which are written without blending: the texture and that choice decide what may share
// a batch. SDL's software renderer gets each draw on its own, as it needs its
// triangles cut and clipped per draw (SdlTriangleSplit.h) and nothing is saved by batching.
// While frames change little, an accelerated renderer's frame is composed in a kept copy of the
// last frame, redrawn only where it changed, and copied to the target (SdlFrameCache.h); or,
// for a window whose back buffer keeps its pixels across presents, redrawn in the target itself.
// On an accelerated renderer an image uploaded in parts (UploadImagePart) and bigger than a part
// is held as bands of rows, a texture each (SdlImageUpload.h), under one id: its draws are cut
// where the bands meet and each piece drawn with its band (SdlBandCut.h), so each band batches
// as a texture of its own.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlBandCut.h"
#include "platform/backends/sdl/SdlFontCache.h"
#include "platform/backends/sdl/SdlFrameCache.h"
#include "platform/backends/sdl/SdlImageUpload.h"

namespace salon {

class SdlRenderDevice : public RenderDevice {
public:
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;

    TextureId LoadImage(const std::string& path, int pixelWidth, int pixelHeight,
                        std::string* error) override;
    bool PrefetchImage(const std::string& path, int previewFactor) override;
    TextureId TakePreview(const std::string& path) override;
    bool UploadImagePart(const std::string& path, int64_t maxBytes,
                         std::span<const int> seams) override;
    void DropImage(const std::string& path) override;
    int64_t ImageBytesUploaded() const override { return _imageBytesUploaded; }
    int64_t ImagesDecodedOnTheSpot() const override { return _imagesDecodedOnTheSpot; }
    bool DecodesInBackground() const override;
    bool ImageReady(const std::string& path) const override;
    Vector2 TextureSize(TextureId id) const override;

    TextureId CreateStreamingTexture(int width, int height) override;
    void UpdateTexture(TextureId id, const uint8_t* rgba, int pitchBytes) override;

    TextureId RenderText(const std::string& utf8, const TextStyle& style,
                         std::string* error) override;
    void DestroyTexture(TextureId id) override;

    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    // Not on SDL's software renderer: it copies an upright rectangle as a filtered blit but
    // draws any other triangle with its own rasteriser, which samples the nearest texel.
    bool PolygonsSampleAsRectangles() const override { return !_softwareRaster; }
    void DrawOpaqueTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) override;
    bool QuadCovers(TextureId texture, const Vector2* corners, int x, int y, int width,
                    int height) const override;
    void SetClip(int x, int y, int width, int height) override;
    void EndFrame() override;

    bool SavePng(const std::string& path, std::string* error) override;

    // Batching on an accelerated renderer can be turned off, so that tests can compare a frame
    // drawn by batches with one drawn draw by draw.
    void SetBatching(bool on);
    bool DrawsByBatches() const { return _batching && !_softwareRaster; }
    // Geometry calls made to the renderer in the last finished frame.
    int LastFrameGeometryCalls() const { return _lastFrameCalls; }
    // Opaque draws (DrawOpaqueTriangles) can be made blended as any other, so that tests can
    // compare the two pictures.
    void SetOpaqueDraws(bool on) { _opaqueDraws = on; }
    // Redrawing only what changed (SdlFrameCache.h), on while drawing by batches unless turned
    // off, so that tests can compare its frames with frames drawn whole.
    void SetFrameCache(bool on);
    const SdlFrameCache& FrameCache() const { return _frameCache; }

    // The raster size an SVG request is rounded up to, so that nearby sizes share one raster:
    // each side goes to 8, 16, 32 or the next multiple of 32, and the larger side is capped at
    // 4096 (the other scaled with it). A side of 0 or less stays 0 ("follow the other side").
    static void SvgBucket(int width, int height, int* bucketWidth, int* bucketHeight);

protected:
    // Takes ownership of `renderer`.
    explicit SdlRenderDevice(SDL_Renderer* renderer);

    SDL_Renderer* Renderer() const { return _renderer; }

    // Makes the renderer draw into this frame's target. False skips the frame's drawing.
    virtual bool PrepareFrameTarget() = 0;
    // Fills the frame with the clear colour (the renderer's clip is off).
    virtual void ClearFrame(SDL_Color clear);
    // Whether the game's area is the whole of the frame's target (no bars around it).
    virtual bool GameFillsTarget() const { return true; }
    // Shows the finished frame (the queued drawing is already flushed).
    virtual void PresentFrame() = 0;
    // Writes the last finished frame to `path`.
    virtual bool WriteFramePng(const std::string& path, std::string* error) = 0;
    // Whether an image loaded on the spot is decoded straight into its texture
    // (DecodePngIntoTexture), for a renderer whose textures are plain pixels in memory; others
    // would keep a buffer of the texture's size beside it to fill it through.
    virtual bool DecodesIntoTextures() const { return false; }
    // Draws textured triangles bound for SDL's software rasteriser (texture, vertices, indices)
    // in a way of its own that gives the same picture, and returns true; false leaves them to
    // SDL_RenderGeometry.
    virtual bool DrawSoftwareTriangles(SDL_Texture*, const SDL_Vertex*, int, const int*, int) {
        return false;
    }

    // The target keeps its pixels from one frame to the next: the frame cache keeps the last
    // frame there rather than in a texture (SdlFrameCache::KeepInTarget). Before any frame.
    void KeepFramesInTarget();
    // The target's pixels may be gone (SdlFrameCache::TargetLost).
    void TargetPixelsLost() { _frameCache.TargetLost(); }

    // Destroys every texture while the renderer still exists, then the renderer; subclasses
    // call these first in their destructor, before freeing what the renderer draws into.
    void ReleaseResources();
    void DestroyRenderer();

private:
    // An image held as bands of rows: each band a texture of its own, drawn through the image.
    struct TextureBands {
        int count = 0;
        sdl::ImageBand band[sdl::kMostImageBands];
        TextureId texture[sdl::kMostImageBands] = {};
    };
    struct TextureSlot {
        SDL_Texture* texture = nullptr;  // null for an image held as bands
        int width = 0;
        int height = 0;
        std::string cacheKey;  // non-empty for cached images, to forget them when destroyed
        uint32_t version = 0;  // changes with the pixels, and differs between textures
        std::unique_ptr<TextureBands> bands;
    };

    TextureId AddTexture(SDL_Texture* texture, int width, int height, std::string cacheKey);
    // Files a texture that DecodePngIntoTexture made of an image, as AddImage files a surface's.
    TextureId AddDecodedImage(SDL_Texture* texture, std::string cacheKey);
    TextureId AddSurface(SDL_Surface* surface, std::string cacheKey, std::string* error,
                         const std::string& what);
    // AddSurface for an image's pixels, counted as uploaded; a cache key files it in the cache.
    TextureId AddImage(SDL_Surface* surface, std::string cacheKey, std::string* error,
                       const std::string& what);
    SDL_Texture* Lookup(TextureId id) const;
    // The bands of an image held as bands, or null.
    const TextureBands* BandsOf(TextureId id) const;
    // Whether `id` names a texture (one of its own, or bands).
    bool Exists(TextureId id) const;
    // Makes the finished bands of an upload one texture id, filed under `cacheKey`.
    TextureId AddBands(const sdl::ImageBand* bands, int count, SDL_Texture* const* textures,
                       int width, int height, std::string cacheKey);
    // Draws as Draw does, each piece of the triangles with the band it lies in.
    void DrawBanded(const TextureBands& bands, int height, bool opaque,
                    const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
    // Draws as DrawTriangles does, unblended when `opaque` (DrawOpaqueTriangles).
    void Draw(TextureId texture, bool opaque, const RenderVertex* vertices, int vertexCount,
              const int* indices, int indexCount);
    // Adds a draw to the batch, sending the batch first if it has another texture or blending.
    void AddToBatch(SDL_Texture* texture, bool opaque, const RenderVertex* vertices,
                    int vertexCount, const int* indices, int indexCount);
    // Adds a draw already converted and checked (by the frame cache's recording of it).
    void AppendToBatch(SDL_Texture* texture, bool opaque, const SDL_Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount);
    void FlushBatch();
    void UpdateFrameCache();
    void RenderGeometry(SDL_Texture* texture, bool opaque, const SDL_Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount);
    // The decoded image of `path` from the background loader (waiting for it if it is being
    // decoded now), or null if the loader never had it. The caller owns the surface.
    SDL_Surface* TakePrefetched(const std::string& path);
    // The decoded image of `path` if it waits decoded and can go in parts (SdlImageUpload), else
    // null. The caller owns the surface.
    SDL_Surface* TakeDecodedForParts(const std::string& path);
    // Ends the upload of `path` in parts (copying what rows are left) and makes it the cached
    // texture of the image; pixels that cannot go in parts after all go whole.
    TextureId FinishUpload(const std::string& path, std::string* error);
    // Frees a decoded image on the loader thread, where unmapping its pages costs no frame.
    void FreeInBackground(SDL_Surface* surface);
    void LoaderLoop();
    void StopLoader();

    SDL_Renderer* _renderer = nullptr;
    std::vector<TextureSlot> _textures;
    std::vector<TextureId> _freeIds;  // slots of destroyed textures, reused by the next texture
    std::unordered_map<std::string, TextureId> _imageCache;
    SdlFontCache _fonts;
    std::vector<SDL_Vertex> _vertices;  // converted vertices, capacity kept across draws
    std::vector<SDL_Vertex>
        _split;  // triangles cut for the software rasteriser (SdlTriangleSplit.h)
    std::vector<SDL_Vertex> _clipped;  // triangles clipped to the target (SdlTriangleClip.h)
    bool _softwareRaster = false;      // SDL's software renderer draws the triangles
    bool _batching = true;
    bool _opaqueDraws = true;
    // The batch waiting for the renderer (empty indices: none), its capacity kept across frames.
    SDL_Texture* _batchTexture = nullptr;
    bool _batchOpaque = false;  // the batch is drawn without blending
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    int _frameCalls = 0, _lastFrameCalls = 0;
    SdlFrameCache _frameCache;
    bool _frameCacheWanted = true;
    uint32_t _textureVersions = 0;
    // Images on their way into a texture a part at a time, by path; main thread only.
    std::unordered_map<std::string, SdlImageUpload> _uploads;
    sdl::BandCut _bandCut;  // the pieces of a draw with an image held as bands
    int64_t _imageBytesUploaded = 0;
    int64_t _imagesDecodedOnTheSpot = 0;
    SDL_Color _clear{};  // this frame's clear colour

    // Background image decoding: paths wait in _queue, one is decoded at a time (_decoding),
    // results wait in _decoded until LoadImage takes them, previews (for the paths in
    // _previewFactors) in _previews until TakePreview takes them. Guarded by _loaderMutex.
    mutable std::mutex _loaderMutex;
    std::condition_variable _loaderWake;
    std::deque<std::string> _queue;
    std::string _decoding;
    std::unordered_map<std::string, SDL_Surface*> _decoded;  // null: decoding failed
    std::unordered_map<std::string, int> _previewFactors;
    std::unordered_map<std::string, SDL_Surface*> _previews;
    std::vector<SDL_Surface*> _toFree;  // decoded images done with, freed by the loader
    std::vector<std::string> _dropped;  // under way but wanted no more: freed once decoded
    std::thread _loader;
    bool _stopLoader = false;
    bool _inFrame = false;
    bool _frameDrawn = false;  // the current frame's target was prepared
    bool _hasFinishedFrame = false;
};

}  // namespace salon

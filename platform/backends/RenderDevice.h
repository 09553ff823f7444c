// The drawing device behind the runtime's renderers: a window through SDL2's renderer, or an
// offscreen software surface for headless runs and screenshots. It knows pixels only; the runtime
// turns sprites, trails, particles and UI into textured triangles in screen pixels.
//
// Screen pixel coordinates here have their origin at the top-left corner, y down (SDL's).
// Textures are owned by the device and live until the device is destroyed.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Math.h"

namespace salon {

using TextureId = int32_t;
constexpr TextureId kNoTexture = -1;

struct RenderVertex {
    Vector2 position;  // screen pixels, top-left origin
    Color color;       // multiplies the texture (0..1)
    Vector2 uv;        // 0..1 texture coordinates
};

struct TextStyle {
    std::string fontPath;  // a .ttf/.ttc file
    int faceIndex = 0;     // face inside a collection (.ttc)
    int pixelSize = 32;
    int wrapWidth = 0;  // pixels; 0 = no wrapping (line breaks still break)
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Loads an image file. SVG is rasterised at (about) pixelWidth x pixelHeight, keeping its
    // aspect ratio; PNG is loaded as it is and the size is ignored. Results are cached by path and
    // size, so asking again is cheap. On failure returns kNoTexture and writes a reason to `error`.
    virtual TextureId LoadImage(const std::string& path, int pixelWidth, int pixelHeight,
                                std::string* error) = 0;
    // Starts decoding an image file (PNG) in the background, so that a later LoadImage of the
    // same path returns quickly; decoded images wait in the order asked. With a
    // `previewFactor` above 1 the decoding also makes the image's preview, that many times
    // smaller on each side (TakePreview). Returns whether it does (or has: the image is decoded
    // or a texture already); false where the device decodes only when asked to load, as the
    // default does. Thread-safe against LoadImage of other paths.
    virtual bool PrefetchImage(const std::string& path, int previewFactor) {
        (void)path;
        (void)previewFactor;
        return false;
    }
    // The preview a background decoding of `path` made, as a new texture the caller owns
    // (DestroyTexture), or kNoTexture if there is none. Taken before LoadImage, it drops the
    // decoded image too: a preview alone is wanted. Waits for a decoding under way.
    virtual TextureId TakePreview(const std::string& path) {
        (void)path;
        return kNoTexture;
    }
    // Makes the texture of an image decoded in the background a part at a time, so that no frame
    // pays for all of a big one: a first call makes the texture, each later one copies at most
    // `maxBytes` more of its rows into it (one row at least). Where making a texture costs more
    // than filling it (a window), an image over `maxBytes` is made as bands of rows, one band a
    // call, each filled before the next is made: bands of at most `maxBytes` each, where the
    // image can be cut into such bands at `seams` (rows, ascending, where nothing drawn from the
    // image crosses from one row to the next: row r is the seam above it), else, for an image
    // over twice `maxBytes`, bands of at most twice that. It is drawn as one texture all the same.
    // Nothing can draw the texture until it is complete. Returns true once nothing is left to do
    // in parts: LoadImage(path) then returns the finished texture at once (or loads the image, or
    // fails, as it would have). LoadImage before that finishes the texture on the spot;
    // TakePreview drops it with the decoded image. The default makes textures whole: true at
    // once.
    virtual bool UploadImagePart(const std::string& path, int64_t maxBytes,
                                 std::span<const int> seams) {
        (void)path;
        (void)maxBytes;
        (void)seams;
        return true;
    }
    // Forgets the background decoding of `path`, wanted no more: one waiting in line is not
    // made, and the pixels of one under way or done are freed. Never waits. A texture already
    // made of it stays; a later LoadImage decodes the file again.
    virtual void DropImage(const std::string& path) { (void)path; }
    // Bytes of image pixels copied into textures so far, whole images and parts alike.
    virtual int64_t ImageBytesUploaded() const { return 0; }
    // Image files LoadImage has decoded itself, on the calling thread, rather than taken from a
    // background decoding: what a frame that needs an image at once pays for.
    virtual int64_t ImagesDecodedOnTheSpot() const { return 0; }
    // Whether PrefetchImage decodes in the background on this device.
    virtual bool DecodesInBackground() const { return false; }
    // Whether LoadImage(path) would return at once (a texture already, or decoded and waiting).
    virtual bool ImageReady(const std::string& path) const {
        (void)path;
        return false;
    }
    // Pixel size of a loaded texture.
    virtual Vector2 TextureSize(TextureId id) const = 0;

    // A texture whose pixels the caller replaces (the camera image). RGBA8888, row-major.
    virtual TextureId CreateStreamingTexture(int width, int height) = 0;
    virtual void UpdateTexture(TextureId id, const uint8_t* rgba, int pitchBytes) = 0;

    // Renders UTF-8 text (line breaks honoured; wrapped at wrapWidth when given) into a new white
    // texture to be tinted by vertex colour. Fonts are opened once per (path, face, size) and
    // kept. Returns kNoTexture and a reason on failure. Call DestroyTexture when the text changes.
    virtual TextureId RenderText(const std::string& utf8, const TextStyle& style,
                                 std::string* error) = 0;
    virtual void DestroyTexture(TextureId id) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws indexed triangles with one texture (kNoTexture draws plain colour).
    virtual void DrawTriangles(TextureId texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    // Whether a textured polygon inside a rectangle draws each of its pixels as the rectangle
    // drawn whole would (the same texel lookup and filtering), so that a sprite may be drawn as
    // the outline of its visible pixels instead. A device says so only where it knows it.
    virtual bool PolygonsSampleAsRectangles() const { return false; }
    // Draws triangles whose every pixel comes out opaque: the texture is opaque wherever they
    // sample it and every vertex's alpha is 1. The device may write them without blending, which
    // is the same picture for less work; by default they are drawn as any other.
    virtual void DrawOpaqueTriangles(TextureId texture, const RenderVertex* vertices,
                                     int vertexCount, const int* indices, int indexCount) {
        DrawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
    // Whether a quad drawn with `texture` by DrawTriangles (its four corners in order round it,
    // as the triangles 0-1-2 and 0-2-3) sets every pixel of the rectangle at (x, y), width x
    // height pixels, by this device's rule for the pixels along its edges. By default every pixel
    // centre of the rectangle must lie inside the quad by a sixteenth of a pixel, more than GL
    // rasterisers move corners by when they snap them to their grid.
    virtual bool QuadCovers(TextureId texture, const Vector2* corners, int x, int y, int width,
                            int height) const;
    // Limits drawing to a pixel rectangle; a width of 0 clears the limit.
    virtual void SetClip(int x, int y, int width, int height) = 0;
    virtual void EndFrame() = 0;  // presents in a window

    // Asks that the coming frame be kept for SavePng. A window draws straight to the screen and
    // reads a frame back only when asked (it costs a copy of the screen); the software device
    // keeps every frame and needs no asking.
    virtual void KeepNextFrame() {}
    // Writes what was drawn in the last finished frame as a PNG (in a window: if it was kept).
    virtual bool SavePng(const std::string& path, std::string* error) = 0;
};

// Whether the convex quad `corners` (in order round it, either way) holds the rectangle from
// (x0, y0) to (x1, y1), every point of it strictly inside. False for a flat quad or one with a
// corner that is not a finite number.
bool QuadHoldsRect(const Vector2* corners, double x0, double y0, double x1, double y1);

// Where a window keeps its last frame for redrawing only what changed.
enum class KeptFrame {
    automatic,  // in the window's back buffer where the driver keeps it, else in a texture
    texture,    // in a texture of its own, copied to the window every frame
};

// A window of the given size (resizable; Width/Height follow it). Returns null and a reason if no
// window can be made.
std::unique_ptr<RenderDevice> CreateWindowDevice(int width, int height, const std::string& title,
                                                 std::string* error,
                                                 KeptFrame kept = KeptFrame::automatic);
// A software surface for headless runs: bit-exact and independent of any video driver.
std::unique_ptr<RenderDevice> CreateSoftwareDevice(int width, int height, std::string* error);

}  // namespace salon

// Redrawing only what changed: while a game screen stays mostly still (a child combing one
// character's hair in front of the room), the frame is composed in a texture the size of the
// game that keeps the last frame, and only the rectangle where this frame's draws differ from
// the last frame's is drawn again there, from the clear colour up, with every draw that touches
// it; the texture is then copied to the window unblended, pixel for pixel. On a software GL
// that shades every pixel on the processor this costs one plain copy of the screen instead of
// filtering and blending every layer of the room again. Where the window's back buffer keeps
// its pixels across presents (KeepInTarget), the back buffer itself is the kept frame: the
// changed rectangles are drawn straight into it, and there is neither texture nor copy.
//
// Every frame's draws are recorded (texture, texture version, blending, vertices, indices,
// clip), and the frame is compared with the last one: a common run at the start and at the end
// is unchanged, and of the draws between them only those that differ mark their bounds (last
// frame's and this one's) as changed. A frame after one that changed at most half the screen,
// and a window's first frame, is handed over whole (Begin returns true): the cache draws it at
// End. Other frames go straight to the window, and the kept frame is dropped. Recording and
// comparing costs a little on every frame, so after a run of frames that changed more than half
// the game (everything on screen moving) the cache rests: it records nothing for a while, then
// looks at two frames again.
//
// A kept texture is drawn upside down, and the copy turns it back: SDL's GL renderers draw a
// window and a texture with their rows in opposite directions, and drawing the texture mirrored
// makes every triangle land on the same pixels as in the window, including an edge that passes
// exactly through pixel centres.
//
// Owned by the render device, which gives it its renderer; a kept texture is destroyed with
// the cache (w * h * 4 bytes: 22 MB at 2732x2048, 8 MB at 1920x1080) or when the cache goes off,
// and made again only for a frame of another size.
// The textures the recorded draws name must live until the frame ends or Interrupt is called.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backends/RenderDevice.h"

namespace salon {

class SdlFrameCache {
public:
    // How the last frame reached the window.
    enum class Drawn { straight, whole, changes };

    explicit SdlFrameCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlFrameCache();
    SdlFrameCache(const SdlFrameCache&) = delete;
    SdlFrameCache& operator=(const SdlFrameCache&) = delete;

    // Off: from the next frame on every frame goes straight to the window, and the kept frame
    // is freed.
    void SetEnabled(bool on) { _enabled = on; }
    // Frees the kept frame; the device calls it before its renderer goes.
    void Release();
    // From now on the kept frame is the renderer's target itself, a window's back buffer that
    // keeps its pixels across presents. `clearTarget` fills the whole target with a frame's
    // clear colour as the device clears a frame (bars and all). Called once, before any frame.
    void KeepInTarget(std::function<void(SDL_Color)> clearTarget);
    bool KeptInTarget() const { return static_cast<bool>(_clearTarget); }
    // The target's pixels may be gone (the window was resized, exposed or restored, the renderer
    // reset): a frame kept in the target is drawn whole next. A kept texture is not affected.
    void TargetLost();

    // Starts a frame of width x height game pixels cleared to `clear`. True: the frame is handed
    // over, and the caller neither clears nor draws; false: the caller draws it as usual (still
    // recording it here).
    bool Begin(int width, int height, SDL_Color clear);
    // Between Begin and End of a frame while on: draws and clips are to be recorded.
    bool Recording() const { return _recording; }
    // This frame is drawn here: the caller draws nothing itself.
    bool HandedOver() const { return _handedOver; }
    // A frame with nothing drawn at all (a minimised window): the next one starts afresh.
    void Skip();
    // The clip of the draws that follow (null: none), as the caller gives it to the renderer.
    void SetClip(const SDL_Rect* clip);
    // Records a draw, its vertices converted as SDL takes them; `version` changes whenever the
    // texture's pixels do. False for a draw the renderer would refuse (bad indices), which is
    // left out.
    // `opaque`: drawn without blending.
    bool Record(SDL_Texture* texture, uint32_t version, bool opaque, const RenderVertex* vertices,
                int vertexCount, const int* indices, int indexCount);
    // The draw Record took last, as it keeps it: its vertices converted as SDL takes them and
    // its indices counting from its first vertex (0, 1, 2... for a list given without). Valid
    // until the next Record or Begin.
    const SDL_Vertex* LastRecorded(int* vertexCount, const int** indices, int* indexCount) const {
        const Draw& d = _now.draws.back();
        *vertexCount = d.vertexCount;
        *indices = _now.indices.data() + d.firstIndex;
        *indexCount = d.indexCount;
        return _now.vertices.data() + d.firstVertex;
    }
    // A texture is about to change or go: what is recorded so far is drawn into the kept frame
    // now, with the pixels it was asked for with; the rest of the frame is drawn whole at End.
    void Interrupt();
    // Ends the frame. True when the frame was composed in a kept texture: the caller clears the
    // window and calls Show. (Composed in the target, it is already there.)
    bool End();
    // Copies the kept texture into the game's area of the window, unblended.
    void Show();

    Drawn LastDrawn() const { return _lastDrawn; }
    // The rectangles drawn again in the last frame (the whole game when drawn whole).
    const std::vector<SDL_Rect>& LastRedrawn() const { return _lastRedrawn; }
    // Geometry calls made for the last frame into the kept frame.
    int LastCalls() const { return _lastCalls; }

    // Frames that changed more than half the game in a row before the cache rests, and the
    // frames it then records nothing; two recorded frames after a rest tell whether it takes
    // over again.
    static constexpr int kBusyFramesBeforeRest = 8;
    static constexpr int kRestFrames = 30;
    // How far a corner may move, in pixels, and still count as not moved: far under what any
    // rasteriser's grid resolves.
    static constexpr float kNearPixels = 1.0f / 1024;
    // Resting: frames go straight to the window unrecorded.
    bool Resting() const { return _restLeft > 0; }

private:
    struct Draw {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        bool opaque = false;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the draw's first vertex
        bool clipped = false;
        SDL_Rect clip{};
        SDL_Rect bounds{};  // the pixels the draw can touch, within its clip and the game
    };
    struct Frame {
        std::vector<Draw> draws;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int width = 0, height = 0;
        SDL_Color clear{};
        bool recorded = false;  // a whole frame was recorded
        void Clear();
    };

    // Whether this frame's draw `now` shows what the last frame's `last` did. Corners that moved
    // by no more than kNearPixels (a transform's float rounding, as an eased rotation settling)
    // count as not moved, and `now` takes the last frame's corners, so that the kept frame and
    // the next comparison stay with what is on screen and a slow drift is redrawn once it adds
    // up.
    bool Matches(const Draw& last, const Draw& now);
    // A few rectangles that hold every pixel where this frame may differ from the last. Enough
    // of them for the side buttons sliding in, a dozen sprites in rows at both sides of the
    // screen, to stay apart rather than be joined across the room between them.
    using Areas = std::vector<SDL_Rect>;
    static constexpr size_t kMostAreas = 12;
    void Changed(Areas* changed);
    static void Add(Areas* areas, SDL_Rect r);
    bool EnsureTexture(int width, int height);
    // Draws the recorded draws [first, last) into the kept frame, in each of `areas` (null: the
    // whole of it), from the clear colour up.
    void Replay(size_t first, size_t last, const Areas* areas);
    // The same in one area (null: all of it) while the kept frame is the renderer's target.
    void ReplayIn(size_t first, size_t last, const SDL_Rect* area);
    // Draws the frame just drawn whole once more in a small square, where it lands on the same
    // pixels. A software GL compiles its shaders for every combination of state the first time
    // it draws with it, clipped and cleared by a filled rectangle as only a redraw of what
    // changed draws: 6 to 8 ms in the first frame that redraws a change, which a first frame
    // (drawn whole, slow anyway) takes instead.
    void Warm(const SDL_Rect& whole);

    SDL_Renderer* _renderer;
    bool _enabled = true;
    Frame _last, _now;
    bool _clipped = false;
    SDL_Rect _clip{};
    bool _recording = false;
    bool _handedOver = false;  // this frame is drawn here
    // The last frame changed at most half the game. A window's first frame counts as such: it
    // is composed in the kept frame, so that the first still frame after it redraws only what
    // changed and no frame of play pays for making the kept frame.
    bool _stable = true;
    size_t _drawnUpTo = 0;  // of this handed-over frame, the draws already in the kept frame
    bool _whole = false;    // this frame is drawn whole (the kept frame is not its last)
    SDL_Texture* _kept = nullptr;
    int _keptWidth = 0, _keptHeight = 0;
    bool _keptValid = false;  // the kept frame holds the last frame
    // Set while the kept frame is the renderer's target (KeepInTarget).
    std::function<void(SDL_Color)> _clearTarget;
    std::vector<SDL_Vertex> _replayVertices;
    std::vector<int> _replayIndices;
    int _calls = 0, _lastCalls = 0;
    int _busyFrames = 0;  // compared frames in a row that changed more than half the game
    int _restLeft = 0;    // frames still to go unrecorded
    Drawn _lastDrawn = Drawn::straight;
    Areas _changed, _lastRedrawn, _warm;
};

}  // namespace salon

// The runtime as the application and the tests drive it: create it, load a first scene, feed
// input and run frames, dump state. One runtime exists at a time (the game's facilities are
// process-wide); Destroy ends it and frees every scene, asset and backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

namespace salon {

class RenderDevice;
class GameObject;
class Sprite;

struct RuntimeConfig {
    int width = 1920;
    int height = 1080;
    bool headless = true;
    float fixedFrameTime = 1.0f / 60.0f;  // headless frame time
    uint64_t seed = 1;
    std::string assetRoot;  // folder holding scenes/, sprites/, audio/; empty: <source>/assets
    // Folder holding what the build makes from the assets (fonts/ui.otf, the cut interface
    // font); empty: <build>/assets.
    std::string builtAssetRoot;
    // Sprites come from the art build's atlases (builtAssetRoot/atlases/<tier>/) at the density
    // tier that fits the screen, instead of each SVG being rasterised at load. Off: per-sprite
    // loading, for tests and tools that bring their own art.
    bool spriteAtlases = false;
    // The atlas tier to open (one of SpriteAtlas::Tiers()); 0: the one that fits the screen the
    // first sprite loads on. The web page fetches a single tier and names it here.
    int atlasTier = 0;
    // Texture bytes the atlas pages may take (0: the atlas's own default). Beyond it the pages
    // drawn least recently, and not for a second, are released until a sprite on them is drawn
    // again, and background loading waits for room.
    int64_t spriteAtlasBudget = 0;
    // Bytes of an atlas page copied into its texture a frame in a window (0: the atlas's own
    // default), so that pages arriving in the background hold up no frame.
    int64_t spriteAtlasUploadSlice = 0;
    // Draws hidden behind an opaque sprite that fills a camera's view are left out, and their
    // atlas pages are not loaded for them. Off: every visible sprite is drawn, so that tests can
    // compare the two pictures.
    bool hideCoveredDraws = true;
    // Drawing: null draws nothing (fastest for tests that don't look at pixels).
    RenderDevice* device = nullptr;
};

// What the pointer and keyboard do in the coming frame.
struct InputFrame {
    bool pointerHeld = false;
    bool pointerPressed = false;   // a press happened (even if already released again)
    bool pointerReleased = false;  // a release happened
    Vector2 pointerScreen;         // pixels, lower-left origin
    bool keys[static_cast<int>(Key::Count)] = {};
};

namespace runtime {
bool Create(const RuntimeConfig& config, std::string* error);
void Destroy();
bool Exists();

// Loads a scene at once (between frames); on failure nothing changes and `error` names the file,
// object, component and field at fault.
bool LoadSceneNow(std::string_view name, std::string* error);
// Loads a scene from JSON text (tests); `fileLabel` names it in errors.
bool LoadSceneFromText(std::string_view name, std::string_view json, std::string_view fileLabel,
                       std::string* error);

void SetInput(const InputFrame& input);
// Runs one frame: scene load if requested, Start, presses, updates, physics steps, sequences,
// render, deferred destruction. In a window `realDelta` is the measured frame time; headless runs
// pass the fixed frame time.
void Frame(float realDelta);

// Sets the screen size (a window was resized).
void SetScreenSize(int width, int height);
RenderDevice* Device();
void SetDevice(RenderDevice* device);
// A sprite of assets/sprites/ for the application's own drawing (the host stand-in's pretend
// video), loaded as scenes load theirs and kept until the runtime ends; null with the reason.
const Sprite* LoadSprite(const std::string& name, std::string* error);
// The texture to draw it with on the runtime's device (an atlas page is loaded here if needed).
int32_t SpriteTexture(const Sprite& sprite);

// The game's own work time of each frame so far (not the drawing), in milliseconds, oldest
// first; the first 32768 frames of a run.
const std::vector<float>& FrameWorkTimes();
// The whole time of the same frames: a scene load, the work, drawing, presenting and uploads.
const std::vector<float>& FrameWholeTimes();

// The state dump of the automation contract, as JSON text.
std::string DumpState();

// A failure or an unreadable scene requested during play stops the run: the application checks
// this after every frame and exits with status 2 and this message.
const std::string& FatalError();
bool QuitRequested();
void RequestQuit();

// Calls a public operation of the first loaded component of `type`, as a bound UI button would;
// `arg` is parsed as the operation's parameter needs. False with a reason on failure.
bool Invoke(std::string_view type, std::string_view operation, std::string_view arg,
            std::string* error);

double GameTime();
// Real seconds since the run started; 0 while no runtime exists. It is the clock the application
// gives backends that time things (platform/backends/Clock.h).
double RealTime();
void SetTimeScale(float scale);
// Draws the current state again (without advancing) and writes it as a PNG.
bool Screenshot(const std::string& path, std::string* error);

// The screen point a finger would tap for the sprite button whose C_Button.nameButton is `name`
// (sprite = true) or for the UI button on the object named `name`. False with a reason if there
// is no such button or it is not on screen.
bool ScreenPointForButton(bool sprite, std::string_view name, Vector2* screen, std::string* error);
// Resolvers the UI toolkit adds so that `click` finds screen-space buttons.
using ScreenPointResolver = bool (*)(GameObject& object, Vector2* screen);
void AddScreenPointResolver(ScreenPointResolver resolver);

// Delivers a message from the host to a public operation taking one text, on the object named
// `object`, between frames. An unknown object or operation is logged and ignored.
void DeliverHostMessage(std::string_view object, std::string_view method, std::string_view text);

bool KeyFromName(std::string_view name, Key* key);

// Where frame-level messages go: the boundary's failure reports and the trace writer.
void SetTraceWriter(std::function<void(std::string_view line)> writer);
}  // namespace runtime

}  // namespace salon

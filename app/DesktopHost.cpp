/*
 * Answers the game's host commands on the desktop. Call takes a command and, when automatic
 * answers are on, queues a timed answer, starts the pretend video or a toast, or asks the runtime
 * to quit; Poll later hands over the answers that have come due. Draw paints the video and the
 * toast for as long as ShowingVideo and Toast report them, so the screen and the reported state
 * agree. The text textures are cached for one render device and made again when the device
 * changes.
 */
#include "app/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Assets.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace salon {

namespace {

double Now() {
    return runtime::RealTime();
}

bool IsVideo(std::string_view method) {
    return method == "ADShowVideo" || method == "TestADShowVideo";
}

// Chinese needs the CJK face (it holds Latin too); DejaVu is the fallback without it.
TextStyle FontOf(int pixelSize) {
    TextStyle style;
    style.pixelSize = pixelSize;
    const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    // The error_code overload reports a failed lookup as "not there" instead of throwing, so the
    // fallback font is used.
    std::error_code ec;
    if (std::filesystem::exists(cjk, ec)) {
        style.fontPath = cjk;
        style.faceIndex = 2;  // Simplified Chinese
    } else {
        style.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }
    return style;
}

// A rectangle in screen pixels, top-left origin.
void Quad(RenderDevice& device, TextureId texture, float x, float y, float w, float h, Color c,
          Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1}) {
    // Corners run from the top left to the top right, bottom right and bottom left; the triangles
    // 0-1-2 and 0-2-3 share the diagonal between corners 0 and 2.
    RenderVertex v[4] = {{{x, y}, c, uv0},
                         {{x + w, y}, c, {uv1.x, uv0.y}},
                         {{x + w, y + h}, c, uv1},
                         {{x, y + h}, c, {uv0.x, uv1.y}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(texture, v, 4, idx, 6);
}

}  // namespace

const char* DesktopHost::DefaultChannelJson() {
    return R"({"channelName":"test","platform":"Pc","mail":"care@salon-studio.example",)"
           R"("moreGames":true,"ysclBtn":true,"showMail":true,"showAdIcon":true,"showLogout":true})";
}

DesktopHost::DesktopHost(DesktopHostOptions options) : _options(std::move(options)) {
    _pending.reserve(8);
}

DesktopHost::~DesktopHost() {
    ReleaseTextures();
}

// Runs from the destructor and on a device change, so the runtime may already be gone; Exists is
// asked before Device. The handles are forgotten even when nothing could be destroyed, which makes
// the next drawing create new ones.
void DesktopHost::ReleaseTextures() {
    // Textures belong to the device; give them back only while it is still the runtime's.
    if (_device && runtime::Exists() && runtime::Device() == _device) {
        if (_bannerText != kNoTexture) _device->DestroyTexture(_bannerText);
        if (_toastText != kNoTexture) _device->DestroyTexture(_toastText);
    }
    _bannerText = _toastText = kNoTexture;
    _toastTextOf.clear();
    _device = nullptr;
}

void DesktopHost::Answer(double delay, const char* method, std::string text) {
    // The due time is absolute: a delay of 0.2 asked for at 5.0 falls due at 5.2. Even a delay of
    // 0 waits for the next Poll and is never delivered from inside Call.
    _pending.push_back({Now() + delay, {kReceiver, method, std::move(text)}});
}

bool DesktopHost::Call(std::string_view method, std::string_view argument, std::string* error) {
    for (const std::string& m : _options.missing)
        if (m == method) {
            *error = "host has no method " + m;
            return false;
        }
    // With automatic answers off the command still counts as accepted; it just has no effect here.
    if (!_options.autoAnswer) return true;
    if (method == "onChannelInfo") {
        Answer(_options.channelDelay, "callChannel",
               _options.channelJson.empty() ? DefaultChannelJson() : _options.channelJson);
    } else if (IsVideo(method)) {
        // A second request leaves the running video's times and its queued callMsg untouched.
        if (ShowingVideo()) {
            Answer(0, "callFail", "a pretend video is already showing");
        } else {
            _videoStart = Now();
            _videoUntil = _videoStart + kVideoSeconds;
            Answer(kVideoSeconds, "callMsg", "pretend video watched");
        }
    } else if (method == "ADShowAlert") {
        // A new toast replaces the one showing and restarts its time; toasts do not queue.
        _toast = argument;
        _toastUntil = Now() + kToastSeconds;
    } else if (method == "ADShowQuit") {
        runtime::RequestQuit();
    } else {
        Log("host stand-in: " + std::string(method) + " \"" + std::string(argument) + "\"");
    }
    return true;
}

void DesktopHost::Poll(std::vector<HostMessage>* out) {
    if (_pending.empty()) return;
    // One reading of the clock serves both passes, so exactly the messages moved out are the ones
    // erased. The 1e-9 lets an answer through when adding up frame times lands a hair short of its
    // due time.
    double now = Now();
    // In the order they were asked for; a due answer never waits behind a later one.
    for (Pending& p : _pending)
        if (p.due <= now + 1e-9) out->push_back(std::move(p.message));
    std::erase_if(_pending, [&](const Pending& p) { return p.due <= now + 1e-9; });
}

bool DesktopHost::ShowingVideo() const {
    // The tolerance mirrors the one in Poll, so rounding does not keep the video up on the frame
    // its answer falls due. The initial end of -1 means no video has been asked for.
    return Now() < _videoUntil - 1e-9;
}

const std::string& DesktopHost::Toast() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return Now() < _toastUntil - 1e-9 ? _toast : none;
}

bool DesktopHost::TakePress(Vector2) {
    return ShowingVideo();  // a pretend advert covers the whole game
}

TextureId DesktopHost::Text(RenderDevice& device, const std::string& text, int pixelSize) {
    std::string why;
    TextureId id = device.RenderText(text, FontOf(pixelSize), &why);
    if (id == kNoTexture) Log("host stand-in: cannot draw text: " + why);
    return id;
}

void DesktopHost::Draw() {
    RenderDevice* current = runtime::Exists() ? runtime::Device() : nullptr;
    if (!current) return;
    RenderDevice& device = *current;
    // Here the old device is no longer the runtime's, so ReleaseTextures only drops the handles.
    // The sprite is looked up again too.
    if (_device != &device) {
        ReleaseTextures();
        _device = &device;
        _videoSprite = nullptr;
        _videoSpriteTried = false;
    }
    double now = Now();
    int w = screen::Width(), h = screen::Height();
    // The toast is drawn second so that it stays visible over the video.
    if (ShowingVideo()) DrawVideo(device, w, h, now);
    if (!Toast().empty()) DrawToast(device, w, h, now);
}

void DesktopHost::DrawVideo(RenderDevice& device, int w, int h, double now) {
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float t = static_cast<float>(now - _videoStart);
    Quad(device, kNoTexture, 0, 0, fw, fh, {0.08f, 0.06f, 0.12f, 1});
    // The flag is set before loading, so a missing picture is tried once per device and not on
    // every frame.
    if (!_videoSpriteTried) {
        _videoSpriteTried = true;
        std::string why;
        _videoSprite = runtime::LoadSprite("ui/pretend_video", &why);
    }
    // The picture, letterboxed; without it, slowly moving coloured bands.
    float pw = fw * 0.8f, ph = fh * 0.7f;
    const TextureId video = _videoSprite ? runtime::SpriteTexture(*_videoSprite) : kNoTexture;
    if (video != kNoTexture) {
        Vector2 s = _videoSprite->Size();
        // The smaller ratio fits the picture inside the box without stretching it. On a 1920x1080
        // screen the box is 1536x756; a 1600x900 picture gives min(0.96, 0.84) = 0.84 and is drawn
        // at 1344x756.
        float scale = std::min(pw / s.x, ph / s.y);
        pw = s.x * scale;
        ph = s.y * scale;
    }
    float px = (fw - pw) / 2, py = (fh - ph) / 2;
    if (video != kNoTexture) {
        Quad(device, video, px, py, pw, ph, {1, 1, 1, 1}, _videoSprite->_uvMin,
             _videoSprite->_uvMax);
    } else {
        static const Color bands[6] = {{1.0f, 0.56f, 0.72f, 1}, {0.76f, 0.64f, 1.0f, 1},
                                       {0.55f, 0.85f, 1.0f, 1}, {0.6f, 0.95f, 0.7f, 1},
                                       {1.0f, 0.92f, 0.5f, 1},  {1.0f, 0.7f, 0.45f, 1}};
        float bw = pw / 6;
        for (int i = 0; i < 6; ++i) {
            // The colours step one band to the left every third of a second: at t = 1 the offset
            // is 3, so the first band shows the fourth colour.
            Color c = bands[(i + static_cast<int>(t * 3)) % 6];
            Quad(device, kNoTexture, px + bw * static_cast<float>(i), py, bw, ph, c);
        }
    }
    // Remaining time.
    float progress = std::clamp(t / static_cast<float>(kVideoSeconds), 0.0f, 1.0f);
    Quad(device, kNoTexture, px, py + ph + fh * 0.03f, pw, fh * 0.02f, {0.3f, 0.3f, 0.35f, 1});
    // The bar fills from the left with the time elapsed: half a second into the 2-second video it
    // covers a quarter of the track.
    Quad(device, kNoTexture, px, py + ph + fh * 0.03f, pw * progress, fh * 0.02f,
         {1, 0.85f, 0.3f, 1});
    if (_bannerText == kNoTexture)
        _bannerText = Text(device, "PRETEND VIDEO \u2014 no real advert", std::max(12, h / 18));
    if (_bannerText != kNoTexture) {
        Vector2 s = device.TextureSize(_bannerText);
        Quad(device, kNoTexture, 0, fh * 0.02f, fw, s.y + fh * 0.02f, {0.75f, 0.1f, 0.15f, 0.9f});
        Quad(device, _bannerText, (fw - s.x) / 2, fh * 0.03f, s.x, s.y, {1, 1, 1, 1});
    }
}

void DesktopHost::DrawToast(RenderDevice& device, int w, int h, double now) {
    // The text is rendered again only when the words differ from those the texture was made of;
    // the same toast shown twice reuses it.
    if (_toastText == kNoTexture || _toastTextOf != _toast) {
        if (_toastText != kNoTexture) device.DestroyTexture(_toastText);
        _toastText = Text(device, _toast, std::max(12, h / 24));
        _toastTextOf = _toast;
    }
    if (_toastText == kNoTexture) return;
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Fades out over its last third of a second.
    float alpha = std::clamp(static_cast<float>((_toastUntil - now) / 0.3), 0.0f, 1.0f);
    Vector2 s = device.TextureSize(_toastText);
    float pad = fh * 0.02f;
    // The box starts one pad outside the text, so the text's own top edge sits at 82% of the
    // screen height.
    float bx = (fw - s.x) / 2 - pad, by = fh * 0.82f - pad;
    // With 0.15 s left alpha is 0.15 / 0.3 = 0.5, so the box is drawn at 0.4 and the text at 0.5.
    Quad(device, kNoTexture, bx, by, s.x + 2 * pad, s.y + 2 * pad,
         {0.1f, 0.1f, 0.12f, 0.8f * alpha});
    Quad(device, _toastText, bx + pad, by + pad, s.x, s.y, {1, 1, 1, alpha});
}

}  // namespace salon

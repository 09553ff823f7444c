// The desktop stand-in for the host activity. `manual` answers nothing (QA scripts answer with
// their `host` lines); `auto` answers as a friendly host would:
// - "onChannelInfo": callChannel with the configured channel JSON (or a built-in default), after
//   `channelDelay` seconds (kChannelAnswerDelay unless set);
// - "ADShowVideo" / "TestADShowVideo": a clearly marked pretend video over the whole screen for
//   kVideoSeconds (it takes every press meanwhile), then callMsg; a request while one shows gets
//   callFail at once;
// - "ADShowAlert": its argument as a toast for kToastSeconds;
// - "ADShowQuit": ends the run (runtime::RequestQuit);
// - anything else is logged.
// Commands named in `missing` fail in both modes, as a host lacking that method does. Every delay
// runs on the runtime's real-time clock, so headless runs stay deterministic.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/RenderDevice.h"
#include "platform/backends/host/HostBackend.h"

namespace salon {

class Sprite;

struct DesktopHostOptions {
    bool autoAnswer = false;
    std::vector<std::string> missing;
    std::string channelJson;    // empty: DesktopHost::DefaultChannelJson()
    double channelDelay = 0.2;  // seconds of real time before the channel answer
};

class DesktopHost : public HostBackend {
public:
    static constexpr double kChannelAnswerDelay = 0.2;  // the default of channelDelay
    static constexpr double kVideoSeconds = 2.0;
    static constexpr double kToastSeconds = 2.5;
    static constexpr const char* kReceiver = "ClientIdeObject";
    static const char* DefaultChannelJson();

    explicit DesktopHost(DesktopHostOptions options);
    ~DesktopHost() override;

    bool Call(std::string_view method, std::string_view argument, std::string* error) override;
    void Poll(std::vector<HostMessage>* out) override;
    bool TakePress(Vector2 screen) override;
    void Draw() override;

    bool ShowingVideo() const;
    // The toast shown now, or empty.
    const std::string& Toast() const;

private:
    struct Pending {
        double due;
        HostMessage message;
    };
    void Answer(double delay, const char* method, std::string text);
    void DrawVideo(RenderDevice& device, int w, int h, double now);
    void DrawToast(RenderDevice& device, int w, int h, double now);
    TextureId Text(RenderDevice& device, const std::string& text, int pixelSize);
    void ReleaseTextures();

    DesktopHostOptions _options;
    std::vector<Pending> _pending;
    double _videoStart = 0, _videoUntil = -1;
    std::string _toast;
    double _toastUntil = -1;

    // Drawing resources, made on first use on the device that draws them.
    RenderDevice* _device = nullptr;
    const Sprite* _videoSprite = nullptr;
    bool _videoSpriteTried = false;
    TextureId _bannerText = kNoTexture;
    TextureId _toastText = kNoTexture;
    std::string _toastTextOf;
};

}  // namespace salon

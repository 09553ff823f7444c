/*
 * Picks the audio, camera, host, language and preference backends from the options and installs
 * them in the platform modules; Services itself remembers only whether that was done. Start stops
 * an earlier run, sets up the host, then goes on to the parts that report no failure, and marks
 * itself started at the end. Stop takes the services down again and is also run by the destructor.
 */
#include "app/Services.h"

#include "app/Devices.h"

#include <memory>

#include "app/DesktopHost.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/audio/AudioBackend.h"
#include "platform/backends/audio/SdlMixerAudioBackend.h"
#include "platform/backends/audio/SilentAudioBackend.h"
#include "platform/backends/camera/CameraBackend.h"
#include "platform/backends/camera/TestPatternCamera.h"
#include "platform/backends/device/DeviceSettings.h"
#if defined(__ANDROID__)
#include "platform/backends/jni/JniHost.h"
#endif

namespace salon::app {

namespace {

// Never gives null: when the mixer cannot be opened, the reason is logged and a silent backend
// takes its place, so a lack of sound does not make Start fail.
std::unique_ptr<AudioBackend> ChooseAudio(bool headless) {
    // Headless runs open no sound device at all.
    if (headless) return std::make_unique<SilentAudioBackend>(&runtime::RealTime);
    std::string why;
    if (auto mixer = SdlMixerAudioBackend::Open(&why)) {
        if (mixer->UsesDummyDriver()) Log("audio: no sound device; sounds are timed but silent");
        return mixer;
    }
    Log("audio: " + why + "; sounds are silent");
    return std::make_unique<SilentAudioBackend>(&runtime::RealTime);
}

std::unique_ptr<CameraBackend> ChooseCamera(const std::string& camera) {
    if (camera == "test-pattern") return std::make_unique<TestPatternCamera>(&runtime::RealTime);
    if (camera == "device") return CreateDeviceCamera();
    // Any other text, "none" included, means no camera backend.
    return nullptr;
}

CameraPermission PermissionOf(const std::string& s) {
    if (s == "denied") return CameraPermission::Denied;
    if (s == "ask-grant") return CameraPermission::AskGrant;
    if (s == "ask-deny") return CameraPermission::AskDeny;
    return CameraPermission::Granted;
}

}  // namespace

bool Services::Start(const Options& options, std::string* error) {
    Stop();
    // Host first: the options that can fail are its.
    DesktopHostOptions host;
    // A given host option decides alone, and only "auto" turns answering on. Without one, window
    // runs answer and headless runs leave it to the script.
    host.autoAnswer = options.host.empty() ? !options.headless : options.host == "auto";
    host.missing = options.hostMissing;
    if (!options.channelJson.empty()) {
        if (!files::ReadAll(options.channelJson, &host.channelJson)) {
            *error = "option --channel-json: cannot read " + options.channelJson;
            return false;
        }
        if (host.channelJson.empty()) {
            *error = "option --channel-json: " + options.channelJson + " is empty";
            return false;
        }
    }
    std::string why;
    // Done before a host backend is installed, so a log that cannot be set up fails Start with no
    // new backend in place.
    if (!host::SetCallLog(options.hostLogFile, &why)) {
        *error = "option --host-log: " + why;
        return false;
    }
#if defined(__ANDROID__)
    // On a phone the host is the activity's (GameBridge.install, before the game starts).
    std::unique_ptr<JniHost> activityHost = jni::HostFromActivity(&why);
    // Nothing in DesktopHostOptions reaches this host, though a bad channel file has already
    // failed Start above.
    if (!activityHost) {
        *error = "the Android host: " + why;
        return false;
    }
    host::SetBackend(std::move(activityHost));
#else
    // The stand-in answers nothing in manual mode (the script's host lines do).
    if (host.autoAnswer)
        host::SetBackend(CreateAnsweringHost(std::move(host)));
    else
        host::SetBackend(std::make_unique<DesktopHost>(std::move(host)));
#endif

    audio::SetBackend(ChooseAudio(options.headless));

    // Without a camera option, headless runs get "none" and window runs get "device".
    camera::SetPermission(PermissionOf(options.cameraPermission));
    camera::SetBackend(ChooseCamera(options.camera.empty() ? (options.headless ? "none" : "device")
                                                           : options.camera));

    // Other values clear the override rather than leave an earlier one standing.
    if (options.language == "en")
        device::SetLanguageOverride(SystemLanguage::English);
    else if (options.language == "zh")
        device::SetLanguageOverride(SystemLanguage::ChineseSimplified);
    else
        device::SetLanguageOverride(std::nullopt);
    device::SetDeveloperOverlays(options.devOverlays);

    // Headless runs (tests, QA) never touch the user's stored preferences.
    if (options.headless)
        device::UseMemoryPreferences();
    else
        UseDevicePreferences();

    // Set only here, so after a Start that failed Stop returns at once.
    _started = true;
    return true;
}

// The flag makes a repeated call do nothing, such as the destructor's after an explicit Stop.
void Services::Stop() {
    if (!_started) return;
    _started = false;
    host::Shutdown();
    camera::Shutdown();
    audio::SetBackend(nullptr);
    device::SetLanguageOverride(std::nullopt);
    device::SetDeveloperOverlays(false);
    device::UseMemoryPreferences();
}

}  // namespace salon::app

/*
 * Supplies the browser's camera, answering host and preference storage behind the functions that
 * the device services call, which keeps web classes out of that code.
 */
#include "app/Devices.h"

#include "app/DesktopHost.h"
#include "platform/backends/camera/CameraBackend.h"
#include "platform/backends/device/DeviceSettings.h"
#include "platform/backends/web/BrowserPreferenceStorage.h"
#include "platform/backends/web/WebCamera.h"
#include "platform/backends/web/WebHost.h"

namespace salon::app {

std::unique_ptr<CameraBackend> CreateDeviceCamera() {
    return std::make_unique<WebCamera>();
}

// Only the missing list is passed on; the other options have no effect on this host.
std::unique_ptr<HostBackend> CreateAnsweringHost(DesktopHostOptions options) {
    return std::make_unique<WebHost>(std::move(options.missing));
}

void UseDevicePreferences() {
    device::UsePreferenceStorage(std::make_unique<BrowserPreferenceStorage>());
}

}  // namespace salon::app

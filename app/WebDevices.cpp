#include "app/Devices.h"

#include "platform/backends/camera/CameraBackend.h"
#include "platform/backends/device/DeviceSettings.h"
#include "platform/backends/host/DesktopHost.h"
#include "platform/backends/web/WebHost.h"

namespace salon::app {

std::unique_ptr<CameraBackend> CreateDeviceCamera() {
    return nullptr;
}

std::unique_ptr<HostBackend> CreateAnsweringHost(DesktopHostOptions options) {
    return std::make_unique<WebHost>(std::move(options.missing));
}

void UseDevicePreferences() {
    device::UseMemoryPreferences();
}

}  // namespace salon::app

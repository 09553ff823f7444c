/*
 * Supplies the desktop's V4L2 camera and self-answering host, and keeps preferences in the file at
 * the default path, or only in memory when that path comes back empty.
 */
#include "app/Devices.h"

#include "app/DesktopHost.h"
#include "platform/backends/camera/V4l2Camera.h"
#include "platform/backends/device/DeviceSettings.h"

namespace salon::app {

std::unique_ptr<CameraBackend> CreateDeviceCamera() {
    return std::make_unique<V4l2Camera>();
}

std::unique_ptr<HostBackend> CreateAnsweringHost(DesktopHostOptions options) {
    return std::make_unique<DesktopHost>(std::move(options));
}

void UseDevicePreferences() {
    std::string path = device::DefaultPreferencePath();
    if (path.empty())
        device::UseMemoryPreferences();
    else
        device::UsePreferenceFile(path);
}

}  // namespace salon::app

// The device services that differ between the desktop and the browser. Each build links one
// implementation: DesktopDevices.cpp beside the desktop executable, WebDevices.cpp beside the
// web game. Services.cpp makes every other choice the same way on both.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace salon {
class CameraBackend;
class HostBackend;
struct DesktopHostOptions;
}  // namespace salon

namespace salon::app {

// The camera of `--camera device`: V4L2 on the desktop, the browser's camera on the web.
std::unique_ptr<CameraBackend> CreateDeviceCamera();
// The host that answers by itself (`--host auto`): the desktop stand-in, or the page's script.
std::unique_ptr<HostBackend> CreateAnsweringHost(DesktopHostOptions options);
// Keeps the preferences of a run with a window where the device keeps them: a file in the
// user's configuration folder, or the browser's storage for the page.
void UseDevicePreferences();

}  // namespace salon::app

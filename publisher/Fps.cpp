/*
 * Keeps a running average of the frame time in Update and draws it in Gui.
 */
#include "publisher/Fps.h"

#include <cstdio>

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace salon {

SALON_REFLECT(Fps) {
    SALON_FIELD(deltaTime);
}

void Fps::Update() {
    // Each frame closes a tenth of the gap: at 0.016 s, one frame of 0.036 s moves the value to
    // 0.018 s.
    deltaTime += (time::DeltaTime() - deltaTime) * 0.1f;
}

void Fps::Gui() {
    if (!device::DeveloperOverlays()) return;
    int w = screen::Width(), h = screen::Height();
    char text[64];  // formatted in place: no allocation per frame
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, fps);
    gui::Label(0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100), text, h * 2 / 50,
               Color{0, 0, 0.5f, 1});
}

}  // namespace salon

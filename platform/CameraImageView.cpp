/*
 * Copies the name and playing state of the camera image created last into the component's own
 * fields, or clears them when there is none.
 */
#include "platform/CameraImageView.h"

#include "platform/backends/camera/CameraBackend.h"

namespace salon {

SALON_REFLECT(CameraImageView) {
    SALON_FIELD(device);
    SALON_FIELD(isPlaying);
}

void CameraImageView::Refresh() {
    CameraImage* image = camera::LastCreated();
    if (!image) {
        device.clear();
        isPlaying = false;
        return;
    }
    if (device != image->DeviceName()) device = image->DeviceName();  // copies only on a change
    isPlaying = image->IsPlaying();
}

}  // namespace salon

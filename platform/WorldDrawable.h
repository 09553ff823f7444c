// Something drawn among the sprites of the world cameras at a sorting order: trails and particle
// emitters. Internal to platform/.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace salon {

class RenderDevice;

// How one camera maps world units to device pixels (top-left origin).
struct CameraProjection {
    Vector2 center;
    float unitsPerPixel = 0.01f;
    float vx = 0, vy = 0, vw = 0, vh = 0;  // viewport in pixels, lower-left origin
    int screenH = 0;
    Vector2 min, max;  // the world rectangle in view

    Vector2 ToScreen(Vector3 world) const {
        float sx = vx + vw * 0.5f + (world.x - center.x) / unitsPerPixel;
        float sy = vy + vh * 0.5f + (world.y - center.y) / unitsPerPixel;
        return {sx, static_cast<float>(screenH) - sy};
    }
};

class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    virtual int32_t DrawSortingOrder() const = 0;
    // Whether to draw this frame (active, enabled, anything to show).
    virtual bool DrawVisible() const = 0;
    virtual void Draw(RenderDevice& device, const CameraProjection& camera) = 0;
    uint32_t drawIndex = 0;  // creation order, for a stable order among equals
};

}  // namespace salon

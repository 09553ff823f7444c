// An orthographic camera. Several cameras draw one after another in ascending depth; each draws
// every visible sprite inside its view. The camera tagged "MainCamera" is the main camera, used
// for the pointer's world position.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

enum class CameraClear : int32_t { SolidColor = 0, Nothing = 1 };
SALON_ENUM(CameraClear, SolidColor, Nothing)

class Camera : public Component {
    SALON_COMPONENT(Camera, Component)
public:
    float orthographicSize = 5;  // half the view height in world units
    float depth = 0;             // draw order among cameras (lower first)
    float nearClipPlane = 0.3f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.2f, 0.2f, 0.25f, 1};
    // Viewport as fractions of the screen: x, y (from the lower-left), width, height.
    Vector2 viewportPosition{0, 0};
    Vector2 viewportSize{1, 1};

    static Camera* Main();

    // Screen pixels (lower-left origin) to world units; z of the result is 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // World units per screen pixel.
    float UnitsPerPixel() const;
    // The world rectangle this camera shows (min and max corners).
    void ViewBounds(Vector2* min, Vector2* max) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace salon

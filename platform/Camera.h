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
    // With a positive value, the world width the camera shows, whatever the screen's shape: its
    // viewport narrows to that width at the scale orthographicSize gives, placed inside the
    // viewport rectangle by viewportAlign (0 against its left side, 1 against its right). Where
    // the rectangle is too narrow for the width, the scale shrinks instead and the viewport's
    // height with it, centred: the same strip of the world, drawn smaller. Two such cameras, one
    // against each screen side, keep a strip of the world at each edge.
    float viewWidth = 0;
    float viewportAlign = 0.5f;

    // Where the camera draws, in screen pixels (x, y from the lower-left), and its scale.
    struct ScreenRect {
        float x = 0, y = 0, w = 0, h = 0;
        float unitsPerPixel = 1;
        bool Contains(Vector2 screen) const {
            return screen.x >= x && screen.y >= y && screen.x <= x + w && screen.y <= y + h;
        }
    };
    ScreenRect PixelRect() const;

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

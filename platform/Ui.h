// The UI toolkit. Two ways to place UI elements:
// - screen space: objects under a UiCanvas; each element's UiRect places it in canvas units of a
//   1920x1080 reference screen, scaled with the screen height;
// - world space: an object with a SpriteRenderer and a BoxCollider2D; it is pressed through the
//   camera that draws it, like a sprite button.
// A press taken by a screen-space element is not also a press on world colliders behind it.
#pragma once

#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class UiCanvas : public Component {
    SALON_COMPONENT(UiCanvas, Component)
public:
    int32_t sortingOrder = 0;  // canvases draw in ascending order, all after the world cameras
};

// Placement of a screen-space element inside its canvas (or parent UiRect).
class UiRect : public Component {
    SALON_COMPONENT(UiRect, Component)
public:
    Vector2 anchor{0.5f, 0.5f};  // point of the parent rect (0..1 from the lower-left)
    Vector2 position;            // offset from the anchor, reference pixels
    Vector2 size{100, 100};      // reference pixels
    Vector2 pivot{0.5f, 0.5f};
    // The element's rectangle in screen pixels (lower-left origin): x, y, width, height.
    void ScreenRect(float* x, float* y, float* w, float* h) const;
};

// A picture: a sprite, or a texture such as the camera image.
class UiImage : public Component {
    SALON_COMPONENT(UiImage, Component)
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool preserveAspect = false;
    // Shows a live texture (the camera image) instead of the sprite; 0 clears it.
    void SetMainTexture(int32_t texture);
    int32_t MainTexture() const;
};

enum class TextAnchor : int32_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
SALON_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight)

// UTF-8 text (Chinese included) with line breaks, in a screen-space rect.
class UiText : public Component {
    SALON_COMPONENT(UiText, Component)
public:
    std::string text;
    int32_t fontSize = 48;  // reference pixels
    Color color{0.15f, 0.15f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    void SetText(std::string_view t);
};

// World-space text, drawn among sprites at a sorting order.
class TextMesh : public Component {
    SALON_COMPONENT(TextMesh, Component)
public:
    std::string text;
    float characterSize = 0.5f;  // world units per line
    Color color{0.15f, 0.15f, 0.2f, 1};
    int32_t sortingOrder = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    void SetText(std::string_view t);
};

// A button bound in the scene to a public operation of a component with no argument, an integer
// or an enumerator given by name: fields `target` (object path), `component` (type name),
// `operation`, `argument` (text, parsed as the operation needs), `interactable`. The binding is
// resolved when the scene loads. The operation runs when a press that began on the button is
// released over it; while held the button shows its pressed look (darker, slightly smaller).
class UiButton : public Component {
    SALON_COMPONENT(UiButton, Component)
public:
    bool interactable = true;
    // Runs the bound operation now, as a click would.
    void Click();
};

// Immediate-mode buttons and labels, for components' Gui() pass. Rectangles are screen pixels
// with the origin at the upper-left corner (x, y, width, height).
namespace gui {
bool Button(float x, float y, float w, float h, std::string_view label);
void Label(float x, float y, float w, float h, std::string_view text, int fontSize, Color color);
}  // namespace gui

}  // namespace salon

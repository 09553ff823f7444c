// The UI toolkit. Two ways to place UI elements:
// - screen space: objects under a UiCanvas; each element's UiRect places it in canvas units of a
//   1920x1080 reference screen, scaled with the screen height;
// - world space: an object with a SpriteRenderer and a BoxCollider2D; it is pressed through the
//   camera that draws it, like a sprite button.
// A press taken by a screen-space element is not also a press on world colliders behind it.
//
// Classes: UiCanvas, UiRect, UiImage, UiText, TextMesh, UiButton, TextAnchor, and the
// immediate-mode gui::Button / gui::Label; each has its own header, included here.
#pragma once

#include "platform/Gui.h"
#include "platform/TextAnchor.h"
#include "platform/TextMesh.h"
#include "platform/UiButton.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRect.h"
#include "platform/UiText.h"

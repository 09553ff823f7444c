// The UI toolkit's overlay in the runtime: draws the canvases (in sorting order) and the
// immediate-mode pass over the world cameras, takes presses that land on screen-space elements
// before the world sees them, and follows a pressed button (world or screen space) until the
// pointer is released. One layer exists per runtime; it is made the first time a UI component
// awakes (or when EnsureUiLayer is called) and is dropped when the next runtime is created.
// Internal to platform/.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/UiRect.h"
#include "platform/UiTextBlock.h"
#include "platform/runtime/World.h"

namespace salon {

class UiButton;
class UiCanvas;
class UiImage;

class UiLayer : public OverlayLayer {
public:
    // The runtime's layer, made (and registered with the runtime) on first use.
    static UiLayer& Ensure();
    // The layer, or null when none has been made in this runtime.
    static UiLayer* Current();
    // Forgets the layer of a finished runtime (nothing of it is touched: its world is gone).
    static void Reset();

    bool TakePress(Vector2 screen) override;
    void Frame() override;
    void Draw() override;

    void AddCanvas(UiCanvas* canvas);
    void RemoveCanvas(UiCanvas* canvas);

    // A world-space button got the press (through the frontmost collider).
    void BeginWorldPress(UiButton& button);
    // The button went away or was hidden: drop its press and put its look back.
    void Forget(UiButton& button);
    UiButton* PressedButton() const { return _press.button; }
    bool PressedLookShown() const { return _press.look; }

    // The topmost screen-space press target under a screen point (lower-left origin): the
    // object of the image or button hit, or null. `button` gets the nearest UiButton above it.
    GameObject* HitTest(Vector2 screen, UiButton** button);

    // ---- the immediate-mode pass (gui::Button / gui::Label)
    bool GuiButton(float x, float y, float w, float h, std::string_view label);
    void GuiLabel(float x, float y, float w, float h, std::string_view text, int fontSize,
                  Color color, TextAnchor alignment);

private:
    UiLayer();
    ~UiLayer() override;

    struct Press {
        UiButton* button = nullptr;
        bool world = false;
        Camera* camera = nullptr;  // world space: the camera it was pressed through
        bool look = false;         // the pressed look is applied
        // World-space look: what to put back.
        SpriteRenderer* renderer = nullptr;
        Color savedColor;
        Vector3 savedScale;
    };
    struct Placed {
        float scale = 1;  // the pressed look's size factor for this subtree
        Vector2 center;   // ... about this point
    };
    struct GuiText {
        std::string text;
        int size = 0;
        bool used = false;
        UiTextBlock block;
    };

    void EndPress(bool click);
    bool PressOver();
    void SetLook(bool on);
    void DrawNode(GameObject& o, const UiBox& parent, bool isCanvas, Placed placed);
    void HitNode(GameObject& o, const UiBox& parent, bool isCanvas, Vector2 p, GameObject** best);
    void SortedCanvases();
    void RunGuiPass(bool interactive, bool drawing);
    const UiTextBlock* GuiTextBlock(std::string_view text, int size);
    Vector2 GuiPointer() const;  // the pointer in upper-left-origin pixels

    World& _world;
    std::vector<UiCanvas*> _canvases;
    std::vector<UiCanvas*> _sorted;
    Press _press;

    // Immediate mode.
    bool _guiInPass = false, _guiDrawing = false, _guiInteractive = false;
    int _guiControl = 0;              // call index of the next control in the pass
    int _guiActive = -1;              // the control holding the press, by call index
    bool _guiPressAllowed = true;     // the press of this frame was not taken by a canvas
    uint64_t _guiFrame = UINT64_MAX;  // frame of the last interactive pass
    std::vector<UiBox> _guiRects, _guiLastRects;  // buttons of this / the last pass (upper-left)
    std::vector<GuiText*> _guiTexts;
};

// Makes the UI layer of the running runtime if it does not exist yet (components with only a Gui
// hook need it when no UI component is loaded).
void EnsureUiLayer();

}  // namespace salon

// Shows a tool's picture under the finger: while this object is on and the finger is held in the
// work area, the picture object is shown at the finger; otherwise it is hidden. On a stroke tool's
// own object it follows that tool's life; with `_instrument` set it shows only while the tool
// controller has tool `_tool` selected (for tools without an object of their own). With `_thumb`
// set the picture takes the colour tool's particle colour. References are set in the scene.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace salon {

class GameObject;
class InstrumentController;
class SpriteRenderer;
class Thumb;

class ToolCursor : public Component {
    SALON_COMPONENT(ToolCursor, Component)

protected:
    bool Resolve(std::string* error) override;
    void OnEnable() override;
    void Update() override;

private:
    GameObject* _picture = nullptr;
    InstrumentController* _instrument = nullptr;  // optional
    int32_t _tool = -1;                           // with _instrument: the tool id shown for
    Thumb* _thumb = nullptr;                      // optional: tint from the colour tool
};

}  // namespace salon

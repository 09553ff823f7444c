// Keeps each page's row of shelf icons clear of the page arrows on screens narrower than the shelf
// was laid out for: the icons of a page draw together towards that page's middle (their pictures
// and press areas keep their size) until the row fits between the strips kept free for the arrows
// at both sides of `_camera`'s view. On a very wide screen a row draws together just enough that
// none of its icons peeks in at the edge while a neighbour page is shown. On a 16:9 screen nothing
// moves. Laid out when the object starts and again whenever the screen changes size.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace salon {

class Camera;
class Transform;

class ShelfFit : public Component {
    SALON_COMPONENT(ShelfFit, Component)
public:
    Camera* _camera = nullptr;       // the camera that draws the shelf
    std::vector<Transform*> _items;  // the shelf's icons, siblings under one row object
    float _pageWidth = 17.8f;        // distance between two pages, in the row's local units
    float _itemHalfWidth = 0.75f;    // half the width of an icon's press area
    float _sideRoom = 1.7f;          // kept free at each side of the view, for the arrows
    float _minimumSqueeze = 0.6f;    // the icons never draw closer than this share of their gap

protected:
    void Start() override;
    void Update() override;

private:
    void Fit();
    std::vector<float> _layoutX;  // each icon's local x as laid out in the scene
    int32_t _fittedWidth = 0, _fittedHeight = 0;
};

}  // namespace salon

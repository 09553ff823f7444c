#include "game/flow/ShelfFit.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Transform.h"

namespace salon {

namespace {
// How far an icon of the neighbour page stays outside the view.
constexpr float kPeekMargin = 0.1f;
}  // namespace

SALON_REFLECT(ShelfFit) {
    SALON_FIELD(_camera).Required();
    SALON_FIELD(_items).Required().MinLength(1, "the shelf's icons");
    SALON_FIELD(_pageWidth).Above(0.0f);
    SALON_FIELD(_itemHalfWidth).AtLeast(0.0f);
    SALON_FIELD(_sideRoom);
    SALON_FIELD(_minimumSqueeze).Above(0.0f).AtMost(1.0f);  // a share of the full spacing
    SALON_FIELD(_layoutX);
    SALON_FIELD(_fittedWidth);
    SALON_FIELD(_fittedHeight);
}

void ShelfFit::Start() {
    _layoutX.clear();
    _layoutX.reserve(_items.size());
    for (Transform* t : _items) _layoutX.push_back(t->LocalPosition().x);
    Fit();
}

void ShelfFit::Update() {
    if (screen::Width() != _fittedWidth || screen::Height() != _fittedHeight) Fit();
}

void ShelfFit::Fit() {
    _fittedWidth = screen::Width();
    _fittedHeight = screen::Height();
    Vector2 lo, hi;
    _camera->ViewBounds(&lo, &hi);
    // The room an icon's centre may use on either side of its page's middle: clear of the arrows
    // on a narrow screen, and on a very wide one clear of the view when its neighbour page is
    // the one shown, so that no half icon peeks in at the edge.
    const float halfView = (hi.x - lo.x) * 0.5f;
    const float room =
        std::min(halfView - _sideRoom, _pageWidth - halfView - kPeekMargin) - _itemHalfWidth;
    auto pageOf = [&](float x) { return std::lround(x / _pageWidth); };
    for (size_t i = 0; i < _items.size(); ++i) {
        const long page = pageOf(_layoutX[i]);
        const float middle = static_cast<float>(page) * _pageWidth;
        float widest = 0;  // the page's outermost icon, from its middle
        for (float x : _layoutX)
            if (pageOf(x) == page) widest = std::max(widest, std::abs(x - middle));
        float squeeze = widest > room && widest > 0 ? std::max(room, 0.0f) / widest : 1;
        squeeze = std::max(squeeze, _minimumSqueeze);
        Vector3 p = _items[i]->LocalPosition();
        p.x = middle + (_layoutX[i] - middle) * squeeze;
        _items[i]->SetLocalPosition(p);
    }
}

}  // namespace salon

// Draws hidden behind an opaque sprite are not made. Going back from the front of a camera's
// drawing order, the first sprite that is opaque (every pixel of its picture at full alpha, drawn
// from its atlas page itself, tinted with full alpha) and whose picture, or one of its mirror
// images, sets every pixel of the camera's clip rectangle (by the device's rule for edges,
// RenderDevice::QuadCovers) paints over all the draws before it could touch: the camera starts
// drawing there. The draws before it never ask for their atlas pages,
// so pages that only they use are neither loaded nor kept (the budget releases them). A covered
// camera also hides an earlier camera that paints nothing outside its clip rectangle.
//
// Only drawing changes: picking, physics and the state dump see every sprite as before, and the
// overlays are drawn after the cameras, never hidden.
#include <algorithm>
#include <cmath>

#include "platform/backends/RenderDevice.h"
#include "platform/runtime/World.h"

namespace salon {

namespace {

struct PixelBox {
    int x0, y0, x1, y1;  // [x0, x1) x [y0, y1), top-left origin
    bool Holds(const PixelBox& o) const {
        return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1;
    }
};

}  // namespace

bool World::DrawsOpaque(const SpriteRenderer& r) const {
    return r.sprite->_opaque && r.color.a >= 1 && _atlas && _atlas->DrawsWhole(*r.sprite);
}

bool World::CoversCamera(const DrawItem& item, const CameraDraw& cam) {
    if (!item.renderer) return false;
    const SpriteRenderer& r = *item.renderer;
    const Sprite& s = *r.sprite;
    if (!s._opaque || r.color.a < 1 || !_atlas) return false;
    // Copies of a mirrored backdrop meet at seams that may leave a pixel out: each copy covers
    // on its own or not at all.
    const int copies = r.mirrorPastEdges ? 3 : 1;
    for (int k = 0; k < copies; ++k) {
        Vector3 c[4];
        SpriteCorners(r, k, c);
        const Vector2 q[4] = {cam.view.ToScreen(c[0]), cam.view.ToScreen(c[1]),
                              cam.view.ToScreen(c[2]), cam.view.ToScreen(c[3])};
        // What any rasteriser needs (every pixel centre inside), before the page is touched.
        if (!QuadHoldsRect(q, cam.clipX + 0.5, cam.clipY + 0.5, cam.clipX + cam.clipW - 0.5,
                           cam.clipY + cam.clipH - 0.5))
            continue;
        // Its page is loaded now if it must be, as its draw would.
        const TextureId texture = SpriteTexture(s);
        return texture != kNoTexture && DrawsOpaque(r) &&
               device->QuadCovers(texture, q, cam.clipX, cam.clipY, cam.clipW, cam.clipH);
    }
    return false;
}

void World::HideCoveredDraws(CameraDraw* cams, size_t n) {
    // From the last camera back, so that a camera painted over by a later one is passed over
    // before anything of it is looked at.
    for (size_t ci = n; ci-- > 0;) {
        CameraDraw& cd = cams[ci];
        cd.firstItem = 0;
        cd.covered = cd.hidden = false;
        if (!_config.hideCoveredDraws) continue;
        // A camera under a pixel wide or high draws nothing and hides nothing.
        if (cd.clipW <= 0 || cd.clipH <= 0) continue;
        // What it paints: its clip rectangle, and its viewport's background (drawn unclipped),
        // rounded out to whole pixels.
        const CameraProjection& v = cd.view;
        const float top = static_cast<float>(screenHeight) - v.vy - v.vh;
        const PixelBox paints{
            std::min(cd.clipX, static_cast<int>(std::floor(v.vx))),
            std::min(cd.clipY, static_cast<int>(std::floor(top))),
            std::max(cd.clipX + cd.clipW, static_cast<int>(std::ceil(v.vx + v.vw))),
            std::max(cd.clipY + cd.clipH, static_cast<int>(std::ceil(top + v.vh)))};
        for (size_t later = ci + 1; later < n && !cd.hidden; ++later) {
            const CameraDraw& l = cams[later];
            cd.hidden =
                l.covered &&
                PixelBox{l.clipX, l.clipY, l.clipX + l.clipW, l.clipY + l.clipH}.Holds(paints);
        }
        if (cd.hidden) continue;
        for (size_t i = _drawItems.size(); i-- > 0;) {
            if (!CoversCamera(_drawItems[i], cd)) continue;
            cd.firstItem = i;
            cd.covered = true;
            break;
        }
    }
}

}  // namespace salon

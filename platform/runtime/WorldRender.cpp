// Drawing: camera by camera in ascending depth, every visible sprite and trail in sorting order
// (stable for equal orders), then the screen-space overlays.
#include <algorithm>

#include "platform/backends/RenderDevice.h"
#include "platform/runtime/World.h"

namespace salon {

namespace {

// Triangle fans of up to Sprite::kMaxOutline corners, all from the first: (0 1 2) (0 2 3) ...;
// the first six are the rectangle's two triangles.
struct FanIndices {
    int value[3 * (Sprite::kMaxOutline - 2)];
    constexpr FanIndices() : value() {
        for (int i = 0; i < Sprite::kMaxOutline - 2; ++i) {
            value[3 * i] = 0;
            value[3 * i + 1] = i + 1;
            value[3 * i + 2] = i + 2;
        }
    }
};
constexpr FanIndices kFan;

// One copy of a sprite as a fan of vertices, written to `out` (room for Sprite::kMaxOutline);
// returns how many. `corners` are its rectangle on screen: the top-left, top-right, bottom-right
// and bottom-left of the picture, which `flip` mirrors from left to right. With `outlined` the
// fan is the sprite's outline, each corner placed and textured as the rectangle maps its point.
int SpriteVertices(const Sprite& s, const Vector2 corners[4], bool flip, bool outlined, Color color,
                   RenderVertex* out) {
    if (!outlined) {
        const float u0 = flip ? 1.0f : 0.0f, u1 = 1.0f - u0;
        out[0] = {corners[0], color, s.Uv(u0, 0)};
        out[1] = {corners[1], color, s.Uv(u1, 0)};
        out[2] = {corners[2], color, s.Uv(u1, 1)};
        out[3] = {corners[3], color, s.Uv(u0, 1)};
        return 4;
    }
    const Vector2 across = corners[1] - corners[0], down = corners[3] - corners[0];
    for (int i = 0; i < s._outlineCount; ++i) {
        const Vector2 p = s._outline[i];
        const float x = flip ? 1.0f - p.x : p.x;
        out[i] = {corners[0] + across * x + down * p.y, color, s.Uv(p.x, p.y)};
    }
    return s._outlineCount;
}

}  // namespace

// Vector art is rasterised once at the size a camera draws it (the start is the main view's
// size); a sprite drawn clearly larger somewhere gets a sharper raster, once, from the device's
// cache. Nothing happens in the frames after.
void World::EnsureRaster(Sprite& s, const Vector2 corners[4]) {
    float w = Vector2::Distance(corners[0], corners[1]);
    float h = Vector2::Distance(corners[1], corners[2]);
    if (w <= s._texturePixels.x * 1.25f && h <= s._texturePixels.y * 1.25f) return;
    constexpr float kMax = 4096;
    float grow =
        std::max(w / std::max(1.0f, s._texturePixels.x), h / std::max(1.0f, s._texturePixels.y));
    int pw = static_cast<int>(std::min(kMax, s._texturePixels.x * grow * 1.2f));
    int ph = static_cast<int>(std::min(kMax, s._texturePixels.y * grow * 1.2f));
    std::string why;
    TextureId t = device->LoadImage(s._path, pw, ph, &why);
    if (t == kNoTexture) {
        s._isVector = false;  // keep the raster it has
        return;
    }
    s._texture = t;
    s._texturePixels = device->TextureSize(t);
    if (s._texturePixels.x < pw * 0.9f && s._texturePixels.y < ph * 0.9f)
        s._isVector = false;  // at the cap
}

// Blended drawing shows the same picture from the sprite's outline as from its rectangle: the
// texels outside the outline are transparent, and filtering reaches none that is not. Not from a
// page's preview, whose blurred texels reach further, nor on a device that samples a polygon
// otherwise than a rectangle.
bool World::DrawsOutline(const Sprite& s) const {
    return s._outlineCount > 0 && device->PolygonsSampleAsRectangles() && _atlas &&
           _atlas->DrawsWhole(s);
}

// The corners of a sprite's picture (copy 0) or of its mirror image left (1) or right (2) of it,
// in world space, from the top left round to the bottom left.
void World::SpriteCorners(const SpriteRenderer& r, int copy, Vector3* c) {
    const Sprite& s = *r.sprite;
    const Affine& m = r.Node().WorldMatrix();
    const float w = s._size.x, h = s._size.y;
    const float x0 = -s._pivot.x * w + (copy == 0 ? 0.0f : (copy == 1 ? -w : w));
    const float y0 = -s._pivot.y * h;
    c[0] = m.Point({x0, y0 + h, 0});
    c[1] = m.Point({x0 + w, y0 + h, 0});
    c[2] = m.Point({x0 + w, y0, 0});
    c[3] = m.Point({x0, y0, 0});
}

void World::Render() {
    if (!device) return;
    Camera* sorted[kMostCameras];
    size_t n = 0;
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled() && n < kMostCameras) sorted[n++] = c;
    SortCamerasByDepth(sorted, n, /*descending=*/false);

    // What is visible, in drawing order: the same for every camera, so listed once a frame.
    _drawItems.clear();
    for (SpriteRenderer* r : sprites) {
        if (!r->sprite || !r->IsActiveAndEnabled() || r->color.a <= 0) continue;
        _drawItems.push_back({r->sortingOrder, r->_index, r, nullptr});
    }
    for (WorldDrawable* d : drawables)
        if (d->DrawVisible())
            _drawItems.push_back({d->DrawSortingOrder(), d->drawIndex, nullptr, d});
    std::sort(_drawItems.begin(), _drawItems.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });

    CameraDraw cams[kMostCameras];
    for (size_t ci = 0; ci < n; ++ci) {
        CameraDraw& cd = cams[ci];
        cd.camera = sorted[ci];
        CameraProjection& view = cd.view;
        view.center = cd.camera->Node().Position().XY();
        const Camera::ScreenRect rect = cd.camera->PixelRect();
        view.unitsPerPixel = rect.unitsPerPixel;
        view.vx = rect.x;
        view.vy = rect.y;
        view.vw = rect.w;
        view.vh = rect.h;
        view.screenH = screenHeight;
        cd.camera->ViewBounds(&view.min, &view.max);
        cd.clipX = static_cast<int>(view.vx);
        cd.clipY = static_cast<int>(screenHeight - view.vy - view.vh);
        cd.clipW = static_cast<int>(view.vw);
        cd.clipH = static_cast<int>(view.vh);
    }
    HideCoveredDraws(cams, n);

    Color clear{0, 0, 0, 1};
    if (n > 0 && sorted[0]->clearFlags == CameraClear::SolidColor)
        clear = sorted[0]->backgroundColor;
    device->BeginFrame(clear);

    for (size_t ci = 0; ci < n; ++ci) {
        const CameraDraw& cd = cams[ci];
        // Hidden, or a viewport under a pixel wide or high: a clip of no size would draw unclipped.
        if (cd.hidden || cd.clipW <= 0 || cd.clipH <= 0) continue;
        const Camera& cam = *cd.camera;
        const CameraProjection& view = cd.view;
        Vector2 vmin = view.min, vmax = view.max;

        if (ci > 0 && cam.clearFlags == CameraClear::SolidColor) {
            RenderVertex q[4];
            Vector2 p0{view.vx, screenHeight - view.vy - view.vh},
                p1{view.vx + view.vw, screenHeight - view.vy};
            q[0] = {{p0.x, p0.y}, cam.backgroundColor, {0, 0}};
            q[1] = {{p1.x, p0.y}, cam.backgroundColor, {1, 0}};
            q[2] = {{p1.x, p1.y}, cam.backgroundColor, {1, 1}};
            q[3] = {{p0.x, p1.y}, cam.backgroundColor, {0, 1}};
            static const int idx[6] = {0, 1, 2, 0, 2, 3};
            device->DrawTriangles(kNoTexture, q, 4, idx, 6);
        }
        device->SetClip(cd.clipX, cd.clipY, cd.clipW, cd.clipH);

        for (size_t i = cd.firstItem; i < _drawItems.size(); ++i) {
            const DrawItem& item = _drawItems[i];
            if (item.drawable) {
                item.drawable->Draw(*device, view);
                continue;
            }
            SpriteRenderer& r = *item.renderer;
            const Sprite& s = *r.sprite;
            if (s._texture == kNoTexture && s._atlasPage < 0) continue;
            // Nothing of it can show (every sprite is drawn blended): its page need not load.
            if (s._blank) continue;
            // The picture itself, then (when asked) its mirror images left and right of it.
            const int copies = r.mirrorPastEdges ? 3 : 1;
            for (int k = 0; k < copies; ++k) {
                const bool flip = r.flipX != (k != 0);
                Vector3 c[4];
                SpriteCorners(r, k, c);
                // Cull against the camera's view.
                float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
                for (auto& p : c) {
                    minx = std::min(minx, p.x);
                    maxx = std::max(maxx, p.x);
                    miny = std::min(miny, p.y);
                    maxy = std::max(maxy, p.y);
                }
                if (maxx < vmin.x || minx > vmax.x || maxy < vmin.y || miny > vmax.y) continue;
                // An atlas page is loaded when a sprite on it is first seen.
                if (SpriteTexture(s) == kNoTexture) continue;
                const Vector2 corners[4] = {view.ToScreen(c[0]), view.ToScreen(c[1]),
                                            view.ToScreen(c[2]), view.ToScreen(c[3])};
                if (s._isVector) EnsureRaster(const_cast<Sprite&>(s), corners);
                RenderVertex v[Sprite::kMaxOutline];
                const int count = SpriteVertices(s, corners, flip, DrawsOutline(s), r.color, v);
                if (DrawsOpaque(r))
                    device->DrawOpaqueTriangles(s._texture, v, count, kFan.value, 3 * (count - 2));
                else
                    device->DrawTriangles(s._texture, v, count, kFan.value, 3 * (count - 2));
            }
        }
        device->SetClip(0, 0, 0, 0);
    }

    for (OverlayLayer* o : overlays) o->Draw();
    device->EndFrame();
}

}  // namespace salon

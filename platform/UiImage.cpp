#include "platform/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiCanvas.h"
#include "platform/UiRect.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(UiImage) {
    SALON_FIELD(sprite);
    SALON_FIELD(color);
    SALON_FIELD(preserveAspect);
    SALON_FIELD(raycastTarget);
    SALON_FIELD(sortingOrder);
    SALON_FIELD(ovalMask);
    SALON_FIELD(maskSoftness);
}

void UiImage::SetMainTexture(int32_t texture) {
    _mainTexture = texture < 0 ? kNoTexture : texture;
}

void UiImage::Awake() {
    drawIndex = World::Get().NextDrawIndex();
    UiLayer::Ensure();
}

void UiImage::OnEnable() {
    World::Get().drawables.push_back(this);
}

void UiImage::OnDisable() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
}

void UiImage::OnDestroy() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
}

int32_t UiImage::TextureFor(RenderDevice& device, float w, float h, Vector2* texSize,
                            Vector2* uvMin, Vector2* uvMax) {
    *uvMin = {0, 0};
    *uvMax = {1, 1};
    if (_mainTexture != kNoTexture) {
        *texSize = device.TextureSize(_mainTexture);
        return _mainTexture;
    }
    if (!sprite) return kNoTexture;
    if (sprite->_atlasPage >= 0) {
        // Atlas art is drawn from its page at any size.
        *texSize = sprite->_texturePixels;
        *uvMin = sprite->_uvMin;
        *uvMax = sprite->_uvMax;
        return World::Get().SpriteTexture(*sprite);
    }
    // Rasterise at the size drawn; ask again only when the drawn size leaves the range the
    // raster serves well (the device caches rasters by size too).
    bool fits = _loadedSprite == sprite && w <= _loadedW * 1.25f && h <= _loadedH * 1.25f &&
                w >= _loadedW * 0.5f && h >= _loadedH * 0.5f;
    if (!fits && !(_loadFailed && _loadedSprite == sprite)) {
        int pw = std::max(8, static_cast<int>(std::ceil(w)));
        int ph = std::max(8, static_cast<int>(std::ceil(h)));
        std::string why;
        TextureId id = device.LoadImage(sprite->_path, pw, ph, &why);
        _loadedSprite = sprite;
        _loadedW = static_cast<float>(pw);
        _loadedH = static_cast<float>(ph);
        _loadFailed = id == kNoTexture;
        if (_loadFailed) Log("UiImage on " + Owner().Path() + ": " + why);
        _texture = id;
    }
    int32_t id = _loadFailed ? sprite->_texture : _texture;
    if (id != kNoTexture) *texSize = device.TextureSize(id);
    return id;
}

namespace {
constexpr int kOvalSegments = 64;
constexpr int kOvalVertices = 1 + 2 * kOvalSegments;
constexpr int kOvalIndices = 9 * kOvalSegments;

// The oval's triangles: a fan from the centre to the inner ring, then a band from the inner ring
// out to the outer one. Vertex 0 is the centre, 1 + i the inner ring, 1 + n + i the outer.
struct OvalIndices {
    int value[kOvalIndices];
    constexpr OvalIndices() : value() {
        int k = 0;
        for (int i = 0; i < kOvalSegments; ++i) {
            const int j = (i + 1) % kOvalSegments;
            const int in0 = 1 + i, in1 = 1 + j;
            const int out0 = 1 + kOvalSegments + i, out1 = 1 + kOvalSegments + j;
            value[k++] = 0, value[k++] = in0, value[k++] = in1;
            value[k++] = in0, value[k++] = out0, value[k++] = out1;
            value[k++] = in0, value[k++] = out1, value[k++] = in1;
        }
    }
};
constexpr OvalIndices kOval;
}  // namespace

void UiImage::DrawOval(RenderDevice& device, const Vector2 c[4], int32_t texture, Color col,
                       Vector2 uvMin, Vector2 uvMax) {
    // The quad's corners are its texture's (0,0), (1,0), (1,1), (0,1); a point (u, v) of the
    // texture lands at c0 + u (c1 - c0) + v (c3 - c0), which holds for every affine transform.
    const float soft = std::clamp(maskSoftness, 0.0f, 1.0f);
    const float inner = 1.0f - std::max(soft, 0.001f);
    Color clear = col;
    clear.a = 0;
    auto at = [&](float u, float v) { return c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v; };
    // The picture's (u, v) in its texture (an atlas page holds it in a part).
    auto uv = [&](Vector2 p) {
        return Vector2{uvMin.x + (uvMax.x - uvMin.x) * p.x, uvMin.y + (uvMax.y - uvMin.y) * p.y};
    };
    RenderVertex v[kOvalVertices];
    v[0] = {at(0.5f, 0.5f), col, uv({0.5f, 0.5f})};
    for (int i = 0; i < kOvalSegments; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / kOvalSegments;
        const float cu = 0.5f * std::cos(a), cv = 0.5f * std::sin(a);
        const Vector2 ui{0.5f + inner * cu, 0.5f + inner * cv}, uo{0.5f + cu, 0.5f + cv};
        v[1 + i] = {at(ui.x, ui.y), col, uv(ui)};
        // A hard edge keeps the outer ring opaque: the band is then just the last sliver.
        v[1 + kOvalSegments + i] = {at(uo.x, uo.y), soft > 0 ? clear : col, uv(uo)};
    }
    device.DrawTriangles(texture, v, kOvalVertices, kOval.value, kOvalIndices);
}

void UiImage::DrawQuad(RenderDevice& device, const Vector2 c[4], int32_t texture, Color col,
                       Vector2 uvMin, Vector2 uvMax) {
    if (ovalMask) {
        DrawOval(device, c, texture, col, uvMin, uvMax);
        return;
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    RenderVertex v[4] = {{c[0], col, uvMin},
                         {c[1], col, {uvMax.x, uvMin.y}},
                         {c[2], col, uvMax},
                         {c[3], col, {uvMin.x, uvMax.y}}};
    device.DrawTriangles(texture, v, 4, idx, 6);
}

// Shrinks w x h to the picture's aspect, centred.
static void FitAspect(Vector2 picture, float* x, float* y, float* w, float* h) {
    if (picture.x <= 0 || picture.y <= 0 || *w <= 0 || *h <= 0) return;
    float aspect = picture.x / picture.y;
    if (*w / *h > aspect) {
        float nw = *h * aspect;
        *x += (*w - nw) * 0.5f;
        *w = nw;
    } else {
        float nh = *w / aspect;
        *y += (*h - nh) * 0.5f;
        *h = nh;
    }
}

void UiImage::DrawInBox(RenderDevice& device, const UiBox& box, Color tint) {
    Color col{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    if (col.a <= 0 || box.w <= 0 || box.h <= 0) return;
    Vector2 texSize, uvMin, uvMax;
    int32_t tex = TextureFor(device, box.w, box.h, &texSize, &uvMin, &uvMax);
    if (tex == kNoTexture && (sprite || _mainTexture != kNoTexture)) return;  // not drawable yet
    float x = box.x, y = box.y, w = box.w, h = box.h;
    if (preserveAspect)
        FitAspect(_mainTexture != kNoTexture ? texSize
                  : sprite                   ? sprite->Size()
                                             : Vector2{},
                  &x, &y, &w, &h);
    float sh = static_cast<float>(World::Get().screenHeight);
    float top = sh - (y + h), bottom = sh - y;
    Vector2 c[4] = {{x, top}, {x + w, top}, {x + w, bottom}, {x, bottom}};
    DrawQuad(device, c, tex, col, uvMin, uvMax);
}

bool UiImage::DrawVisible() const {
    return IsActiveAndEnabled() && color.a > 0 && !UiCanvas::Of(Owner());
}

void UiImage::Draw(RenderDevice& device, const CameraProjection& view) {
    // World space: a quad of the rect's size (100 reference pixels a unit) around its pivot.
    Vector2 size{1, 1}, pivot{0.5f, 0.5f};
    if (const auto* r = GetComponent<UiRect>()) {
        size = r->size / 100.0f;
        pivot = r->pivot;
    }
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, w = size.x, h = size.y;
    Vector2 picture = _mainTexture != kNoTexture ? device.TextureSize(_mainTexture)
                      : sprite                   ? sprite->Size()
                                                 : Vector2{};
    if (preserveAspect) FitAspect(picture, &x0, &y0, &w, &h);
    const Affine& m = Node().WorldMatrix();
    Vector3 corners[4] = {m.Point({x0, y0 + h, 0}), m.Point({x0 + w, y0 + h, 0}),
                          m.Point({x0 + w, y0, 0}), m.Point({x0, y0, 0})};
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = view.ToScreen(corners[i]);
    float pw = Vector2::Distance(c[0], c[1]), ph = Vector2::Distance(c[1], c[2]);
    Vector2 texSize, uvMin, uvMax;
    int32_t tex = TextureFor(device, pw, ph, &texSize, &uvMin, &uvMax);
    if (tex == kNoTexture && (sprite || _mainTexture != kNoTexture)) return;
    DrawQuad(device, c, tex, color, uvMin, uvMax);
}

}  // namespace salon

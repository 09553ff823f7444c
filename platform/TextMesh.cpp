#include "platform/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/RenderDevice.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(TextMesh) {
    SALON_FIELD(text);
    SALON_FIELD(characterSize);
    SALON_FIELD(color);
    SALON_FIELD(sortingOrder);
    SALON_FIELD(anchor);
}

void TextMesh::SetText(std::string_view t) {
    text.assign(t.data(), t.size());
}

void TextMesh::Awake() {
    drawIndex = World::Get().NextDrawIndex();
}

void TextMesh::OnEnable() {
    World::Get().drawables.push_back(this);
}

void TextMesh::OnDisable() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
}

void TextMesh::OnDestroy() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
    _block.Release();
}

bool TextMesh::DrawVisible() const {
    return IsActiveAndEnabled() && !text.empty() && color.a > 0 && characterSize > 0;
}

void TextMesh::Draw(RenderDevice& device, const CameraProjection& view) {
    const Affine& m = Node().WorldMatrix();
    Vector3 o = m.Point({0, 0, 0});
    // One line's height on screen, through this camera and the node's scale.
    Vector2 s0 = view.ToScreen(o);
    float linePx = Vector2::Distance(s0, view.ToScreen(m.Point({0, characterSize, 0})));
    if (linePx < 1) return;
    // A font's line is about 1.45 times its pixel size; keep the raster unless it is far off.
    int wanted = std::clamp(static_cast<int>(std::lround(linePx / 1.45f)), 4, 512);
    int have = _block.PixelSize();
    int size = (have > 0 && wanted >= have * 0.7f && wanted <= have * 1.5f) ? have : wanted;
    if (!_block.Prepare(device, text, size)) return;
    // Block pixels to world units so that one line is characterSize high.
    float k = characterSize / _block.LineHeight();
    Vector2 ux = view.ToScreen(m.Point({k, 0, 0})) - s0;
    Vector2 uy = view.ToScreen(m.Point({0, -k, 0})) - s0;
    _block.Draw(device, s0, ux, uy, anchor, color);
}

}  // namespace salon

/*
 * Keeps one texture per line of a text and draws them as a stacked block. Prepare must succeed on
 * a device before Draw shows anything there; both rely on the stored device, and Prepare also
 * compares text and pixel size to decide whether the textures still serve. Release drops the
 * textures and that key together, so the next Prepare starts afresh.
 */
#include "platform/UiTextBlock.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/World.h"

namespace salon {

bool UiTextBlock::Prepare(RenderDevice& device, std::string_view text, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    // A match repeats the earlier outcome too: empty or failed text gives false again without
    // another render.
    if (_device == &device && _pixelSize == pixelSize && _text == text)
        return !_failed && !_lines.empty();
    Release();
    _device = &device;
    _pixelSize = pixelSize;
    _text.assign(text.data(), text.size());
    _failed = false;
    _width = _height = 0;
    if (_text.empty()) return false;

    TextStyle style;
    World* world = World::TryGet();
    style.fontPath = world ? world->BuiltAssetPath(kUiFontFile)
                           : std::string(SALON_BUILT_ASSETS_DIR) + "/" + kUiFontFile;
    style.faceIndex = 0;
    style.pixelSize = pixelSize;
    std::string line, error;
    size_t start = 0;
    while (true) {
        // "a\r\nb" yields "a" and "b"; a trailing newline yields one more, empty line, which is
        // rendered like the others.
        size_t end = _text.find('\n', start);
        size_t stop = end == std::string::npos ? _text.size() : end;
        line.assign(_text, start, stop - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TextureId id = device.RenderText(line, style, &error);
        if (id == kNoTexture) {
            Log("text \"" + _text + "\" at " + std::to_string(pixelSize) + " px: " + error);
            Release();
            // Release has just wiped the key, so it is put back with the failure flag; otherwise
            // every later call with this text would render and log again.
            _device = &device;
            _pixelSize = pixelSize;
            _text.assign(text.data(), text.size());
            _failed = true;
            return false;
        }
        Vector2 size = device.TextureSize(id);
        _lines.push_back({id, size.x, size.y});
        _width = std::max(_width, size.x);
        _height += size.y;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

void UiTextBlock::Release() {
    World* w = World::TryGet();
    // The stored pointer is compared before it is used, since the device may be gone by now; in
    // that case the ids are simply forgotten.
    if (w && _device && w->device == _device)
        for (const Line& l : _lines) _device->DestroyTexture(l.texture);
    _lines.clear();
    _device = nullptr;
    _pixelSize = 0;
    _text.clear();
    _failed = false;
    _width = _height = 0;
}

void UiTextBlock::Draw(RenderDevice& device, Vector2 origin, Vector2 ux, Vector2 uy,
                       TextAnchor anchor, Color color) const {
    if (&device != _device || _failed) return;
    float col = AnchorColumn(anchor), row = AnchorRow(anchor);
    float ax = col * _width, ay = row * _height;
    auto at = [&](float bx, float by) { return origin + ux * (bx - ax) + uy * (by - ay); };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    float top = 0;
    for (const Line& l : _lines) {
        // In a block 200 wide, a line of 120 starts at 40 when col is 0.5.
        float left = col * (_width - l.width);
        RenderVertex v[4] = {{at(left, top), color, {0, 0}},
                             {at(left + l.width, top), color, {1, 0}},
                             {at(left + l.width, top + l.height), color, {1, 1}},
                             {at(left, top + l.height), color, {0, 1}}};
        device.DrawTriangles(l.texture, v, 4, idx, 6);
        top += l.height;
    }
}

}  // namespace salon

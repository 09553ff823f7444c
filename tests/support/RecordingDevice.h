// A drawing device for tests that forwards to a software device (or another device it is given)
// and records what was asked of it: texture updates (with a checksum of the pixels), the textures
// drawn and the vertices of each draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backends/RenderDevice.h"

namespace salon::test {

// The lists are public and only ever grow here, so a test that wants the calls of one frame clears
// them or remembers their sizes first.
class RecordingDevice : public RenderDevice {
public:
    // The error text is dropped; a failed creation shows only as Ok() returning false. The other
    // methods use `_inner` without a check, so ask Ok() first.
    RecordingDevice(int width, int height) {
        std::string err;
        _inner = CreateSoftwareDevice(width, height, &err);
    }
    explicit RecordingDevice(std::unique_ptr<RenderDevice> inner) : _inner(std::move(inner)) {}
    bool Ok() const { return _inner != nullptr; }

    struct Update {
        TextureId texture;
        uint64_t checksum;
    };
    std::vector<Update> updates;
    // `created` lists streaming textures only, not those from LoadImage() or RenderText(), while
    // `destroyed` and `drawn` take whatever id is passed.
    std::vector<TextureId> created, destroyed, drawn;
    // Entry i belongs to drawn[i]; it is the number of vertices, not of indices.
    std::vector<int> drawnVertices;  // beside `drawn`

    int Width() const override { return _inner->Width(); }
    int Height() const override { return _inner->Height(); }
    TextureId LoadImage(const std::string& path, int w, int h, std::string* error) override {
        return _inner->LoadImage(path, w, h, error);
    }
    Vector2 TextureSize(TextureId id) const override { return _inner->TextureSize(id); }
    TextureId CreateStreamingTexture(int width, int height) override {
        TextureId id = _inner->CreateStreamingTexture(width, height);
        created.push_back(id);
        // Grows the table to reach this id and never shrinks it: id 5 on an empty table makes six
        // entries, and a later id 2 leaves them in place.
        _sizes.resize(std::max<size_t>(_sizes.size(), static_cast<size_t>(id) + 1));
        _sizes[static_cast<size_t>(id)] = static_cast<size_t>(width) * static_cast<size_t>(height);
        return id;
    }
    void UpdateTexture(TextureId id, const uint8_t* rgba, int pitchBytes) override {
        // Each byte is folded in by order, so equal pixels give equal sums and a test can tell
        // whether an update changed the picture without keeping a copy.
        uint64_t sum = 1469598103934665603ull;  // FNV-1a over the pixels
        for (size_t i = 0; i < _sizes[static_cast<size_t>(id)] * 4; ++i)
            sum = (sum ^ rgba[i]) * 1099511628211ull;
        updates.push_back({id, sum});
        _inner->UpdateTexture(id, rgba, pitchBytes);
    }
    TextureId RenderText(const std::string& utf8, const TextStyle& style,
                         std::string* error) override {
        TextureId id = _inner->RenderText(utf8, style, error);
        // Recorded whatever the result, so `texts` holds the strings asked for, including those
        // that failed to render.
        texts.push_back(utf8);
        return id;
    }
    void DestroyTexture(TextureId id) override {
        destroyed.push_back(id);
        _inner->DestroyTexture(id);
    }
    void BeginFrame(Color clear) override { _inner->BeginFrame(clear); }
    void DrawTriangles(TextureId texture, const RenderVertex* v, int n, const int* idx,
                       int indexCount) override {
        // Pushed together with the vertex count to keep the two lists in step.
        drawn.push_back(texture);
        drawnVertices.push_back(n);
        _inner->DrawTriangles(texture, v, n, idx, indexCount);
    }
    bool PolygonsSampleAsRectangles() const override {
        // Forwarded so that callers choose the same way of drawing as they would with the inner
        // device alone.
        return _inner->PolygonsSampleAsRectangles();
    }
    void KeepNextFrame() override { _inner->KeepNextFrame(); }
    void SetClip(int x, int y, int w, int h) override { _inner->SetClip(x, y, w, h); }
    void EndFrame() override { _inner->EndFrame(); }
    bool SavePng(const std::string& path, std::string* error) override {
        return _inner->SavePng(path, error);
    }

    std::vector<std::string> texts;

private:
    std::unique_ptr<RenderDevice> _inner;
    // Pixel counts indexed by texture id, set by CreateStreamingTexture() and read by
    // UpdateTexture() to know how many bytes to sum: 2 by 2 is stored as 4 and read as 16 bytes.
    // Ids skipped over hold 0.
    std::vector<size_t> _sizes;
};

}  // namespace salon::test

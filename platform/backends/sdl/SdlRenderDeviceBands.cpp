// The window device's images held as bands of rows (SdlImageUpload.h): one id for the image, a
// texture id of its own for each band, and draws cut where the bands meet (SdlBandCut.h).
#include "platform/backends/sdl/SdlRenderDevice.h"
#include "platform/backends/sdl/SdlVertex.h"

namespace salon {

namespace {
// Vertices a cut draw may give before its buffers grow: a few hundred particles.
constexpr int kBandCutRoom = 4096;
}  // namespace

const SdlRenderDevice::TextureBands* SdlRenderDevice::BandsOf(TextureId id) const {
    if (id < 0 || static_cast<size_t>(id) >= _textures.size()) return nullptr;
    return _textures[static_cast<size_t>(id)].bands.get();
}

bool SdlRenderDevice::Exists(TextureId id) const {
    return Lookup(id) || BandsOf(id);
}

TextureId SdlRenderDevice::AddBands(const sdl::ImageBand* bands, int count,
                                    SDL_Texture* const* textures, int width, int height,
                                    std::string cacheKey) {
    auto held = std::make_unique<TextureBands>();
    held->count = count;
    for (int k = 0; k < count; ++k) {
        held->band[k] = bands[k];
        held->texture[k] = AddTexture(textures[k], width, bands[k].rows, {});
    }
    const TextureId id = AddTexture(nullptr, width, height, std::move(cacheKey));
    _textures[static_cast<size_t>(id)].bands = std::move(held);
    // Sized when the first such image arrives, so that cutting its draws allocates nothing.
    _bandCut.Reserve(kBandCutRoom);
    return id;
}

void SdlRenderDevice::DrawBanded(const TextureBands& bands, int height, bool opaque,
                                 const RenderVertex* vertices, int vertexCount, const int* indices,
                                 int indexCount) {
    // What the renderer would refuse draws nothing, and the cut reads only vertices that exist.
    if (!DrawableTriangles(vertexCount, indices, indexCount)) return;
    _bandCut.Cut(bands.band, bands.count, height, vertices, vertexCount, indices, indexCount);
    for (const sdl::BandCut::Run& run : _bandCut.Runs())
        Draw(bands.texture[run.band], opaque, _bandCut.Vertices(run), run.vertexCount,
             _bandCut.Indices(run), run.indexCount);
}

}  // namespace salon

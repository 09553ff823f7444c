// Asset loading: sprites (their art files, or the sprite atlas), text resources and audio clips,
// each loaded the first time a scene names it and kept by the world until the runtime ends.
#include <filesystem>
#include <memory>

#include "platform/Files.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/AudioFile.h"
#include "platform/runtime/SpriteFile.h"
#include "platform/runtime/SvgHeader.h"
#include "platform/runtime/World.h"

namespace salon {

namespace fs = std::filesystem;

std::string World::AssetPath(const std::string& relative) const {
    std::string root =
        _config.assetRoot.empty() ? std::string(SALON_SOURCE_DIR) + "/assets" : _config.assetRoot;
    return root + "/" + relative;
}

std::string World::BuiltAssetPath(const std::string& relative) const {
    std::string root = _config.builtAssetRoot.empty() ? std::string(SALON_BUILT_ASSETS_DIR)
                                                      : _config.builtAssetRoot;
    return root + "/" + relative;
}

const Sprite* World::LoadSprite(const std::string& name, std::string* error) {
    auto it = _spriteAssets.find(name);
    if (it != _spriteAssets.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->_name = name;
    const std::string svg = AssetPath("sprites/" + name + ".svg"),
                      png = AssetPath("sprites/" + name + ".png");
    if (_config.spriteAtlases) {
        // The density tier is chosen once, for the screen the run starts with.
        if (!_atlas) {
            auto atlas = std::make_unique<SpriteAtlas>();
            const int tier =
                _config.atlasTier > 0 ? _config.atlasTier : SpriteAtlas::TierFor(screenHeight);
            if (!atlas->Open(BuiltAssetPath("atlases/" + std::to_string(tier)), error)) {
                *error = "sprite \"" + name + "\": " + *error;
                return nullptr;
            }
            if (_config.spriteAtlasBudget > 0) atlas->SetBudget(_config.spriteAtlasBudget);
            if (_config.spriteAtlasUploadSlice > 0)
                atlas->SetUploadSlice(_config.spriteAtlasUploadSlice);
            atlas->SetLoadsInBackground(device && !_config.headless &&
                                        device->DecodesInBackground());
            _atlas = std::move(atlas);
        }
        // The index holds the size and pivot. The source file, where the assets carry it (the
        // web game ships the atlas alone), must be no newer than the atlas.
        std::error_code ec;
        if (fs::exists(svg, ec))
            s->_path = svg;
        else if (fs::exists(png, ec))
            s->_path = png;
        if (!_atlas->Fill(*s, error)) {
            if (s->_path.empty()) *error = "no file " + svg + " or " + png;
            *error = "sprite \"" + name + "\": " + *error;
            return nullptr;
        }
        // Drawn every frame in a window: decode its page in the background. Headless runs draw
        // only for screenshots, which load the pages they show.
        if (device && !_config.headless) _atlas->Prefetch(*s);
        return _spriteAssets.emplace(name, std::move(s)).first->second.get();
    }
    if (!ReadSpriteFile(name, svg, png, s.get(), error)) return nullptr;
    if (device) {
        // Rasterised once at the size the main view needs (the game's cameras show 10 units of
        // height); the device caches by size.
        float ppu = static_cast<float>(screenHeight) / 10.0f;
        int pw, ph;
        SpriteTextureSize(s->_size, ppu, &pw, &ph);
        std::string why;
        s->_texture = device->LoadImage(s->_path, pw, ph, &why);
        s->_texturePixels = device->TextureSize(s->_texture);
        if (s->_texture == kNoTexture) {
            *error = "sprite \"" + name + "\": " + why;
            return nullptr;
        }
    }
    return _spriteAssets.emplace(name, std::move(s)).first->second.get();
}

int32_t World::SpriteTexture(const Sprite& s) {
    if (s._atlasPage < 0 || !_atlas || !device) return s._texture;
    return _atlas->Require(s, *device, realTime);
}

const TextAsset* World::LoadText(const std::string& name, std::string* error) {
    auto it = _textAssets.find(name);
    if (it != _textAssets.end()) return it->second.get();
    auto t = std::make_unique<TextAsset>();
    t->_name = name;
    if (!files::ReadAll(AssetPath(name), &t->_text)) {
        *error = "text resource \"" + name + "\": cannot read " + AssetPath(name);
        return nullptr;
    }
    return _textAssets.emplace(name, std::move(t)).first->second.get();
}

const AudioClip* World::LoadClip(const std::string& name, std::string* error) {
    auto it = _clipAssets.find(name);
    if (it != _clipAssets.end()) return it->second.get();
    auto c = std::make_unique<AudioClip>();
    c->_name = name;
    if (!ReadAudioFile(name, AssetPath("audio/" + name + ".wav"),
                       AssetPath("audio/" + name + ".ogg"), c.get(), error))
        return nullptr;
    return _clipAssets.emplace(name, std::move(c)).first->second.get();
}

}  // namespace salon

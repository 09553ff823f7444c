// Assets named in scene files: sprites (SVG or PNG art under assets/sprites/), audio clips
// (under assets/audio/) and text resources (any file under assets/). An asset is loaded the first
// time a scene names it and lives until the runtime ends; scenes hold plain pointers to it.
#pragma once

#include <string>

#include "platform/Math.h"

namespace salon {

class Sprite {
public:
    const std::string& Name() const { return _name; }
    // Size in world units at scale 1 and the pivot as fractions from the lower-left corner.
    Vector2 Size() const { return _size; }
    Vector2 Pivot() const { return _pivot; }

    // Runtime-internal data.
    std::string _name;
    std::string _path;
    Vector2 _size{1, 1};
    Vector2 _pivot{0.5f, 0.5f};
    int32_t _texture = -1;    // an atlas sprite's stays -1 until its page is loaded
    Vector2 _texturePixels;   // the size _texture was rasterised at (the sprite's own pixels)
    bool _isVector = false;   // SVG: can be rasterised again at a larger size
    int32_t _atlasPage = -1;  // the atlas page holding it, or -1 for a texture of its own
    Vector2 _uvMin{0, 0}, _uvMax{1, 1};  // where in _texture, as fractions (top-left origin)
    // An atlas sprite's outline from the art build: a convex polygon around every texel that can
    // show, in the sprite's own 0..1 coordinates (top-left origin), which blended drawing draws
    // instead of the whole rectangle. No corners: the rectangle. _blank: nothing can show.
    static constexpr int kMaxOutline = 8;
    Vector2 _outline[kMaxOutline];
    int32_t _outlineCount = 0;
    bool _blank = false;
    bool _opaque = false;  // every pixel of its picture has full alpha (known from the atlas)

    // A texture coordinate of the sprite's own picture (0..1 across it) in its texture.
    Vector2 Uv(float u, float v) const {
        return {_uvMin.x + (_uvMax.x - _uvMin.x) * u, _uvMin.y + (_uvMax.y - _uvMin.y) * v};
    }
};

class AudioClip {
public:
    const std::string& Name() const { return _name; }
    // Length in seconds.
    float Length() const { return _length; }

    std::string _name;
    std::string _path;
    float _length = 0;
    void* _backendData = nullptr;  // owned by the audio backend
};

// The whole text of a resource file.
class TextAsset {
public:
    const std::string& Name() const { return _name; }
    const std::string& Text() const { return _text; }

    std::string _name;
    std::string _text;
};

}  // namespace salon

// A picture: a sprite, or a live texture such as the camera image, tinted by colour; a plain box
// of colour when it has neither.
// - Under a canvas it fills its rect (screen space).
// - Outside any canvas it is drawn among the sprites of the world cameras at sortingOrder, as a
//   quad of its UiRect's size at 100 reference pixels a world unit (1 x 1 unit without a UiRect),
//   around the rect's pivot, with the object's full world transform (a negative scale mirrors).
// A shown image with raycastTarget set takes presses over it (screen space only), so that they
// do not reach the world behind it; the press goes to the nearest UiButton above it.
// With `ovalMask` the picture shows only inside the ellipse inscribed in its quad, fading out
// over the outer `maskSoftness` part of the radius (0: a hard edge), as the camera picture in a
// face does; the quad's corners are not drawn at all.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/WorldDrawable.h"

namespace salon {

struct UiBox;

class UiImage : public Component, public WorldDrawable {
    SALON_COMPONENT(UiImage, Component)
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    bool preserveAspect = false;  // fit the picture's aspect inside the rect, centred
    bool raycastTarget = true;
    int32_t sortingOrder = 0;  // world-space images only
    bool ovalMask = false;
    float maskSoftness = 0.2f;  // 0..1 of the ellipse's radius

    // Shows a live texture (the camera image) instead of the sprite; a negative id (kNoTexture)
    // clears it. The texture stays owned by whoever made it.
    void SetMainTexture(int32_t texture);
    int32_t MainTexture() const { return _mainTexture; }

    // Runtime-internal: screen-space drawing in `box` (lower-left origin), `tint` multiplying the
    // colour (the pressed look).
    void DrawInBox(RenderDevice& device, const UiBox& box, Color tint);
    int32_t DrawSortingOrder() const override { return sortingOrder; }
    bool DrawVisible() const override;
    void Draw(RenderDevice& device, const CameraProjection& camera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The texture to draw for a raster of about w x h pixels, and its pixel size.
    // The texture to draw (and where in it the picture is: 0..1 unless it is an atlas page).
    int32_t TextureFor(RenderDevice& device, float w, float h, Vector2* texSize, Vector2* uvMin,
                       Vector2* uvMax);
    void DrawQuad(RenderDevice& device, const Vector2 corners[4], int32_t texture, Color c,
                  Vector2 uvMin, Vector2 uvMax);
    void DrawOval(RenderDevice& device, const Vector2 corners[4], int32_t texture, Color c,
                  Vector2 uvMin, Vector2 uvMax);

    int32_t _mainTexture = -1;
    const Sprite* _loadedSprite = nullptr;  // what _texture was rasterised for
    int32_t _texture = -1;
    float _loadedW = 0, _loadedH = 0;
    bool _loadFailed = false;
};

}  // namespace salon

// World-space text, drawn among the sprites of the world cameras at sortingOrder with its
// object's full world transform. One line is characterSize world units high; '\n' breaks lines.
// The text block is placed on the object's position by `anchor`, and its lines are aligned by
// the anchor's column.
#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/TextAnchor.h"
#include "platform/UiTextBlock.h"
#include "platform/WorldDrawable.h"

namespace salon {

class TextMesh : public Component, public WorldDrawable {
    SALON_COMPONENT(TextMesh, Component)
public:
    std::string text;
    float characterSize = 0.5f;  // world units per line
    Color color{0.15f, 0.15f, 0.2f, 1};
    int32_t sortingOrder = 0;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    void SetText(std::string_view t);

    int32_t DrawSortingOrder() const override { return sortingOrder; }
    bool DrawVisible() const override;
    void Draw(RenderDevice& device, const CameraProjection& camera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    UiTextBlock _block;
};

}  // namespace salon

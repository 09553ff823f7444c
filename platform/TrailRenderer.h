// A strip that follows its node's path: the node's world positions of the last `time` seconds,
// drawn as a band `width` units wide that fades from startColor to endColor. Points are kept in a
// fixed ring, so trailing never allocates.
#pragma once

#include <array>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/WorldDrawable.h"

namespace salon {

class TrailRenderer : public Component, public WorldDrawable {
    SALON_COMPONENT(TrailRenderer, Component)
public:
    static constexpr int kCapacity = 64;

    int32_t sortingOrder = 0;
    float time = 0.35f;
    float width = 0.12f;
    float minVertexDistance = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    const Sprite* sprite = nullptr;  // optional texture along the strip

    void Clear();
    int PointCount() const { return _count; }
    Vector3 Point(int i) const;  // 0 = oldest

    // Runtime-internal: called once per frame after the updates.
    void Sample(double now);
    int32_t DrawSortingOrder() const override { return sortingOrder; }
    bool DrawVisible() const override { return _count >= 2 && IsActiveAndEnabled(); }
    void Draw(RenderDevice& device, const CameraProjection& camera) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct TrailPoint {
        Vector3 position;
        double time;
    };
    std::array<TrailPoint, kCapacity> _points{};
    int _head = 0;  // index of the oldest point
    int _count = 0;
};

}  // namespace salon

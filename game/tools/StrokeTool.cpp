/*
 * Gives the trail tools one path from finger to strand. Follow grows the trail and its collider,
 * Touch handles what that collider overlaps, and EndStroke drops both. No state is kept here, so a
 * tool must pass EndStroke the same noise id it gave Touch.
 */
#include "game/tools/StrokeTool.h"

#include "game/hair/Hair.h"
#include "game/stage/SaundController.h"
#include "game/tools/Buble.h"
#include "game/tools/StrokeTrail.h"
#include "game/tools/ToolArea.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace salon::stroke_tool {

bool Follow(std::vector<Vector2>& points, EdgeCollider2D& dge, size_t cap, Vector2& finger) {
    if (!input::PointerHeld()) return false;
    const Vector3 world = input::PointerWorldPosition();
    if (!tool_area::Contains(world)) return false;
    finger = {world.x, world.y};
    // AddPoint's result is dropped on purpose: a resting finger adds no point but still counts as
    // working.
    stroke::AddPoint(points, dge, finger, cap);
    return true;
}

void EndStroke(std::vector<Vector2>& points, EdgeCollider2D& dge, SaundController& saund,
               int32_t noise) {
    saund.OffInstrument(noise);
    stroke::Clear(points, dge);
}

Hair* Touch(Collider2D& other, SaundController& saund, int32_t noise) {
    GameObject& o = other.Owner();
    if (o.CompareTag("Hair")) {
        // The tag alone decides the noise, so a tagged object without a Hair component still
        // sounds although null is returned.
        saund.WorkInstrument(noise);
        return o.GetComponent<Hair>();
    }
    if (o.CompareTag("Buble"))
        if (Buble* b = o.GetComponent<Buble>()) b->ChangePos();
    return nullptr;
}

}  // namespace salon::stroke_tool

/*
 * Keeps a capped list of distinct points and copies it into an edge collider. Reserve comes first,
 * AddPoint runs for each finger point, and Clear ends the stroke.
 */
#include "game/tools/StrokeTrail.h"

#include <algorithm>

#include "platform/Collider2D.h"

namespace salon::stroke {

namespace {
// Objects a trail may overlap at once: the shipped head has 49 strands.
constexpr size_t kTouchingRoom = 128;
}  // namespace

void Reserve(std::vector<Vector2>& points, EdgeCollider2D& dge, size_t cap) {
    points.reserve(cap + 1);
    dge.Reserve(cap + 1, kTouchingRoom);
}

bool AddPoint(std::vector<Vector2>& points, EdgeCollider2D& dge, Vector2 point, size_t cap) {
    // Searches the whole trail, so a finger crossing a point still held adds nothing; once that
    // point has dropped out, it counts as new.
    if (std::find(points.begin(), points.end(), point) != points.end()) return false;
    points.push_back(point);
    // A lone point makes no edge, so the collider is left as it was.
    if (points.size() >= 2) {
        dge.SetPoints(points);
        dge.SetEnabled(true);
    }
    if (points.size() > cap) points.erase(points.begin());
    return true;
}

void Clear(std::vector<Vector2>& points, EdgeCollider2D& dge) {
    points.clear();
    dge.SetEnabled(false);
}

}  // namespace salon::stroke

// The stroke trail shared by the stroke tools: a capped list of finger points in world space and
// the edge trigger built from it. The tools keep their object at the world origin with no rotation
// and unit scale, so the collider's local points are world points.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Math.h"

namespace salon {

class EdgeCollider2D;

namespace stroke {
// Room for `cap` points plus the one that is added before the oldest drops out, in the trail and
// in its collider, and for every object the collider may overlap at once (a head's strands and
// what lies on them), so a trail never allocates while it runs, not even in its first stroke.
// Called while the scene loads (Resolve): the tool's object first wakes inside a stroke.
void Reserve(std::vector<Vector2>& points, EdgeCollider2D& dge, size_t cap);

// Adds `point` unless the trail already holds exactly that point. From two points on the
// collider takes the whole trail and is switched on; only then does the oldest point drop out
// beyond `cap`, so the collider was set with one point more than the trail keeps. Returns whether
// the point was new.
bool AddPoint(std::vector<Vector2>& points, EdgeCollider2D& dge, Vector2 point, size_t cap);

// Ends a stroke: the trail is emptied and the collider switched off.
void Clear(std::vector<Vector2>& points, EdgeCollider2D& dge);
}  // namespace stroke

}  // namespace salon

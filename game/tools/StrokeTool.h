// The frame and overlap skeleton shared by the trail tools (comb, towel, curl tools, colour tool):
// each tool keeps its own fields and calls these from its hooks, adding only what it does itself.
// The tools' references are set in the scene and checked at load, so these take them by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace salon {

class Collider2D;
class EdgeCollider2D;
class Hair;
class SaundController;

namespace stroke_tool {
// While the finger is held in the work area: adds its point to the trail (see stroke::AddPoint),
// stores it in `finger` and returns true. Otherwise the trail and `finger` are left alone.
bool Follow(std::vector<Vector2>& points, EdgeCollider2D& dge, size_t cap, Vector2& finger);

// The stroke ends: the tool's working noise stops, the trail is emptied and its collider off.
void EndStroke(std::vector<Vector2>& points, EdgeCollider2D& dge, SaundController& saund,
               int32_t noise);

// An overlap continues: a strand keeps the tool's working noise going and is returned (null for
// anything else, or a strand object without its component); foam the trail touches is wiped away.
Hair* Touch(Collider2D& other, SaundController& saund, int32_t noise);
}  // namespace stroke_tool

}  // namespace salon

// Draw-order ranking of the strands shared by the comb and the towel: the strands that a stroke
// may lift to the front are renumbered 0, 1, 2, ... by their layers at the end of the stroke.
#pragma once

#include <vector>

namespace salon {

class Hair;

namespace hair_ranking {
// Stable bubble sort by ascending `layer` (equal layers keep their order).
void SortByLayer(std::vector<Hair*>& strands);
// Appends, in the order of `sorted`, every strand whose `layer` is 1 or more.
void CollectFront(const std::vector<Hair*>& sorted, std::vector<Hair*>& front);
// Sorts `strands` by layer and gives them the layers and sorting orders 0, 1, 2, ...
void Renumber(std::vector<Hair*>& strands);
}  // namespace hair_ranking

}  // namespace salon

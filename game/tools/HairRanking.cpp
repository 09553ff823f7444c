/*
 * Orders strands by layer with adjacent swaps and rewrites their layers as consecutive numbers
 * from 0.
 */
#include "game/tools/HairRanking.h"

#include <utility>

#include "game/hair/Hair.h"

namespace salon::hair_ranking {

void SortByLayer(std::vector<Hair*>& strands) {
    const size_t n = strands.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j + 1 < n - i; ++j)
            if (strands[j]->layer > strands[j + 1]->layer) std::swap(strands[j], strands[j + 1]);
}

void CollectFront(const std::vector<Hair*>& sorted, std::vector<Hair*>& front) {
    for (Hair* h : sorted)
        if (h->layer >= 1) front.push_back(h);
}

// Only the order of the old layers survives: 4, 1 and 9 become 1, 0 and 2.
void Renumber(std::vector<Hair*>& strands) {
    SortByLayer(strands);
    for (size_t i = 0; i < strands.size(); ++i) strands[i]->ChangeLayer(static_cast<int32_t>(i));
}

}  // namespace salon::hair_ranking

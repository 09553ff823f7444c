/*
 * Keeps a component in the World's sprite list from Awake until OnDestroy.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(SpriteRenderer) {
    SALON_FIELD(sprite);
    SALON_FIELD(color);
    SALON_FIELD(sortingOrder);
    SALON_FIELD(flipX);
    SALON_FIELD(mirrorPastEdges);
}

void SpriteRenderer::Awake() {
    World::Get().sprites.push_back(this);
}
void SpriteRenderer::OnDestroy() {
    // The list holds bare pointers, so an entry left behind would dangle.
    std::erase(World::Get().sprites, this);
}

}  // namespace salon

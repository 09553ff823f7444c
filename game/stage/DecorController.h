// Holds the three decoration groups and keeps at most one item of each group worn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace salon {

class Decor;

class DecorController : public Component {
    SALON_COMPONENT(DecorController, Component)
public:
    // Every item of every group back to its shelf slot.
    void StartGame();
    // Every item of group `idAll` back to the shelf, then item `id` marked as dragged. Groups
    // other than 0..2 and ids outside the group are ignored.
    void ReloadedAll(int32_t idAll, int32_t id);

private:
    friend struct DecorControllerAccess;

    std::vector<Decor*> _buses;   // group 0, bead necklaces
    std::vector<Decor*> _hats;    // group 1
    std::vector<Decor*> _glases;  // group 2
};

}  // namespace salon

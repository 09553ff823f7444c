// Puts the hair in the chosen character's look: lays the strands out again from the layout
// file, then resets every strand to that character's curl state, colour and length. The strands
// and the layout reader are scene components that this controller only refers to.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace salon {

class Hair;
class HairTest;

class HairController : public Component {
    SALON_COMPONENT(HairController, Component)
public:
    // idPlayer: the chosen character, 0..5.
    void SetHairPlayer(int32_t idPlayer);

private:
    std::vector<Hair*> _hair;
    HairTest* _hairTest = nullptr;
};

}  // namespace salon

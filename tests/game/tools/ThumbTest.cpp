// Colour tool strokes: recolouring at each strand the trail reaches, particles in the colour.
#include <string>
#include <vector>

#include "game/tools/Thumb.h"
#include "platform/Collider2D.h"
#include "platform/ParticleEmitter.h"
#include "tests/game/tools/ToolsFixture.h"

namespace salon::test {
namespace {

class ColourStroke : public ToolsFixture {
protected:
    const std::vector<Color>& Colours() { return FieldOf<std::vector<Color>>(ic, "_color"); }
    // Index 0 reads the Drops emitter and any other value reads Glitter.
    Color ParticleColour(int i) {
        return Get<ParticleEmitter>(i ? "Tools/Thumb/Glitter" : "Tools/Thumb/Drops")->startColor;
    }
};

TEST_F(ColourStroke, RecoloursEveryStrandItReaches) {
    Arm(14);  // Thumb3: hair colour 3
    auto* edge = Get<EdgeCollider2D>("Tools/Thumb");
    bool noise = false;
    // The 36 points run from x = -3.8 to 3.2 at y = 0.6, ending inside S4's box (2.75 to 3.25), so
    // one stroke crosses all five strands.
    for (Vector2 p : Line({-3.8f, 0.6f}, {0.2f, 0}, 36)) {
        Hold(p);
        // Latched, because S2 is overlapped only during part of the stroke.
        noise = noise || (Touches(edge, 2) && Noise() == "tool_08");
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(strand[i]->_idHairColor, 3) << "S" << i;
    EXPECT_TRUE(noise);
    EXPECT_TRUE(ic->_usedAnim);
    EXPECT_EQ(ParticleColour(0), Colours()[3]);
    EXPECT_EQ(ParticleColour(1), Colours()[3]);
    // The finger is still down here, so leaving the work area alone must switch both emitters'
    // objects off.
    Hold({3.5f, -3});
    EXPECT_FALSE(On("Tools/Thumb/Drops"));
    EXPECT_FALSE(On("Tools/Thumb/Glitter"));
    Up();
    EXPECT_FALSE(tool->IsPlaying());
}

// Thumb1 then Thumb2: the second stroke recolours with hair colour 0 and paints with _color[2].
TEST_F(ColourStroke, TheNextColourButtonChangesTheNextStroke) {
    Arm(12);
    // Ends at x = -2.8, inside S0's box and short of S1's left edge at -1.75.
    Stroke(Line({-3.8f, 0.6f}, {0.2f, 0}, 6));
    Up();
    // Hair colour and particle colour use separate indices: tool 12 gives 2 and 1, tool 13 gives 0
    // and 2.
    EXPECT_EQ(strand[0]->_idHairColor, 2);
    EXPECT_EQ(ParticleColour(0), Colours()[1]);
    // The fixture starts strands at colour 0, so without this the expected 0 would prove nothing.
    strand[1]->SetColor(5);
    Select(13);
    Stroke(Line({-2.3f, 0.6f}, {0.2f, 0}, 6));
    Up();
    EXPECT_EQ(strand[1]->_idHairColor, 0);
    EXPECT_EQ(ParticleColour(1), Colours()[2]);
    EXPECT_EQ(Get<Thumb>("Tools/Thumb")->colors, Colours()[2]);
}

}  // namespace
}  // namespace salon::test

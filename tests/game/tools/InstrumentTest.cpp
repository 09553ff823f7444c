/*
 * Loads a scene with a single shelf icon, selects or deselects it, runs frames and reads back the
 * height, scale and drawing order of its picture and the scale of its shadow. Load has to come
 * first in a test that uses the icon, because it fills the pointers the other steps go through.
 * The last test expects the load itself to fail.
 */
#include "game/tools/Instrument.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {
namespace {

// One shelf icon: rest y 0.3, raised 0.8, low point 0.3; shadow 1 at rest, 0.6 raised, 0.9 low.
constexpr const char* kIcon = R"({"objects": [{"name": "Icon", "components": [
    {"type": "Instrument", "fields": {"_speed": 6, "_instrument": "./Sprite",
        "_shadow": "./Shadow", "_posInstrument": POS,
        "_scaleShadow": [[1, 1], [0.6, 0.6], [0.9, 0.9]], "_spriteRenderer": "./Sprite"}}],
    "children": [
        {"name": "Sprite", "position": [0, 0.3], "scale": [0.5, 0.5],
         "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 10}}]},
        {"name": "Shadow"}]}]})";

class InstrumentTest : public RuntimeFixture {
protected:
    // Takes the three points in the order rest, raised, low and puts them in place of POS in the
    // scene text. In the default the low point equals the rest point.
    void Load(const std::string& pos = "[[0, 0.3], [0, 0.8], [0, 0.3]]") {
        std::string s = kIcon;
        s.replace(s.find("POS"), 3, pos);
        LoadText(s);
        icon = Get<Instrument>("Icon");
        sprite = Find("Icon/Sprite");
        shadow = Find("Icon/Shadow");
    }
    float Y() { return sprite->Node().LocalPosition().y; }
    Instrument* icon = nullptr;
    GameObject* sprite = nullptr;
    GameObject* shadow = nullptr;
};

TEST_F(InstrumentTest, SelectedIconRisesAndBobs) {
    Load();
    icon->ActivInstrument();
    // The drawing order changes in the call itself, before a frame has run; deselecting puts back
    // the scene's 10 in the same way.
    EXPECT_EQ(sprite->GetComponent<SpriteRenderer>()->sortingOrder, 400);
    Frames(60);
    // After the first rise: it keeps moving between just below 0.8 and just above 0.34.
    float lo = 10, hi = -10;
    // A turn is a change of sign between two moves. Frames without movement leave dir alone, so
    // up, still, down counts as one turn, and the first move counts as none.
    int turns = 0;
    float prev = Y(), dir = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        float y = Y();
        lo = std::min(lo, y);
        hi = std::max(hi, y);
        float d = y - prev;
        if (d != 0 && dir != 0 && (d > 0) != (dir > 0)) ++turns;
        if (d != 0) dir = d;
        prev = y;
    }
    EXPECT_GT(hi, 0.76f);
    EXPECT_LT(hi, 0.8f);
    EXPECT_LT(lo, 0.34f);
    EXPECT_GT(lo, 0.3f);
    EXPECT_GE(turns, 4) << "the selected icon keeps bobbing";
    // The shadow follows: between its raised and low scales.
    float sx = shadow->Node().LocalScale().x;
    // The sample can fall anywhere in the bob, so the bounds are the raised scale 0.6 and the low
    // scale 0.9, each widened by 0.01.
    EXPECT_GE(sx, 0.59f);
    EXPECT_LE(sx, 0.91f);
}

TEST_F(InstrumentTest, DeselectedIconGlidesBackToRest) {
    Load();
    icon->ActivInstrument();
    Frames(45);
    icon->DiactivInstrument();
    EXPECT_EQ(sprite->GetComponent<SpriteRenderer>()->sortingOrder, 10);
    EXPECT_FALSE(icon->_activ);
    Frames(180);
    EXPECT_NEAR(Y(), 0.3f, 1e-3f);
    EXPECT_NEAR(shadow->Node().LocalScale().x, 1, 1e-3f);
    EXPECT_NEAR(shadow->Node().LocalScale().y, 1, 1e-3f);
}

TEST_F(InstrumentTest, TheSelectedPictureGrowsAndShrinksBackToItsSceneSize) {
    Load();
    icon->ActivInstrument();
    Frames(120);
    // The factor applies to the scale from the scene, here 0.5, and does not replace it; that is
    // why deselecting must lead back to 0.5 and not to 1.
    EXPECT_NEAR(sprite->Node().LocalScale().x, 0.5f * Instrument::kActiveScale, 1e-3f);
    EXPECT_NEAR(sprite->Node().LocalScale().y, 0.5f * Instrument::kActiveScale, 1e-3f);
    icon->DiactivInstrument();
    Frames(120);
    EXPECT_NEAR(sprite->Node().LocalScale().x, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->Node().LocalScale().y, 0.5f, 1e-3f);
}

// A low point less than 0.46 below the raised one: the icon rises once and settles there.
TEST_F(InstrumentTest, ShallowBobSettlesAtTheLowPoint) {
    // The low point is 0.8 - 0.5 = 0.3 below the raised one, under the 0.46 limit. In the default
    // it is 0.8 - 0.3 = 0.5 below, over the limit, which is why that icon keeps bobbing.
    Load("[[0, 0.3], [0, 0.8], [0, 0.5]]");
    icon->ActivInstrument();
    Frames(300);
    EXPECT_NEAR(Y(), 0.5f, 1e-3f);
}

TEST_F(InstrumentTest, ThreePositionsAreRequired) {
    std::string s = kIcon;
    s.replace(s.find("POS"), 3, "[[0, 0.3], [0, 0.8]]");
    std::string err;
    EXPECT_FALSE(TryLoadText(s, &err));
    // The error has to name the field, so that whoever edits the scene can find the short array.
    EXPECT_NE(err.find("_posInstrument"), std::string::npos) << err;
}

}  // namespace
}  // namespace salon::test

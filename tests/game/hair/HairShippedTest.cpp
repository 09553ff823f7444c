// The shipped hair: parts/hair.json with hair/layout.txt, and the screenshot fixtures made
// from the same layout.
#include <fstream>
#include <sstream>

#include "tests/game/hair/HairFixture.h"

namespace salon::test {
namespace {

using HairShipped = RuntimeFixture;

// The shipped layout read independently of the game's reader: CR LF lines of ';' fields.
std::vector<std::vector<float>> ReadShippedLayout() {
    // Binary mode keeps the CR on platforms that translate line ends. The path is relative to the
    // working directory; if the file does not open, the result is empty and the callers'
    // comparison with the strand count fails.
    std::ifstream in("assets/hair/layout.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    std::vector<std::vector<float>> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            // The game's reader drops the last character of each line, so an ending without CR
            // would cost the last line its final separator.
            ADD_FAILURE() << "the layout's last line has no CR LF";
            break;
        }
        // The ';' at the end of a line adds no empty field, so a good line gives ten. An empty
        // field would make std::stof throw, which is stricter than the game's reader.
        std::vector<float> fields;
        std::stringstream line(text.substr(at, end - at));
        std::string f;
        while (std::getline(line, f, ';')) fields.push_back(std::stof(f));
        lines.push_back(fields);
        at = end + 2;
    }
    return lines;
}

// Just the shipped part and a camera, so the strands, the reader and the controller under test are
// those of parts/hair.json.
const char* kShippedScene = R"({"include": ["parts/hair.json"], "objects": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})";

// Keeps the order of the children, which the tests rely on: strand k belongs to layout line k.
std::vector<StrandParts> StrandsUnder(GameObject* root) {
    std::vector<StrandParts> out;
    for (Transform* t : root->Node().Children()) out.push_back(StrandParts::Of(&t->Owner()));
    return out;
}

TEST_F(HairShipped, TheLayoutPlacesEveryStrandOfThePart) {
    LoadText(kShippedScene);
    const auto layout = ReadShippedLayout();
    GameObject* root = Find("HairRoot");
    ASSERT_NE(root, nullptr);
    auto strands = StrandsUnder(root);
    ASSERT_GE(strands.size(), 40u);
    ASSERT_EQ(strands.size(), layout.size()) << "one layout line per strand";
    auto* reader = Get<HairTest>("HairTest");
    // The reader and the controller each have their own list of strands, so both are compared with
    // the children of the root.
    ASSERT_EQ(reader->hair.size(), strands.size());
    ASSERT_EQ(FieldOf<std::vector<Hair*>>(*Get<HairController>("HairController"), "_hair").size(),
              strands.size());

    LogCatcher log;
    std::string err;
    // Called by name, through the runtime. The layout has to run before the strands' StartGame,
    // which takes its start values from the placed strands.
    ASSERT_TRUE(runtime::Invoke("HairTest", "StartGame", "", &err)) << err;
    for (auto& p : strands) p.hair->StartGame();
    // The reader logs an error when it stops at a bad line, so an empty log means that no line was
    // refused.
    EXPECT_TRUE(log.Lines().empty()) << log.All();

    // Both kinds must turn up by the end; the range check on each layer would also pass if all the
    // hair were in front.
    bool front = false, back = false;
    for (size_t k = 0; k < strands.size(); ++k) {
        SCOPED_TRACE(k);
        const StrandParts& p = strands[k];
        const std::vector<float>& f = layout[k];
        ASSERT_EQ(f.size(), 10u);
        EXPECT_TRUE(p.node->Owner().CompareTag("Hair"));
        EXPECT_FLOAT_EQ(p.box->size.x, 0.5f);
        EXPECT_EQ(p.node->LocalPosition(), Vector3(f[0], f[1], 0));
        EXPECT_EQ(p.hair->layer, static_cast<int32_t>(f[2]));
        EXPECT_EQ(p.node->LocalRotation(), Quaternion(f[3], f[4], f[5], f[6]));
        EXPECT_EQ(p.node->LocalScale(), Vector3(f[7], f[8], 0));
        // StartGame on the strand has brought the renderer's order into line with the layer from
        // the file.
        EXPECT_EQ(p.renderer->sortingOrder, p.hair->layer);
        // Back hair stays behind the head (2 below the front), front hair starts at 1; a layer
        // of 0 would turn into a front strand under the dryer.
        EXPECT_TRUE(p.hair->layer >= 1 || p.hair->layer <= -3) << p.hair->layer;
        front = front || p.hair->layer >= 1;
        back = back || p.hair->layer <= -3;
        // The roots sit on or near the scalp circle around (0, 1.58), radius 1.22.
        EXPECT_LT(Vector2::Distance({f[0], f[1]}, {0, 1.58f}), 1.3f);
    }
    EXPECT_TRUE(front && back);

    // The sprite arrays in sprite-table order: colour 7 at indexes 12..14.
    for (int curl = 0; curl < 3; ++curl) {
        // Index i holds colour group i / 3 and variant i % 3: index 13 is group 4, which is colour
        // 7, variant 1.
        std::string name = "_spriteHair_" + std::to_string(curl);
        const auto& sprites = FieldOf<std::vector<const Sprite*>>(*strands[0].hair, name.c_str());
        ASSERT_EQ(sprites.size(), 24u);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(sprites[i]->Name(), StrandSprite(curl, kGroupColour[i / 3], i % 3)) << i;
    }
}

TEST_F(HairShipped, EveryCharacterGetsItsStartingHair) {
    LoadText(kShippedScene);
    auto* reader = Get<HairTest>("HairTest");
    auto strands = StrandsUnder(Find("HairRoot"));
    reader->StartGame();
    // The start values taken here are what each SetHairPlayer below resets to, so they must exist
    // before the first choice.
    for (auto& p : strands) p.hair->StartGame();
    // Indexed by character id: character 2, for example, starts with curl 1 and colour 4, so its
    // sprites begin with "hair/s1_c4_v".
    const int curls[6] = {0, 0, 1, 0, 2, 2}, colours[6] = {0, 0, 4, 6, 6, 6};
    std::string err;
    for (int id = 0; id < 6; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(runtime::Invoke("HairController", "SetHairPlayer", std::to_string(id), &err))
            << err;
        for (auto& p : strands) {
            std::string prefix =
                "hair/s" + std::to_string(curls[id]) + "_c" + std::to_string(colours[id]) + "_v";
            EXPECT_EQ(p.SpriteName().rfind(prefix, 0), 0u) << p.SpriteName();
            // Character 5 starts 0.2 shorter than the rest length of 1; the others keep the full
            // length.
            EXPECT_FLOAT_EQ(p.ChildY(), id == 5 ? 0.8f : 1.0f);
        }
    }
}

TEST_F(HairShipped, ScreenshotFixturesStartAsTheGameStartWould) {
    // The fixtures give every strand the start values that the scene start takes after the
    // layout, so that one SetHairPlayer shows the starting hair; they must match the layout.
    const size_t strandCount = ReadShippedLayout().size();
    // One fixture file for each character, checked against the same layout.
    for (int ci = 0; ci < 6; ++ci) {
        SCOPED_TRACE(ci);
        LoadScene("tests/fixtures/hair/char_" + std::to_string(ci) + ".json");
        auto strands = StrandsUnder(Find("HairRoot"));
        ASSERT_EQ(strands.size(), strandCount);
        struct Start {
            Vector2 scale, scaleHair;
            Quaternion rot;
            float xScale;
            int32_t comboLayer;
        };
        // Copied out before anything runs, because StartGame on the strand overwrites these same
        // five values.
        std::vector<Start> preset;
        for (auto& p : strands)
            preset.push_back({FieldOf<Vector2>(*p.hair, "_startScale"),
                              FieldOf<Vector2>(*p.hair, "_startScaleHair"),
                              FieldOf<Quaternion>(*p.hair, "_startRot"),
                              FieldOf<float>(*p.hair, "_xScale"), p.hair->_comboLayer});
        // The same order as at the game's start: place the strands first, then let each take its
        // start values from the result. The fixture's presets must equal what this produces.
        Get<HairTest>("HairTest")->StartGame();
        for (size_t k = 0; k < strands.size(); ++k) {
            SCOPED_TRACE(k);
            Hair& h = *strands[k].hair;
            h.StartGame();
            EXPECT_EQ(FieldOf<Vector2>(h, "_startScale"), preset[k].scale);
            EXPECT_EQ(FieldOf<Vector2>(h, "_startScaleHair"), preset[k].scaleHair);
            EXPECT_EQ(FieldOf<Quaternion>(h, "_startRot"), preset[k].rot);
            EXPECT_EQ(FieldOf<float>(h, "_xScale"), preset[k].xScale);
            EXPECT_EQ(h._comboLayer, preset[k].comboLayer);
        }
    }
}

}  // namespace
}  // namespace salon::test

// The hair layout file: parsing, laying out, data errors, the load-time check and the
// character choice.
#include <optional>

#include "tests/game/hair/HairFixture.h"

namespace salon::test {
namespace {

// Fixture that feeds arbitrary layout text to the reader of a scene that has already loaded. The
// text goes in after the load, so lines that the load-time check would refuse still reach
// StartGame and its own error handling.
class HairLayout : public RuntimeFixture {
protected:
    // Three strands and the layout reader over them, reading `text`.
    void LoadWithText(const std::string& text) {
        // The scene loads with the shipped layout because one with fewer lines than strands is
        // refused at load; three strands fit it. Each call builds the scene anew, so a case starts
        // with no stored lines.
        LoadText(StrandSceneJson(3, "hair/layout.txt"));
        asset._name = "test layout";
        asset._text = text;
        reader = Get<HairTest>("HairTest");
        ASSERT_NE(reader, nullptr);
        reader->hairInfo = &asset;
    }
    StrandParts Strand(int k) { return StrandParts::Of(Find("Root/S" + std::to_string(k))); }

    // The reader holds a pointer to this asset, so it lives in the fixture and outlasts
    // LoadWithText; a test can change its text and parse again.
    TextAsset asset;
    HairTest* reader = nullptr;
};

// What one layout line should leave on its strand, in local coordinates. The variant is the index
// 0..2 that the code in field 9 selects, not the code itself.
struct Placement {
    Vector3 position;
    int32_t layer;
    Quaternion rotation;
    Vector3 scale;
    int32_t variant;
};

void ExpectPlacement(StrandParts p, const Placement& e) {
    EXPECT_EQ(p.node->LocalPosition(), e.position);
    EXPECT_EQ(p.hair->layer, e.layer);
    EXPECT_EQ(p.node->LocalRotation(), e.rotation);
    EXPECT_EQ(p.node->LocalScale(), e.scale);
    EXPECT_EQ(FieldOf<int32_t>(*p.hair, "_idHairPos"), e.variant);
}

// Fields 0 and 1 are the position, 2 the layer, 3 to 6 the quaternion, 7 and 8 the scale, 9 the
// variant code. Splitting at LF leaves "...;7;\r", and the reader drops the last character, here
// the CR. A field counts only when a separator follows it, so the final ';' is what makes field 9
// exist.
const std::string kLine = "0.25;1.5;3;0;0;0.1;0.995;1;1;7;\r\n";
// Code 7 gives variant 1. The scale's z becomes 0 while the template's is 1, so a laid-out strand
// differs from an untouched one even with a scale of 1;1.
const Placement kLinePlaced{{0.25f, 1.5f, 0}, 3, {0, 0, 0.1f, 0.995f}, {1, 1, 0}, 1};

TEST_F(HairLayout, LinesLayOutTheirStrands) {
    struct Case {
        const char* name;
        std::string text;
        int laidOut;                     // strands 0.. laid out, the rest untouched
        size_t stored;                   // lines kept by the parse
        std::optional<Placement> first;  // strand 0 when it differs from kLinePlaced
        const char* log;                 // expected in the error line, or none
    };
    // With no CR, the dropped character is the final ';', so the 7 loses its separator and 9
    // fields remain.
    const std::string lf = "0.25;1.5;3;0;0;0.1;0.995;1;1;7;\n";
    const std::string lfSpare = "0.25;1.5;3;0;0;0.1;0.995;1;1;7;x\n";
    const Case cases[] = {
        {"CR LF", kLine + kLine + kLine, 3, 3, {}, nullptr},
        {"underscores", "0.25_1.5;3_0;0_0.1;0.995_1;1_7_\r\n" + kLine + kLine, 3, 3, {}, nullptr},
        {"LF loses the last separator", lf + lf + lf, 0, 3, {}, "has 9 fields"},
        {"LF with a spare character", lfSpare + lfSpare + lfSpare, 3, 3, {}, nullptr},
        {"lenient decimals", "0,5;1e-1;2;;0;0;1;$1.5;(2);9;\r\n" + kLine + kLine, 3, 3,
         Placement{{5, 0.1f, 0}, 2, {0, 0, 0, 1}, {1.5f, -2, 0}, 2}, nullptr},
        {"a blank CR LF line takes a line",
         kLine + "\r\n" + kLine + kLine,
         1,
         4,
         {},
         "line 2 (strand 1): has 0 fields"},
        {"blank LF lines are skipped",
         lfSpare + "\n\n" + lfSpare + "\n" + lfSpare,
         3,
         3,
         {},
         nullptr},
        {"lines beyond the strands", kLine + kLine + kLine + kLine + kLine, 3, 5, {}, nullptr},
        {"fields after field 9",
         "0.25;1.5;3;0;0;0.1;0.995;1;1;7;x;y;\r\n" + kLine + kLine,
         3,
         3,
         {},
         nullptr},
        {"field 2 not a whole number",
         kLine + "0;0;2.5;0;0;0;1;1;1;1;\r\n" + kLine,
         1,
         3,
         {},
         "field 2 \"2.5\" is not a whole number"},
        {"empty field 9",
         kLine + kLine + "0;0;1;0;0;0;1;1;1;;\r\n",
         2,
         3,
         {},
         "field 9 \"\" is not a whole number"},
        {"too few lines", kLine, 1, 1, {}, "line 2 (strand 1): missing"},
        {"unknown variant code", "0.25;1.5;3;0;0;0.1;0.995;1;1;3;\r\n" + kLine + kLine, 3, 3,
         Placement{{0.25f, 1.5f, 0}, 3, {0, 0, 0.1f, 0.995f}, {1, 1, 0}, 2}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadWithText(c.text);
        // An ASSERT inside LoadWithText returns from that helper only, so the test must stop here
        // itself.
        if (HasFatalFailure()) return;
        FieldOf<int32_t>(*Strand(0).hair, "_idHairPos") = 2;  // kept by an unknown code
        // Created after the load, so that it collects just what StartGame logs.
        LogCatcher log;
        reader->StartGame();
        EXPECT_EQ(reader->DictionaryLines().size(), c.stored);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            StrandParts p = Strand(k);
            if (k < c.laidOut) {
                ExpectPlacement(p, k == 0 && c.first ? *c.first : kLinePlaced);
            } else {
                // The template's own values: a strand past the bad line must not be partly placed.
                EXPECT_EQ(p.node->LocalPosition(), Vector3(0, 0, 0));
                EXPECT_EQ(p.node->LocalScale(), Vector3(1, 1, 1));
            }
        }
        if (c.log) {
            // One line in total: the strands after the bad line are not reported one by one.
            ASSERT_EQ(log.Lines().size(), 1u) << log.All();
            EXPECT_NE(log.Lines()[0].find(c.log), std::string::npos) << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find("not laid out"), std::string::npos);
        } else {
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        }
    }
}

TEST_F(HairLayout, EveryParseAddsACopyAndTheLayoutReadsTheFirst) {
    LoadWithText(kLine + kLine + kLine + "\r\n");
    reader->StartGame();
    reader->StartGame();
    // Held by reference, so the size checked after the third parse below is the reader's current
    // one.
    const auto& lines = reader->DictionaryLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(FieldOf<int32_t>(*reader, "_keyLines"), 8);
    EXPECT_EQ(lines.at(3), std::vector<std::string>{});  // the blank line
    EXPECT_EQ(lines.at(4), lines.at(0));
    EXPECT_EQ(lines.at(6).size(), 10u);
    EXPECT_EQ(lines.at(6)[6], "0.995");
    EXPECT_EQ(lines.at(7), std::vector<std::string>{});
    // The raw lines are replaced by each parse, unlike the dictionary, which grows.
    EXPECT_EQ(FieldOf<std::vector<std::string>>(*reader, "_lines").size(), 4u);

    // A different text parsed now lands under keys 8..; the strands keep the first copy.
    asset._text = "9;9;9;0;0;0;1;2;2;9;\r\n9;9;9;0;0;0;1;2;2;9;\r\n9;9;9;0;0;0;1;2;2;9;\r\n";
    // Three more entries make 8 + 3 = 11. Strand k reads key k, so the new text under keys 8 to 10
    // is stored but never placed.
    reader->StartGame();
    EXPECT_EQ(lines.size(), 11u);
    for (int k = 0; k < 3; ++k) ExpectPlacement(Strand(k), kLinePlaced);
}

TEST_F(HairLayout, CharacterChoiceLaysOutAgainAndResetsEveryStrand) {
    LoadText(StrandSceneJson(3, "hair/layout.txt"));
    auto* reader = Get<HairTest>("HairTest");
    auto* controller = Get<HairController>("HairController");
    ASSERT_TRUE(reader && controller);
    // As the scene start does it: lay out, then let every strand take its start values.
    reader->StartGame();
    const size_t fileLines = reader->DictionaryLines().size();
    // This must follow the layout: the strands record their present scale and rotation as the
    // values a later reset returns to, and before it they would record the template's.
    for (int k = 0; k < 3; ++k) Strand(k).hair->StartGame();
    std::vector<Vector3> positions, scales;
    std::vector<Quaternion> rotations;
    for (int k = 0; k < 3; ++k) {
        positions.push_back(Strand(k).node->LocalPosition());
        scales.push_back(Strand(k).node->LocalScale());
        rotations.push_back(Strand(k).node->LocalRotation());
    }
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 3; ++k) {  // what the tools may have done meanwhile
            StrandParts p = Strand(k);
            p.node->SetLocalPosition({4, 4, 0});
            p.node->SetRotation(Quaternion::FromZ(77));
            // One cut takes the length from 1 to 0.97, so the length check below fails if the
            // choice does not restore it.
            p.hair->SetScisors();
            p.hair->layer = 50;
        }
        // Character 4 has curl 2, colour 6 and no shortening, hence the full length of 1 expected
        // below.
        controller->SetHairPlayer(4);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            StrandParts p = Strand(k);
            EXPECT_EQ(p.node->LocalPosition(), positions[k]);
            EXPECT_EQ(p.node->LocalScale(), scales[k]);
            EXPECT_EQ(p.node->LocalRotation(), rotations[k]);
            EXPECT_EQ(p.renderer->sortingOrder, p.hair->layer);
            EXPECT_FLOAT_EQ(p.hair->leng, 1.0f);
            EXPECT_EQ(p.hair->_idHairColor, 6);
            // Only the prefix is compared, because the variant at the end comes from each strand's
            // own layout line.
            EXPECT_EQ(p.SpriteName().rfind("hair/s2_c6_v", 0), 0u) << p.SpriteName();
        }
    }
    // Three parses of the same file: three copies under keys 0 .. 3 x lines - 1.
    EXPECT_EQ(reader->DictionaryLines().size(), 3 * fileLines);
    EXPECT_EQ(FieldOf<int32_t>(*reader, "_keyLines"), static_cast<int32_t>(3 * fileLines));
}

TEST_F(HairLayout, TheLoadCheckNamesTheLineAndTheFix) {
    // Splitting at LF alone leaves the CR on the line as the character to be dropped.
    const std::vector<std::string> seps{"\n"};
    const std::string lfSpare = "0.25;1.5;3;0;0;0.1;0.995;1;1;7;x\n";
    struct Case {
        const char* name;
        std::string text;
        size_t strands;
        const char* why;  // null: the layout is fine
    };
    const Case cases[] = {
        {"fine", kLine + kLine, 2, nullptr},
        {"too few lines", kLine + kLine, 3, "the layout has 2 lines for 3 strands"},
        {"LF ends", "0;0;1;0;0;0;1;1;1;1;\n", 1,
         "layout line 1 (strand 0) has 9 fields, needs 10 (its last character is dropped"},
        {"bad field 9", kLine + kLine + "0;0;1;0;0;0;1;1;1;x;\r\n", 3,
         "layout line 3 (strand 2) field 9 \"x\" is not a whole number"},
        {"file lines count the skipped blank ones", lfSpare + "\n" + lfSpare + "0;0;a;\n", 3,
         "layout line 4 (strand 2) has 2 fields"},
        {"bad field 2", "0;0;;0;0;0;1;1;1;1;\r\n", 1, "field 2 \"\" is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        bool ok = HairTest::CheckLayout(c.text, seps, c.strands, &why);
        EXPECT_EQ(ok, c.why == nullptr) << why;
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
            // Whatever the fault, the message must also mention the line ending the file needs.
            EXPECT_NE(why.find("CR LF"), std::string::npos) << why;
        }
    }
}

TEST_F(HairLayout, ScenesWithBadHairDataDoNotLoad) {
    std::string err;
    // More strands than the shipped layout has lines.
    EXPECT_FALSE(TryLoadText(StrandSceneJson(200, "hair/layout.txt"), &err));
    // The error has to name the object and the component, so that the scene's author can find the
    // entry.
    EXPECT_NE(err.find("object \"HairTest\": component \"HairTest\""), std::string::npos) << err;
    EXPECT_NE(err.find("lines for 200 strands"), std::string::npos) << err;

    // A strand whose sprite array is short.
    EXPECT_FALSE(TryLoadText(R"({"include": [)" + ScenePart("strand") + R"(], "objects": [
        {"name": "S0", "template": "Strand", "components": [
            {"type": "Hair", "fields": {"_spriteHair_1": ["hair/s1_c0_v0"]}}]}]})",
                             &err));
    // 24 is 8 colours times 3 variants.
    EXPECT_NE(err.find("field \"_spriteHair_1\": holds 1 entry; give exactly 24"),
              std::string::npos)
        << err;

    // A controller without its layout reader.
    EXPECT_FALSE(TryLoadText(
        "{\"objects\": [{\"name\": \"C\", \"components\": [{\"type\": \"HairController\"}]}]}",
        &err));
    EXPECT_NE(err.find("field \"_hairTest\": must be set"), std::string::npos) << err;
}

}  // namespace
}  // namespace salon::test

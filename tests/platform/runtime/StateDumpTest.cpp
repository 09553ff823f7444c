// The state dump of the automation contract: every documented key, with the value kinds that QA
// scripts read (references as ids, assets by name, enumerations by name).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/Collider2D.h"
#include "platform/Time.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestLinks.h"

namespace salon {
namespace {

using json = nlohmann::json;

// The fixture builds one world, takes one dump of it and keeps the parsed result, so the tests
// only read. Two scenes are loaded to have both a kept object and freshly loaded ones, and the
// expected numbers in the tests follow from the scene text and the frames run in SetUp.
class StateDumpTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.width = 800;
        config.height = 600;
        config.fixedFrameTime = 0.02f;
        RuntimeFixture::SetUp();
        LoadText(R"({"objects": [{"name": "Keeper", "components": [{"type": "TestLinks"}]}]})",
                 "First");
        // This must come before the second load, which replaces "First": the mark is what carries
        // Keeper over into the dump.
        scenes::KeepAcrossLoads(*Find("Keeper"));
        // Box and Line are placed to overlap. The collider of 1 by 0.5 scaled by (2, 3) is 2 by
        // 1.5, and turned by 90 degrees it spans 1.5 across and 2 up. Its offset of 0.25 becomes
        // 0.5 upwards, so it is centred at (1, 2.5), and the edge at x = 1 from -5 to 5 runs
        // through it. Moving either one changes what `touching` lists.
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Hidden", "active": false, "children": [{"name": "Inside"}]},
            {"name": "Box", "position": [1, 2, 3], "rotation": 90, "scale": [2, 3],
             "components": [
               {"type": "BoxCollider2D", "fields": {"size": [1, 0.5], "offset": [0.25, 0]}},
               {"type": "SpriteRenderer", "enabled": false, "fields": {
                 "sprite": "icons/comb", "sortingOrder": 3, "color": [1, 0, 0, 0.5]}}]},
            {"name": "Line", "components": [
              {"type": "EdgeCollider2D", "fields": {"points": [[1, -5], [1, 5]]}}]},
            {"name": "Links", "components": [{"type": "TestLinks", "fields": {
              "target": "Hidden/Inside", "anchor": "Box", "box": "Box", "sprites": ["Box"],
              "objects": {"children": "Hidden"}, "icon": "icons/comb", "mood": "busy",
              "numbers": [3, 1], "where": [0.5, -1], "tint": "#ff000080", "label": "hi"}},
              {"type": "TestLinks", "fields": {"mood": 3}}]}]})",
                 "Second");
        // Set after the loads and before the frames, so that all four frames run at half speed and
        // scaled time differs from real time.
        runtime::SetTimeScale(0.5f);
        Frames(4);
        dump = json::parse(runtime::DumpState());
    }
    // Returns a reference into `dump`, valid while the dump is left unchanged. For an unknown path
    // the test is marked failed and a static null is returned, so the reference never dangles.
    const json& Object(const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return o;
        static const json none;
        ADD_FAILURE() << "no object " << path << " in the dump";
        return none;
    }
    // `nth` counts down only on components of the wanted type, because && skips the decrement for
    // the others: with nth = 1 the first match leaves 0 and the second is returned.
    const json& Component(const std::string& path, const std::string& type, int nth = 0) {
        for (const json& c : Object(path)["components"])
            if (c["type"] == type && nth-- == 0) return c;
        static const json none;
        ADD_FAILURE() << "no " << type << " on " << path;
        return none;
    }
    // Read from the live object, not from the dump, so references in the dump are checked against
    // the runtime's own ids.
    uint32_t Id(const std::string& path) { return Find(path)->Id(); }
    json dump;
};

TEST_F(StateDumpTest, TopLevelKeys) {
    EXPECT_EQ(dump["frame"], 4);
    // Four frames of 0.02 s make 0.08 s of real time, and half of that, 0.04 s, at time scale 0.5.
    EXPECT_NEAR(dump["time"].get<double>(), 0.04, 1e-6);
    EXPECT_NEAR(dump["realtime"].get<double>(), 0.08, 1e-6);
    EXPECT_EQ(dump["timeScale"], 0.5);
    EXPECT_EQ(dump["screen"], json::array({800, 600}));
    // The kept object's own scene is not listed here, though the object names it.
    EXPECT_EQ(dump["scenes"], json::array({"Second"}));
    EXPECT_EQ(dump["statics"]["TestLinks.awakeCount"], 3) << "one kept, two loaded";
    ASSERT_TRUE(dump["objects"].is_array());
}

TEST_F(StateDumpTest, EveryObjectWithEveryKeyHiddenAndKeptOnesIncluded) {
    std::set<uint32_t> ids;
    std::set<std::string> paths;
    for (const json& o : dump["objects"]) {
        for (const char* key :
             {"id", "name", "path", "scene", "tag", "activeSelf", "activeInHierarchy", "position",
              "localPosition", "localRotation", "localScale", "components"})
            EXPECT_TRUE(o.contains(key)) << key << " missing in " << o.dump();
        EXPECT_TRUE(ids.insert(o["id"].get<uint32_t>()).second) << "ids are unique";
        paths.insert(o["path"].get<std::string>());
        for (const json& c : o["components"]) {
            EXPECT_TRUE(c["type"].is_string());
            EXPECT_TRUE(c["enabled"].is_boolean());
            EXPECT_TRUE(c["fields"].is_object());
        }
    }
    // Compared as a set: the order of objects in the dump does not matter, but one missing or
    // extra path fails.
    EXPECT_EQ(paths, (std::set<std::string>{"Keeper", "Cam", "Hidden", "Hidden/Inside", "Box",
                                            "Line", "Links"}));

    EXPECT_EQ(Object("Keeper")["scene"], "DontDestroyOnLoad");
    EXPECT_EQ(Object("Box")["scene"], "Second");
    EXPECT_EQ(Object("Cam")["tag"], "MainCamera");
    EXPECT_EQ(Object("Hidden")["activeSelf"], false);
    // An object's own flag stays true under an inactive parent; only the flag for the hierarchy
    // turns false.
    EXPECT_EQ(Object("Hidden/Inside")["activeSelf"], true);
    EXPECT_EQ(Object("Hidden/Inside")["activeInHierarchy"], false);
    EXPECT_EQ(Object("Hidden/Inside")["name"], "Inside");

    const json& box = Object("Box");
    EXPECT_EQ(box["position"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(box["localPosition"], json::array({1.0, 2.0, 3.0}));
    // The scene gives two scale values; z comes out as 1.
    EXPECT_EQ(box["localScale"], json::array({2.0, 3.0, 1.0}));
    // Stops the test before the indexing below, which on a const array has no bounds check.
    ASSERT_EQ(box["localRotation"].size(), 4u);
    // The quaternion is in x, y, z, w order: 90 degrees about z gives sin 45° in z and cos 45° in
    // w, both about 0.7071.
    EXPECT_NEAR(box["localRotation"][2].get<double>(), std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(box["localRotation"][3].get<double>(), std::sqrt(0.5), 1e-6);
}

TEST_F(StateDumpTest, RuntimeComponentFieldsAndTouching) {
    const json& box = Component("Box", "BoxCollider2D");
    EXPECT_EQ(box["enabled"], true);
    EXPECT_EQ(box["fields"]["size"], json::array({1.0, 0.5}));
    EXPECT_EQ(box["fields"]["offset"], json::array({0.25, 0.0}));
    // Contacts are listed from both sides, each collider naming the other's object id.
    EXPECT_EQ(box["fields"]["touching"], json::array({Id("Line")}));
    const json& line = Component("Line", "EdgeCollider2D");
    EXPECT_EQ(line["fields"]["points"], json::parse("[[1.0, -5.0], [1.0, 5.0]]"));
    EXPECT_EQ(line["fields"]["touching"], json::array({Id("Box")}));

    const json& sprite = Component("Box", "SpriteRenderer");
    EXPECT_EQ(sprite["enabled"], false);
    EXPECT_EQ(sprite["fields"]["sprite"], "icons/comb");
    EXPECT_EQ(sprite["fields"]["sortingOrder"], 3);
    EXPECT_EQ(sprite["fields"]["color"], json::array({1.0, 0.0, 0.0, 0.5}));
    // The scene sets no clearFlags, so this is the camera's default, written by name.
    EXPECT_EQ(Component("Cam", "Camera")["fields"]["clearFlags"], "SolidColor");
}

TEST_F(StateDumpTest, GameFieldsPrivateOnesIncluded) {
    const json& f = Component("Links", "TestLinks")["fields"];
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(f["target"], (json{{"ref", Id("Hidden/Inside")}}));
    EXPECT_EQ(f["anchor"], (json{{"ref", Id("Box")}}));
    // A reference to a component also carries its type, since the id alone names just the object.
    EXPECT_EQ(f["box"], (json{{"ref", Id("Box")}, {"component", "BoxCollider2D"}}));
    EXPECT_EQ(f["sprites"],
              json::array({json{{"ref", Id("Box")}, {"component", "SpriteRenderer"}}}));
    // The scene's {"children": "Hidden"} becomes a list of that object's children, here the single
    // one, inactive or not.
    EXPECT_EQ(f["objects"], json::array({json{{"ref", Id("Hidden/Inside")}}}));
    EXPECT_EQ(f["icon"], "icons/comb");
    EXPECT_EQ(f["mood"], "busy");
    EXPECT_EQ(f["numbers"], json::array({3, 1}));
    EXPECT_EQ(f["where"], json::array({0.5, -1.0}));
    // Alpha 80 in hex is 128 of 255, about 0.502. The comparison is exact, so the dump must not
    // round the float.
    EXPECT_EQ(f["tint"][3], 128.0f / 255.0f);
    EXPECT_EQ(f["label"], "hi");
    // Not set by the scene: the value comes from the component itself.
    EXPECT_EQ(f["_secret"], 7);

    // The second TestLinks sets only its mood, so the rest shows how unset fields are written:
    // null for a reference or an asset, an empty array for a list.
    const json& plain = Component("Links", "TestLinks", 1)["fields"];
    EXPECT_EQ(plain["mood"], 3) << "a value without a name is its number";
    EXPECT_TRUE(plain["target"].is_null());
    EXPECT_TRUE(plain["box"].is_null());
    EXPECT_TRUE(plain["icon"].is_null());
    EXPECT_EQ(plain["sprites"], json::array());
}

}  // namespace
}  // namespace salon

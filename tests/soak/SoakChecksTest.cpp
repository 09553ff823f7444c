// The soak's checks on a state dump: a dump of a sound game passes, and each broken rule is found.
#include "soak/SoakChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ScriptLine.h"
#include "soak/Monkey.h"

namespace salon::soak {
namespace {

using json = nlohmann::json;

// The object's name is what follows the last slash: "Decor/_hats0" gives "_hats0". A path with no
// slash is its own name, since npos + 1 wraps to 0.
json Object(int id, const std::string& path, json components, bool active = true) {
    return json::object({{"id", id},
                         {"name", path.substr(path.rfind('/') + 1)},
                         {"path", path},
                         {"scene", "Scenes_0"},
                         {"activeInHierarchy", active},
                         {"position", json::array({0, 0, 0})},
                         {"localPosition", json::array({0, 0, 0})},
                         {"localScale", json::array({1, 1, 1})},
                         {"components", components}});
}

json Component(const std::string& type, json fields) {
    return json::object({{"type", type}, {"enabled", true}, {"fields", fields}});
}

// A reference is only an id. SoundState() holds no objects for 21, 30 and 31, and the first test
// still expects that dump to pass.
json Ref(int id) {
    return json::object({{"ref", id}});
}

// A small dump shaped as the game's: a page scroll, three decoration groups, a strand, a pool
// and the camera picture. Lists are spelled json::array: a braced list of one JSON value would
// be that value itself with some compilers.
json SoundState() {
    json objects = json::array();
    json scroll =
        json::object({{"index", 3}, {"_hair", json::array({Ref(20)})}, {"_decor", json::array()}});
    objects.push_back(
        Object(1, "Systems/Scroll", json::array({Component("CameraScroll", scroll)})));
    json groups = json::object();
    // The id runs on across the groups: _buses takes 10 to 12, _glases 13 to 15, _hats 16 to 18.
    // The strand below has id 20, so a fourth group of three would collide with it.
    int id = 10;
    for (const char* group : {"_buses", "_glases", "_hats"}) {
        groups[group] = json::array();
        for (int i = 0; i < 3; ++i, ++id) {
            // Only the middle item of each group is worn, so a group has exactly one in use.
            // Setting `used` on item 0 as well is enough to make two.
            json decor = json::object({{"used", i == 1}});
            objects.push_back(Object(id, std::string("Decor/") + group + std::to_string(i),
                                     json::array({Component("Decor", decor)})));
            groups[group].push_back(json::object({{"component", "Decor"}, {"ref", id}}));
        }
    }
    objects.push_back(
        Object(2, "Systems/DecorController", json::array({Component("DecorController", groups)})));
    // `leng` and `_posCombo` hold plain numbers here; the cases below put null in their place,
    // which is how this JSON library writes a number that is not finite.
    json strand =
        json::object({{"leng", 0.5}, {"_posCombo", json::array({0, 1, 0})}, {"_hair", Ref(21)}});
    objects.push_back(Object(20, "HairRoot/Strand_00", json::array({Component("Hair", strand)})));
    // Two bubbles are the size that a later dump is measured against.
    json pool = json::object({{"_buble", json::array({Ref(30), Ref(31)})}});
    objects.push_back(Object(3, "Systems/InstrumentController",
                             json::array({Component("InstrumentController", pool)})));
    // The picture is inactive and the camera stopped, so switching `isPlaying` alone gives the
    // forbidden pair.
    json camera = json::object({{"isPlaying", false}});
    objects.push_back(
        Object(4, "Head/Picture", json::array({Component("CameraImageView", camera)}), false));
    return json::object(
        {{"frame", 10}, {"scenes", json::array({"Scenes_0"})}, {"objects", objects}});
}

// Returns a reference into `state`, so an assignment through it edits the dump in place. The first
// object with that path and component type wins.
json& Fields(json& state, const std::string& path, const std::string& type) {
    for (json& o : state["objects"])
        if (o["path"] == path)
            for (json& c : o["components"])
                if (c["type"] == type) return c["fields"];
    // Throwing makes a mistyped path or type fail the test; otherwise a case would leave the dump
    // sound and seem to show that the rule is not checked.
    throw std::runtime_error("no " + type + " on " + path);
}

TEST(SoakChecks, ASoundGamePassesAndEachBrokenRuleIsFound) {
    // One SoakChecks sees both dumps because the pool rule compares a dump with an earlier one;
    // the second call shows that unchanged pools raise nothing.
    SoakChecks sound;
    EXPECT_TRUE(sound.Check(SoundState()).empty());
    EXPECT_TRUE(sound.Check(SoundState()).empty()) << "the same pools twice";

    // `breakIt` edits a fresh sound dump so that it breaks one rule, and `found` is a part of the
    // message expected for it. `name` only labels failures.
    struct Case {
        const char* name;
        std::function<void(json&)> breakIt;
        const char* found;
    } cases[] = {
        {"page past the last",
         [](json& s) { Fields(s, "Systems/Scroll", "CameraScroll")["index"] = 7; }, "page index 7"},
        {"page before the first",
         [](json& s) { Fields(s, "Systems/Scroll", "CameraScroll")["index"] = -1; },
         "page index -1"},
        {"two hats worn", [](json& s) { Fields(s, "Decor/_hats0", "Decor")["used"] = true; },
         "2 items of _hats worn"},
        {"a strand length not finite",
         [](json& s) { Fields(s, "HairRoot/Strand_00", "Hair")["leng"] = nullptr; },
         "strand field leng"},
        {"a strand point not finite",
         [](json& s) { Fields(s, "HairRoot/Strand_00", "Hair")["_posCombo"][1] = nullptr; },
         "strand field _posCombo"},
        {"a strand placed nowhere",
         [](json& s) {
             // The position belongs to the object and not to a component, so Fields() cannot reach
             // it and the objects are searched here.
             for (json& o : s["objects"])
                 if (o["path"] == "HairRoot/Strand_00") o["position"][0] = nullptr;
         },
         "strand position is not finite"},
        {"the camera runs hidden",
         [](json& s) { Fields(s, "Head/Picture", "CameraImageView")["isPlaying"] = true; },
         "the camera runs while its picture is hidden"},
        {"a pool lost a bubble",
         [](json& s) {
             // Erases by index, leaving one reference of the two. The message can name the old
             // size only because the same checks saw the sound dump first.
             Fields(s, "Systems/InstrumentController", "InstrumentController")["_buble"].erase(0);
         },
         "pool of 2 now holds 1"},
    };
    for (const Case& c : cases) {
        // New checks for each case, so that nothing remembered from one broken dump reaches the
        // next.
        SoakChecks checks;
        // This first pass also shows the checks the pool at its full size of 2, which the last
        // case depends on.
        ASSERT_TRUE(checks.Check(SoundState()).empty()) << c.name;
        json state = SoundState();
        c.breakIt(state);
        std::vector<std::string> broken = checks.Check(state);
        // Exactly one finding is wanted: a break must not set off a second rule. It is an ASSERT
        // because the next line reads broken[0].
        ASSERT_EQ(broken.size(), 1u) << c.name;
        EXPECT_NE(broken[0].find(c.found), std::string::npos) << c.name << ": " << broken[0];
    }
    // The camera may run while its picture shows.
    json shown = SoundState();
    // The counterpart of the hidden camera case: `isPlaying` is true there too, and only the
    // active flag turns the finding into a pass.
    for (json& o : shown["objects"])
        if (o["path"] == "Head/Picture") o["activeInHierarchy"] = true;
    Fields(shown, "Head/Picture", "CameraImageView")["isPlaying"] = true;
    EXPECT_TRUE(SoakChecks().Check(shown).empty());
}

// Two monkeys with seed 5 and one with seed 6 learn the same dump and are then stepped together,
// so a difference in their lines can come only from the seed.
TEST(Monkey, SameSeedSamePlayEveryLineWellFormed) {
    json state = SoundState();
    // The two kinds of button are named differently: a C_Button by its `nameButton` field ("Comb",
    // not "Icon_00"), a UiButton by the name of its object ("Photo").
    state["objects"].push_back(
        Object(40, "Shelf/Icon_00",
               json::array({Component("C_Button", json::object({{"nameButton", "Comb"}}))})));
    state["objects"].push_back(
        Object(41, "SideButtons/Photo", json::array({Component("UiButton", json::object())})));
    Monkey a(5, "/tmp/shot.png"), b(5, "/tmp/shot.png"), other(6, "/tmp/shot.png");
    a.Learn(state);
    b.Learn(state);
    other.Learn(state);
    EXPECT_EQ(a.Buttons(), std::vector<std::string>{"Comb"});
    EXPECT_EQ(a.UiButtons(), std::vector<std::string>{"Photo"});
    int differ = 0, presses = 0, clicks = 0, hosts = 0;
    for (int i = 0; i < 2000; ++i) {
        // Each monkey must be asked exactly once a turn. An extra call to one would shift its
        // sequence and the comparison would no longer be line by line.
        const std::string line = a.Next();
        EXPECT_EQ(line, b.Next());
        differ += line != other.Next();
        app::ScriptCommand command;
        std::string why;
        EXPECT_TRUE(app::ParseScriptLine(line, &command, &why)) << line << ": " << why;
        presses += line == "press Comb";
        clicks += line == "click Photo";
        // Host lines are counted by the parsed operation, not by their text, so the count relies
        // on the parse above having filled `command`.
        hosts += command.op == app::ScriptOp::Host;
    }
    // The two seeds may give the same line at the same turn by chance, so the test asks only that
    // more than half of the 2000 differ.
    EXPECT_GT(differ, 1000) << "another seed plays otherwise";
    EXPECT_GT(presses, 0);
    EXPECT_GT(clicks, 0);
    EXPECT_GT(hosts, 0);
}

}  // namespace
}  // namespace salon::soak

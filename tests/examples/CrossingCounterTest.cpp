// The manual's example component on the mechanics fixture: the fixture's edge trigger, dragged by
// its handle, crosses the box that carries the counter. Also checks that docs/developing.md shows
// the example's files as they are.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "examples/CrossingCounter.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

using json = nlohmann::json;

const std::string kSource = SALON_SOURCE_DIR;

// The mechanics fixture with a counter on its box (`counter` holds the component's fields) and
// the test dragger on the stroke.
std::string MechanicsWithCounter(const json& counter) {
    json scene = json::parse(test::TempFolder::Read(kSource + "/tests/fixtures/mechanics.json"));
    for (json& o : scene["objects"]) {
        if (o["name"] == "Box")
            o["components"].push_back({{"type", "CrossingCounter"}, {"fields", counter}});
        if (o["name"] == "Stroke") o["components"].push_back({{"type", "TestDragger"}});
    }
    return scene.dump();
}

const json kCounter = {
    {"_sprite", "."}, {"colors", {"#ff0000", "#00ff00", "#0000ff"}}, {"swelling", "big"}};

class CrossingCounterTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.fixedFrameTime = 0.02f;  // one physics step a frame
        RuntimeFixture::SetUp();
        LoadText(MechanicsWithCounter(kCounter), "mechanics");
        counter = Get<CrossingCounter>("Box");
        ASSERT_NE(counter, nullptr);
    }
    // Drags the stroke by its handle off the box to the right, then back across it to the left.
    void DragAcrossAndBack() {
        const Vector2 handle{-1.6f, 0.1f};
        Down(handle);
        Drag(handle, {1.5f, 0.1f}, 12);
        Drag({1.5f, 0.1f}, {-3.5f, 0.1f}, 20);
        Up();
    }
    Color Tint() { return Get<SpriteRenderer>("Box")->color; }
    CrossingCounter* counter = nullptr;
};

TEST_F(CrossingCounterTest, EveryCrossingCountsAndTakesTheNextColour) {
    EXPECT_EQ(Tint(), Color(1, 0, 0, 1)) << "the first colour shows from the start";
    Frames(1);
    EXPECT_EQ(counter->crossings, 1) << "the fixture starts with the edge across the box";
    EXPECT_EQ(Tint(), Color(0, 1, 0, 1));
    DragAcrossAndBack();
    EXPECT_EQ(counter->crossings, 2);
    EXPECT_EQ(Tint(), Color(0, 0, 1, 1));
    EXPECT_EQ(CrossingCounter::totalCrossings, 2);

    counter->Restart();
    EXPECT_EQ(counter->crossings, 0);
    EXPECT_EQ(Tint(), Color(1, 0, 0, 1));
    EXPECT_EQ(CrossingCounter::totalCrossings, 2) << "the run's count is not the counter's";
}

TEST_F(CrossingCounterTest, ACrossingSwellsTheBoxForATenthOfASecond) {
    const Vector3 rest = Find("Box")->Node().LocalScale();
    Frames(1);  // the first crossing
    EXPECT_FLOAT_EQ(Find("Box")->Node().LocalScale().x, rest.x * 1.3f);
    EXPECT_FLOAT_EQ(Find("Box")->Node().LocalScale().y, rest.y * 1.3f);
    Frames(6);  // 0.12 s
    EXPECT_EQ(Find("Box")->Node().LocalScale(), rest);
}

TEST_F(CrossingCounterTest, TheRunsCountOutlivesTheScene) {
    Frames(1);
    LoadText(MechanicsWithCounter(kCounter), "mechanics");
    Frames(1);
    EXPECT_EQ(Get<CrossingCounter>("Box")->crossings, 1);
    EXPECT_EQ(CrossingCounter::totalCrossings, 2);
}

struct BadCounter {
    const char* name;
    json fields;
    const char* message;
};

void PrintTo(const BadCounter& c, std::ostream* os) {
    *os << c.name;
}

class CrossingCounterLoad : public test::RuntimeFixture,
                            public ::testing::WithParamInterface<BadCounter> {};

TEST_P(CrossingCounterLoad, NamesTheFieldAndTheFix) {
    std::string error;
    EXPECT_FALSE(TryLoadText(MechanicsWithCounter(GetParam().fields), &error, "mechanics"));
    EXPECT_NE(error.find("component \"CrossingCounter\""), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossingCounterLoad,
    ::testing::Values(BadCounter{"NoSprite", {{"colors", {"#ffffff"}}}, "\"_sprite\""},
                      BadCounter{"NoColours",
                                 {{"_sprite", "."}, {"colors", json::array()}},
                                 "field \"colors\": holds 0 entries; give at least 1"},
                      BadCounter{"UnknownSwelling",
                                 {{"_sprite", "."}, {"colors", {"#ffffff"}}, {"swelling", "huge"}},
                                 "\"huge\" is not a Swelling"}));

// Each code block of the manual that starts with a line "// examples/NAME" shows that file whole.
TEST(DevelopingManual, ShowsTheExampleFilesAsTheyAre) {
    const std::string manual = test::TempFolder::Read(kSource + "/docs/developing.md");
    std::vector<std::string> shown;
    for (size_t at = manual.find("```cpp\n// examples/"); at != std::string::npos;
         at = manual.find("```cpp\n// examples/", at + 1)) {
        const size_t nameStart = at + 10, nameEnd = manual.find('\n', nameStart);
        const size_t end = manual.find("```\n", nameEnd);
        ASSERT_NE(end, std::string::npos) << "an example block is not closed";
        const std::string name = manual.substr(nameStart, nameEnd - nameStart);
        const std::string file = test::TempFolder::Read(kSource + "/" + name);
        EXPECT_EQ(manual.substr(nameEnd + 1, end - nameEnd - 1), file)
            << "docs/developing.md shows " << name << " differently: copy the file into the manual";
        shown.push_back(name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"examples/CrossingCounter.h",
                                               "examples/CrossingCounter.cpp"}));
}

}  // namespace
}  // namespace salon

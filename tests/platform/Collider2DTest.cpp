// Trigger overlaps as components see them: begin / continue / end after each physics step,
// colliders switched off mid-overlap, and edge colliders whose points are replaced while they
// cross a box.
#include "platform/Collider2D.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "platform/Scene.h"
#include "platform/Time.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestProbe.h"

namespace salon {
namespace {

using test::TestProbe;

class TriggerTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.fixedFrameTime = time::kFixedStep;  // one physics step a frame
        RuntimeFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "A", "components": [{"type": "BoxCollider2D"}, {"type": "TestProbe"}]},
            {"name": "Holder", "position": [5, 0], "children": [
              {"name": "B", "components": [{"type": "BoxCollider2D"}, {"type": "TestProbe"}]}]},
            {"name": "E", "position": [0, 20], "components": [
              {"type": "EdgeCollider2D", "fields": {"points": [[0, -2], [0, 2]]}},
              {"type": "TestProbe"}]}]})");
        a = Get<TestProbe>("A");
        b = Get<TestProbe>("Holder/B");
        e = Get<TestProbe>("E");
        ASSERT_TRUE(a && b && e);
        Frames(1);
    }
    uint64_t Frame() const { return time::FrameCount(); }
    std::string At(const char* other, uint64_t frame) {
        return std::string(other) + "@" + std::to_string(frame);
    }
    void Move(const char* path, Vector2 p) { Find(path)->Node().SetPosition({p.x, p.y, 0}); }

    TestProbe *a = nullptr, *b = nullptr, *e = nullptr;
};

TEST_F(TriggerTest, BeginContinueEndAfterTheSteps) {
    Move("Holder/B", {0.6f, 0.3f});
    Frames(1);
    const uint64_t f = Frame();
    EXPECT_EQ(a->Of("begin"), At("B", f));
    EXPECT_EQ(b->Of("begin"), At("A", f));
    EXPECT_EQ(a->Of("continue"), At("B", f)) << "continue is also delivered on the first step";
    Frames(2);
    EXPECT_EQ(a->Of("continue"), At("B", f) + " " + At("B", f + 1) + " " + At("B", f + 2));
    EXPECT_EQ(a->Of("end"), "");
    EXPECT_EQ(Get<BoxCollider2D>("A")->TouchingObjectIds(),
              std::vector<uint32_t>{Find("Holder/B")->Id()});

    Move("Holder/B", {3, 0});
    Frames(1);
    EXPECT_EQ(a->Of("end"), At("B", f + 3));
    EXPECT_EQ(b->Of("end"), At("A", f + 3));
    EXPECT_TRUE(Get<BoxCollider2D>("A")->TouchingObjectIds().empty());
    Frames(2);
    EXPECT_EQ(a->Others("begin"), "B");
    EXPECT_EQ(a->Others("end"), "B");
}

TEST_F(TriggerTest, NoStepNoEvents) {
    // At time scale 0 no physics step runs: nothing begins until time goes on.
    runtime::SetTimeScale(0);
    Move("Holder/B", {0.5f, 0});
    Frames(3);
    EXPECT_EQ(a->Of("begin"), "");
    runtime::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(a->Others("begin"), "B");
}

struct SwitchOff {
    const char* name;
    const char* object;  // what is hidden, or null to disable B's collider
    bool bHearsTheEnd;   // B's own probe is still active
};
void PrintTo(const SwitchOff& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSwitchOff : public TriggerTest, public ::testing::WithParamInterface<SwitchOff> {
protected:
    void Off(bool off) {
        const SwitchOff& k = GetParam();
        if (k.object)
            Find(k.object)->SetActive(!off);
        else
            Get<BoxCollider2D>("Holder/B")->SetEnabled(!off);
    }
};

TEST_P(TriggerSwitchOff, EndsTheOverlapAndBeginsItAgainWhenBack) {
    Move("Holder/B", {0.5f, 0});
    Frames(2);
    a->Clear();
    b->Clear();

    Off(true);
    Frames(1);
    const uint64_t f = Frame();
    EXPECT_EQ(a->Of("end"), At("B", f));
    EXPECT_EQ(a->Of("continue"), "");
    EXPECT_EQ(b->Of("end"), GetParam().bHearsTheEnd ? At("A", f) : "");
    EXPECT_TRUE(Get<BoxCollider2D>("A")->TouchingObjectIds().empty());
    Frames(2);
    EXPECT_EQ(a->Others("end"), "B");

    Off(false);
    Frames(1);
    EXPECT_EQ(a->Of("begin"), At("B", f + 3));
    EXPECT_EQ(b->Of("begin"), At("A", f + 3));
}

TEST_P(TriggerSwitchOff, OffAndBackWithinOneFrameIsNoEndAndNoBegin) {
    Move("Holder/B", {0.5f, 0});
    Frames(2);
    a->Clear();
    Off(true);
    Off(false);
    Frames(2);
    EXPECT_EQ(a->Others("end"), "");
    EXPECT_EQ(a->Others("begin"), "");
    EXPECT_EQ(a->Others("continue"), "B B");
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerSwitchOff,
                         ::testing::Values(SwitchOff{"ColliderDisabled", nullptr, true},
                                           SwitchOff{"ObjectHidden", "Holder/B", false},
                                           SwitchOff{"ParentHidden", "Holder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DestroyingAnOverlappingObjectEndsTheOverlapForTheOther) {
    Move("Holder/B", {0.5f, 0});
    Frames(1);
    a->Clear();
    // Destroyed in a frame without a physics step (time stands still): the end still comes,
    // while B's collider is there to be named.
    runtime::SetTimeScale(0);
    scenes::Destroy(*Find("Holder"));
    Frames(1);
    EXPECT_EQ(Find("Holder"), nullptr);
    EXPECT_EQ(a->Others("end"), "B");
    runtime::SetTimeScale(1);
    Frames(2);
    EXPECT_EQ(a->Others("end"), "B");
    EXPECT_EQ(a->Others("begin"), "");
    EXPECT_TRUE(Get<BoxCollider2D>("A")->TouchingObjectIds().empty());
}

TEST_F(TriggerTest, DestroyingInAFrameWithAStepEndsTheOverlapOnce) {
    Move("Holder/B", {0.5f, 0});
    Frames(1);
    a->Clear();
    scenes::Destroy(*Find("Holder/B"));
    Frames(3);
    EXPECT_EQ(a->Others("end"), "B");
    EXPECT_NE(Find("Holder"), nullptr);
}

TEST_F(TriggerTest, ReplacingEdgePointsWhileStillCrossingIsNoEndAndNoBegin) {
    auto* edge = Get<EdgeCollider2D>("E");
    Move("E", {0, 0});
    Frames(1);
    ASSERT_EQ(a->Others("begin"), "E");
    a->Clear();
    e->Clear();

    // Every replacement still crosses A, through a different segment and with a different
    // number of points each time.
    std::vector<std::vector<Vector2>> shapes = {
        {{0.1f, -2}, {0.1f, 2}},
        {{-3, -3}, {-2, -3}, {0, -2}, {0.2f, 2}},
        {},
        {{0.3f, 3}, {0.3f, -3}, {3, -3}},
        {{-2, 0.2f}, {2, 0.2f}},
    };
    for (int i = 0; i < 30; ++i) shapes[2].push_back({-2.0f + 4.0f * i / 29.0f, -0.1f + 0.01f * i});
    for (const auto& s : shapes) {
        edge->SetPoints(s);
        Frames(1);
    }
    EXPECT_EQ(a->Others("end"), "");
    EXPECT_EQ(a->Others("begin"), "");
    EXPECT_EQ(a->Others("continue"), "E E E E E");
    EXPECT_EQ(e->Others("continue"), "A A A A A");
    EXPECT_EQ(Get<BoxCollider2D>("A")->TouchingObjectIds(), std::vector<uint32_t>{Find("E")->Id()});

    // Points that leave the box end the overlap once.
    const std::vector<Vector2> away = {{4, -2}, {4, 2}};
    edge->SetPoints(away);
    Frames(2);
    EXPECT_EQ(a->Others("end"), "E");
    EXPECT_EQ(e->Others("end"), "A");
}

TEST_F(TriggerTest, MovingTheEdgeObjectMovesItsWorldPoints) {
    Move("E", {-3, 0});
    Frames(1);
    EXPECT_EQ(a->Others("begin"), "");
    for (int i = 1; i <= 6; ++i) {
        Move("E", {-3.0f + i, 0});
        Frames(1);
    }
    // Crossed A (half-size 0.5 at the origin) only at x = 0.
    EXPECT_EQ(a->Others("begin"), "E");
    EXPECT_EQ(a->Others("end"), "E");
    EXPECT_EQ(a->Others("continue"), "E");
}

// Colliders whose objects have nothing that hears an overlap (quiet ones) are not paired with each
// other by the engine. A probe box sweeps a row of overlapping boxes, quiet or carrying a probe
// of their own: the sweeping probe hears exactly the same, and the quiet boxes still report what
// they overlap.
class QuietColliderTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.fixedFrameTime = time::kFixedStep;
        RuntimeFixture::SetUp();
    }
    // Eight boxes 1 unit wide, 0.8 apart (neighbours overlap), and a probe sweeping along them.
    std::string Row(bool listeningBoxes) {
        std::string objects = R"({"name": "Sweeper", "position": [-2, 0], "components": [
            {"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}, {"type": "TestProbe"}]})";
        for (int i = 0; i < 8; ++i) {
            objects += R"(, {"name": "Box)" + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(0.8f * static_cast<float>(i)) +
                       R"(, 0], "components": [{"type": "BoxCollider2D"})" +
                       (listeningBoxes ? R"(, {"type": "TestProbe"})" : "") + "]}";
        }
        return R"({"objects": [)" + objects + "]}";
    }
    // The sweeper's events over a sweep there and halfway back, one step a frame.
    std::vector<TestProbe::Event> Sweep() {
        for (int f = 0; f < 120; ++f) {
            float x = f < 80 ? -2.0f + 0.12f * static_cast<float>(f)
                             : 7.6f - 0.12f * static_cast<float>(f - 80);
            Find("Sweeper")->Node().SetPosition({x, 0.3f, 0});
            Frames(1);
        }
        return Get<TestProbe>("Sweeper")->events;
    }
};

TEST_F(QuietColliderTest, TheListenerHearsTheSameAndQuietBoxesStillReportOverlaps) {
    LoadText(Row(true), "Listening");
    const std::vector<TestProbe::Event> listening = Sweep();
    runtime::Destroy();
    std::string err;
    ASSERT_TRUE(runtime::Create(config, &err)) << err;
    LoadText(Row(false), "Quiet");
    const std::vector<TestProbe::Event> quiet = Sweep();

    int begins = 0, ends = 0;
    for (const auto& e : quiet) {
        begins += e.kind == "begin";
        ends += e.kind == "end";
    }
    // There: all eight begin and end. Back from x = 7.6 to 2.92: Box7 to Box3 begin, Box7 to
    // Box5 end.
    EXPECT_EQ(begins, 8 + 5);
    EXPECT_EQ(ends, 8 + 3);
    auto text = [](const std::vector<TestProbe::Event>& events) {
        std::string out;
        for (const auto& e : events)
            out += e.kind + " " + e.other + "@" + std::to_string(e.frame) + "\n";
        return out;
    };
    EXPECT_EQ(text(quiet), text(listening));

    EXPECT_FALSE(Get<BoxCollider2D>("Box3")->Listening());
    EXPECT_TRUE(Get<BoxCollider2D>("Sweeper")->Listening());
    // The sweeper stopped at x = 2.92, over Box3 and Box4 (centres 2.4 and 3.2).
    EXPECT_EQ(
        Get<BoxCollider2D>("Box3")->TouchingObjectIds(),
        (std::vector<uint32_t>{Find("Sweeper")->Id(), Find("Box2")->Id(), Find("Box4")->Id()}));
    const auto dump = nlohmann::json::parse(runtime::DumpState());
    for (const auto& o : dump["objects"]) {
        if (o["name"] != "Box1") continue;
        EXPECT_EQ(o["components"][0]["fields"]["touching"],
                  (nlohmann::json{Find("Box0")->Id(), Find("Box2")->Id()}))
            << "the state dump lists quiet overlaps too";
    }
    Find("Box4")->SetActive(false);
    EXPECT_EQ(Get<BoxCollider2D>("Box3")->TouchingObjectIds(),
              (std::vector<uint32_t>{Find("Sweeper")->Id(), Find("Box2")->Id()}));
}

}  // namespace
}  // namespace salon

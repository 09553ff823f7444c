// Timed sequences through the frame loop: where the first step runs, game against real time,
// stopping by name, and a sequence that hides its own object.
#include "platform/Sequence.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Time.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestSequencer.h"

namespace salon {
namespace {

using test::TestSequencer;

class SequenceTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        config.fixedFrameTime = 0.1f;
        RuntimeFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Seq", "components": [{"type": "TestSequencer", "fields": {"seconds": 0.25}}]},
            {"name": "Other", "components": [{"type": "TestSequencer"}]}]})");
        seq = Get<TestSequencer>("Seq");
        ASSERT_NE(seq, nullptr);
    }
    TestSequencer* seq = nullptr;
};

TEST_F(SequenceTest, FirstStepRunsInsideStartThenWaitsInGameTime) {
    Frames(1);
    seq->StartSequence("G", seq->GameWaits("g"));
    EXPECT_EQ(seq->steps, "g:0");
    // 0.25 s of game time at 0.1 s a frame: due in the third frame after the start.
    Frames(2);
    EXPECT_EQ(seq->steps, "g:0");
    Frames(1);
    EXPECT_EQ(seq->steps, "g:0 g:1");
    Frames(3);
    EXPECT_EQ(seq->steps, "g:0 g:1 g:2");
    Frames(5);
    EXPECT_EQ(seq->steps, "g:0 g:1 g:2");
}

TEST_F(SequenceTest, AWaitOfWholeFramesEndsOnItsLastFrame) {
    // 0.3 s at 0.1 s a frame, although the float sum of three frames is below 0.3f.
    seq->seconds = 0.3f;
    seq->StartSequence("G", seq->GameWaits("g"));
    seq->StartSequence("R", seq->RealWaits("r"));
    Frames(3);
    EXPECT_EQ(seq->steps, "g:0 r:0 g:1 r:1");
    Frames(3);
    EXPECT_EQ(seq->steps, "g:0 r:0 g:1 r:1 g:2 r:2");
}

TEST_F(SequenceTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    seq->StartSequence("G", seq->GameWaits("g"));
    seq->StartSequence("R", seq->RealWaits("r"));
    runtime::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(seq->steps, "g:0 r:0 r:1 r:2");
    EXPECT_DOUBLE_EQ(time::GameTime(), 0.0);
    runtime::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(seq->steps, "g:0 r:0 r:1 r:2 g:1 g:2");
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameFromTheFollowingFrame) {
    Frames(1);
    seq->StartSequence("F", seq->EveryFrame("f"));
    EXPECT_EQ(seq->steps, "f:0");
    Frames(3);
    EXPECT_EQ(seq->steps, "f:0 f:1 f:2 f:3");
}

TEST_F(SequenceTest, StopByNameStopsEverySequenceOfThatNameOnThatComponentOnly) {
    auto* other = Get<TestSequencer>("Other");
    seq->StartSequence("A", seq->EveryFrame("a1"));
    seq->StartSequence("A", seq->EveryFrame("a2"));
    seq->StartSequence("B", seq->EveryFrame("b"));
    other->StartSequence("A", other->EveryFrame("o"));
    Frames(1);
    seq->StopSequence("A");
    seq->steps.clear();
    other->steps.clear();
    Frames(2);
    EXPECT_EQ(seq->steps, "b:2 b:3");
    EXPECT_EQ(other->steps, "o:2 o:3");
    seq->StopAllSequences();
    Frames(1);
    EXPECT_EQ(seq->steps, "b:2 b:3");
}

TEST_F(SequenceTest, HidingTheObjectStopsItsSequencesEvenFromInsideOne) {
    seq->StartSequence("H", seq->HidesItself("h"));
    seq->StartSequence("F", seq->EveryFrame("f"));
    Frames(3);
    EXPECT_FALSE(Find("Seq")->ActiveSelf());
    EXPECT_EQ(seq->steps, "h:0 f:0 h:1");
    // Shown again, nothing resumes and new sequences run.
    Find("Seq")->SetActive(true);
    seq->steps.clear();
    Frames(2);
    EXPECT_EQ(seq->steps, "");
    seq->StartSequence("F", seq->EveryFrame("n"));
    Frames(1);
    EXPECT_EQ(seq->steps, "n:0 n:1");
}

// The dropped rest of the sequence is said once, in the log and so in the trace, naming the
// sequence and the object; a sequence that ends in its first step has nothing to drop.
TEST_F(SequenceTest, StartingOnAHiddenObjectRunsOnlyTheFirstStepAndWarnsOnce) {
    test::LogCatcher log;
    std::vector<std::string> traced;
    runtime::SetTraceWriter([&](std::string_view l) {
        auto j = nlohmann::json::parse(l);
        if (j["kind"] == "log") traced.push_back(j["text"]);
    });
    Find("Seq")->SetActive(false);
    seq->StartSequence("Fly", seq->EveryFrame("f"));
    seq->StartSequence("Once", seq->OneStep("o"));
    Frames(3);
    runtime::SetTraceWriter(nullptr);
    EXPECT_EQ(seq->steps, "f:0 o:0");
    test::ExpectOneLineNaming(log, {"\"Fly\"", "\"Seq\"", "hidden"});
    EXPECT_EQ(traced, log.Lines());
}

}  // namespace
}  // namespace salon

// The `salon` executable as QA scripts drive it: options and script lines that are wrong stop it
// with status 2 and one line naming the fault, script commands advance time as documented, and
// two runs with the same seed write the same state, byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFiles.h"

namespace salon {
namespace {

using json = nlohmann::json;

// Relative to the source root, which works because Salon changes to that folder before it starts
// the program.
const char* const kFixture = "tests/fixtures/mechanics.json";

struct Outcome {
    // Stays -1 unless the run ended by a normal exit, so it cannot be mistaken for a real exit
    // status.
    int status = -1;
    std::string out, err;
};

class SalonExecutable : public ::testing::Test {
protected:
    test::TempFolder folder;

    // Runs build/salon from the source root with `args` (already quoted as needed).
    Outcome Salon(const std::string& args) {
        // Each run overwrites the same two files. Their text is copied into the Outcome before
        // returning, so earlier results survive later runs.
        std::string out = folder.Path("stdout.txt"), err = folder.Path("stderr.txt");
        // The fixed paths are quoted for the shell while args goes in as it is, so the shell
        // splits it into separate options. The cd affects only the child shell, not the test
        // process.
        std::string cmd = "cd '" + std::string(SALON_SOURCE_DIR) + "' && '" +
                          std::string(SALON_BINARY_DIR) + "/salon' " + args + " > '" + out +
                          "' 2> '" + err + "'";
        int status = std::system(cmd.c_str());
        Outcome r;
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back
        // as 512, and WEXITSTATUS turns it into 2. A crash gives -1, or 128 plus the signal number
        // if the shell reports it, so it never passes for 0 or 2.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = test::TempFolder::Read(out);
        r.err = test::TempFolder::Read(err);
        return r;
    }
    // Always plays the script on kFixture and rewrites run.qa each time. Tests that need another
    // scene write their own script file and call Salon directly.
    Outcome Script(const std::string& script, const std::string& extra = "") {
        std::string path = folder.Write("run.qa", script);
        return Salon("--headless --scene " + std::string(kFixture) + " --script '" + path + "' " +
                     extra);
    }
    // Counts line ends, not pieces of text: "one\n" gives 1, but "one" without its line end gives
    // 0.
    static int Lines(const std::string& text) {
        int n = 0;
        for (char c : text) n += c == '\n';
        return n;
    }
};

struct BadOption {
    // Also becomes the last part of the test's name, where GoogleTest accepts only letters, digits
    // and underscores, and it must be unique within the suite.
    const char* name;
    const char* args;
    const char* names;  // what the one line must name
};

// GoogleTest finds this through the argument's type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadOption& c, std::ostream* os) {
    *os << c.name;
}

class SalonBadOption : public SalonExecutable, public ::testing::WithParamInterface<BadOption> {};

TEST_P(SalonBadOption, ExitsTwoWithOneLineNamingIt) {
    // If a bad option were let through, --frames 1 would end the run after one frame instead of
    // leaving it going, and the status check would then fail.
    Outcome r = Salon(std::string("--headless --frames 1 ") + GetParam().args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().names), std::string::npos) << r.err;
}

// MissingValue works because its args come last on the command line, so nothing follows --scene.
// The last two cases differ in how the scene is given: a path is reported as written, while a bare
// name is looked up as scenes/NAME.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, SalonBadOption,
    ::testing::Values(
        BadOption{"Unknown", "--scene tests/fixtures/mechanics.json --frobnicate", "--frobnicate"},
        BadOption{"MissingValue", "--scene", "--scene"},
        BadOption{"NegativeFrames", "--frames -3", "--frames"},
        BadOption{"ZeroFrameTime", "--dt 0", "--dt"},
        BadOption{"TinySize", "--size 10x10", "--size"},
        BadOption{"SizeWithoutX", "--size 800", "--size"},
        BadOption{"Language", "--language fr", "--language"},
        BadOption{"SeedNotANumber", "--seed soon", "--seed"},
        BadOption{"MissingScript", "--script /nonexistent/run.qa", "--script"},
        BadOption{"MissingScene", "--scene tests/fixtures/none.json", "tests/fixtures/none.json"},
        BadOption{"UnknownSceneName", "--scene NoSuchScene", "scenes/NoSuchScene.json"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadLine {
    const char* name;
    const char* line;
    // A piece of the error text to look for: the command's name where that is enough, otherwise
    // the reason or the unknown name.
    const char* why;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << c.name;
}

class SalonBadScriptLine : public SalonExecutable, public ::testing::WithParamInterface<BadLine> {};

TEST_P(SalonBadScriptLine, StopsWithStatusTwoAndTheLine) {
    // The state command stands after the bad line, so this file appears only if the script wrongly
    // runs on.
    std::string state = folder.Path("after.json");
    // Two good lines, a comment and a blank one before it: the bad one is line 5.
    Outcome r = Script("frames 2\n# a comment\n\ntap 0 0\n" + std::string(GetParam().line) +
                       "\nstate " + state + "\n");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    // Comments and blank lines count towards the number. If they were skipped, the bad line would
    // be reported as 3.
    EXPECT_NE(r.err.find("script:5: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().why), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(state)) << "nothing after the bad line runs";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SalonBadScriptLine,
    ::testing::Values(
        BadLine{"UnknownCommand", "jump 3", "unknown command \"jump\""},
        BadLine{"FramesNotANumber", "frames many", "frames"},
        BadLine{"FramesMissing", "frames", "frames"}, BadLine{"WaitNegative", "wait -1", "wait"},
        BadLine{"TapOneCoordinate", "tap 1", "tap"}, BadLine{"DownNotNumbers", "down x y", "down"},
        BadLine{"HoldBadCount", "hold 0 0 -2", "hold"},
        BadLine{"DragNoFrames", "drag 0 0 1 1 0", "drag"}, BadLine{"UpWithArgument", "up 3", "up"},
        BadLine{"UnknownKey", "key Q", "key"},
        BadLine{"TimescaleNegative", "timescale -1", "timescale"},
        BadLine{"InvokeWithoutDot", "invoke Thing", "TYPE.OPERATION"},
        BadLine{"InvokeUnknownType", "invoke NoSuchType.Go", "NoSuchType"},
        BadLine{"PressUnknownButton", "press Nothing", "press"},
        BadLine{"ClickUnknownObject", "click Nothing", "Nothing"},
        BadLine{"StateWithoutFile", "state", "state"},
        BadLine{"InvisibleCharacter", "tap\xE2\x80\x8B 0 0", "unknown command \"tap<U+200B>\""},
        BadLine{"MarkInsideTheFile",
                "\xEF\xBB\xBF"
                "frames 1",
                "\"<U+FEFF>frames\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SalonExecutable, ScriptWithAMarkOddBlankLinesAndDoubleConvertedEndsRuns) {
    std::string trace = folder.Path("trace.jsonl");
    // The mark at the very start is dropped, extra carriage returns before a line end are ignored,
    // and lines holding only form feeds, vertical tabs, spaces or tabs count as blank. Otherwise
    // one of them would stop the script as an unknown command.
    Outcome r = Script(
        "\xEF\xBB\xBF"
        "frames 1\r\r\n\f\n\v\n \t\r\r\nhost s hello\r\r\nhost callMsg  a  b \r\n",
        "--trace '" + trace + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> messages;
    std::istringstream lines(test::TempFolder::Read(trace));
    // The trace holds one JSON object per line, and entries of other kinds are passed over.
    for (std::string line; std::getline(lines, line);) {
        json j = json::parse(line);
        if (j["kind"] == "hostMessage") messages.push_back(j);
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["method"], "s");
    EXPECT_EQ(messages[0]["text"], "hello");
    EXPECT_EQ(messages[1]["method"], "callMsg");
    // Just one space separates the operation from its text, and the rest is kept: of the two
    // spaces before a, one belongs to the message, as does the space at the end.
    EXPECT_EQ(messages[1]["text"], " a  b ");
}

TEST_F(SalonExecutable, WaitingForGameTimeThatStandsStillStopsTheRun) {
    // At time scale 0 game time never advances, so the wait could not finish. It is refused with
    // its line number instead of looping for ever.
    Outcome r = Script("timescale 0\nwait 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script:2: wait: game time stands still"), std::string::npos) << r.err;
}

TEST_F(SalonExecutable, ScriptCommandsAdvanceGameAndRealTime) {
    std::string a = folder.Path("a.json"), b = folder.Path("b.json"), png = folder.Path("s.png");
    // The last line, jump 3, is an unknown command, yet the run succeeds: quit ends it first, and
    // a line is judged only when it is reached.
    Outcome r = Script("frames 3\nstate " + a +
                           "\nwait 0.5\ntimescale 0\nwait-real 0.3\nframes 2\n"
                           "drag -1.6 0.1 2 0.1 4\nup\nscreenshot " +
                           png + "\nstate " + b + "\nquit\njump 3\n",
                       "--dt 0.1");
    ASSERT_EQ(r.status, 0) << r.err;
    json first = json::parse(test::TempFolder::Read(a));
    json last = json::parse(test::TempFolder::Read(b));
    EXPECT_EQ(first["frame"], 3);
    EXPECT_NEAR(first["time"].get<double>(), 0.3, 1e-6);
    // wait 0.5: 5 frames; wait-real 0.3 at time scale 0: 3 frames; then 2 + 4 + 1.
    EXPECT_EQ(last["frame"], 3 + 5 + 3 + 2 + 4 + 1);
    // Game time stops at time scale 0, so only the first 3 frames and the 5 of the wait count: 8
    // times 0.1 s.
    EXPECT_NEAR(last["time"].get<double>(), 0.8, 1e-6);
    // Real time goes on regardless of the time scale: all 18 frames at 0.1 s each.
    EXPECT_NEAR(last["realtime"].get<double>(), 1.8, 1e-6);
    EXPECT_EQ(last["timeScale"], 0.0);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

// --frame-times sums up every frame's own work and every whole frame: one entry per frame,
// ordered quantiles.
TEST_F(SalonExecutable, FrameTimesSumUpEveryFrame) {
    const std::string path = folder.Path("times.json");
    Outcome r = Script("frames 40\ndrag -1.6 0.1 3 -1 20\nup\n", "--frame-times '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    json times = json::parse(test::TempFolder::Read(path));
    // 40 frames, 20 for the drag and 1 for the up.
    EXPECT_EQ(times["frames"], 61);
    const double mean = times["meanMs"], p50 = times["p50Ms"], p95 = times["p95Ms"],
                 max = times["maxMs"];
    EXPECT_GT(mean, 0);
    EXPECT_LE(p50, p95);
    EXPECT_LE(p95, max);
    // The mean is held only against the maximum, since a few very slow frames can lift it above
    // the 95th percentile.
    EXPECT_LE(mean, max);
    // Each whole frame holds that frame's work, so each of its order statistics does too.
    const json& whole = times["wholeFrames"];
    for (const char* key : {"meanMs", "p50Ms", "p95Ms", "maxMs"})
        EXPECT_GE(whole[key].get<double>(), times[key].get<double>()) << key;
    EXPECT_LE(whole["maxAfterFirstMs"].get<double>(), whole["maxMs"].get<double>());
    EXPECT_LE(whole["firstMs"].get<double>(), whole["maxMs"].get<double>());
    EXPECT_LE(whole["over16Ms"].get<int>(), 61);

    // A times file that cannot be written fails the run and names the option, though the frames
    // themselves were fine.
    r = Salon("--headless --frames 1 --frame-times /nonexistent-folder/times.json");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--frame-times"), std::string::npos) << r.err;
}

// --draw-frames: headless frames drawn as a window's are, so their whole times hold drawing.
TEST_F(SalonExecutable, DrawnHeadlessFramesHoldTheirDrawing) {
    auto wholeP50 = [&](const std::string& extra) {
        const std::string path = folder.Path("times.json");
        Outcome r = Script("frames 30\n", "--size 1280x720 --frame-times '" + path + "' " + extra);
        // An ASSERT cannot stand here, as it returns without a value and this lambda returns a
        // double.
        EXPECT_EQ(r.status, 0) << r.err;
        return json::parse(test::TempFolder::Read(path))["wholeFrames"]["p50Ms"].get<double>();
    };
    const double drawn = wholeP50("--draw-frames"), undrawn = wholeP50("");
    EXPECT_GT(drawn, 0.0);
    // Medians keep one slow frame from deciding the result, and a ratio between two runs on the
    // same machine needs no fixed number of milliseconds.
    EXPECT_GT(drawn, 10 * undrawn) << "a drawn frame fills 1280x720 pixels; an undrawn one none";

    // A window draws every frame anyway: the option is refused there, before any window opens.
    Outcome r = Salon("--draw-frames --frames 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("--draw-frames: only with --headless"), std::string::npos) << r.err;
}

TEST_F(SalonExecutable, SameSeedAndScriptGiveTheSameStateByteForByte) {
    const std::string script =
        "frames 5\ntap 0 0\ndown -1.6 0.1\ndrag -1.6 0.1 3 -1 20\nhold 3 -1 5\nup\n"
        "wait 0.7\ntimescale 0.5\nwait 0.3\nstate STATE\n";
    std::vector<std::string> dumps, traces;
    for (int i = 0; i < 2; ++i) {
        std::string state = folder.Path("state" + std::to_string(i) + ".json");
        std::string trace = folder.Path("trace" + std::to_string(i) + ".jsonl");
        std::string s = script;
        // Each run writes to its own file. The search is case-sensitive, so it finds the
        // placeholder and not the lower-case command before it, and 5 is the placeholder's length.
        s.replace(s.find("STATE"), 5, state);
        Outcome r = Script(s, "--seed 42 --trace '" + trace + "'");
        ASSERT_EQ(r.status, 0) << r.err;
        dumps.push_back(test::TempFolder::Read(state));
        traces.push_back(test::TempFolder::Read(trace));
    }
    // Two empty dumps would be equal as well, so the comparison means something only once there is
    // real content.
    ASSERT_GT(dumps[0].size(), 1000u);
    // Comparing inside EXPECT_TRUE keeps a failure to a short message, where EXPECT_EQ would print
    // both dumps.
    EXPECT_TRUE(dumps[0] == dumps[1]) << "state dumps differ";
    EXPECT_TRUE(traces[0] == traces[1]) << "traces differ";
    EXPECT_NE(traces[0].find("\"kind\":\"scene\""), std::string::npos);
}

}  // namespace
}  // namespace salon

namespace salon {
namespace {

// The QA boundary holds every invoked operation to the arguments it is declared for: outside
// them the script stops with status 2 and the reason, never a crash; inside them it runs on.
TEST_F(SalonExecutable, InvokedArgumentsOutsideTheirOperationsRangeStopTheScript) {
    struct Case {
        const char* line;
        const char* why;
    };
    // The cases lie just outside the limits where they can: 6 and -1 around 0..5, 21 above 0..20,
    // and 999 next to the single extra value 1000.
    const Case refused[] = {
        {"invoke Mananger.StartPlayGame 6", "Mananger.StartPlayGame takes 0..5, not 6"},
        {"invoke Mananger.StartPlayGame -1", "Mananger.StartPlayGame takes 0..5, not -1"},
        {"invoke Mananger.SelectionInstrument 21",
         "Mananger.SelectionInstrument takes 0..20 or 1000, not 21"},
        {"invoke Mananger.SelectionInstrument 999",
         "Mananger.SelectionInstrument takes 0..20 or 1000, not 999"},
        {"invoke PlayerController.StartPlayerGame 9",
         "PlayerController.StartPlayerGame takes 0..5, not 9"},
    };
    // These are two lines, so the line under test is always the third, which the expected
    // "script:3: " relies on.
    const std::string play = "wait 1\ninvoke Mananger.StartPlayGame 1\n";
    for (const Case& c : refused) {
        std::string path = folder.Write("invoke.qa", play + c.line + "\nframes 2\n");
        Outcome r = Salon("--headless --scene Scenes_0 --script '" + path + "'");
        EXPECT_EQ(r.status, 2) << c.line << ": " << r.err;
        EXPECT_NE(r.err.find(std::string("script:3: ") + c.why), std::string::npos)
            << c.line << ": " << r.err;
    }
    // The ends of the ranges, and an operation that ignores other numbers by itself.
    std::string path = folder.Write(
        "fine.qa", play +
                       "invoke Mananger.StartPlayGame 5\ninvoke Mananger.StartPlayGame 0\n"
                       "invoke Mananger.SelectionInstrument 20\n"
                       "invoke Mananger.SelectionInstrument 1000\ninvoke UIPanel.Player 9\n"
                       "invoke PlayerController.StartPlayerGame 5\nframes 2\n");
    Outcome r = Salon("--headless --scene Scenes_0 --script '" + path + "'");
    // A refused line would have ended the run with status 2, so 0 means that every call was
    // accepted.
    EXPECT_EQ(r.status, 0) << r.err;
}

// A script may call into the game before its first frame: the scene's start-up runs first, as
// it has for any button a child can press, so the call finds the game set up.
TEST_F(SalonExecutable, AnOperationInvokedBeforeTheFirstFrameFindsTheSceneStarted) {
    const std::string state = folder.Path("state.json");
    std::string path = folder.Write(
        "early.qa", "invoke Mananger.StartPlayGame 1\nframes 2\nstate " + state + "\n");
    Outcome r = Salon("--headless --scene Scenes_0 --script '" + path + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const json dump = json::parse(test::TempFolder::Read(state));
    // Stays false if the dump holds no such component, so a scene that was never set up fails the
    // test too.
    bool inPlay = false;
    for (const json& o : dump["objects"])
        for (const json& c : o["components"])
            if (c["type"] == "Mananger") inPlay = c["fields"]["start"].get<bool>();
    EXPECT_TRUE(inPlay) << "the character chosen before the first frame is in play";
}

}  // namespace
}  // namespace salon

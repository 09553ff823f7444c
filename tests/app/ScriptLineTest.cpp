// QA script lines read into commands: blank lines of any white space, lines converted twice
// (CR CR LF), `host` texts taken from the line itself, and faults that show invisible characters.
#include "app/ScriptLine.h"

#include <gtest/gtest.h>

#include <string>

namespace salon::app {
namespace {

TEST(ScriptLine, WhiteSpaceOnlyAndCommentLinesAreBlank) {
    // A blank line must parse successfully and leave op as None. Checking both tells it apart from
    // a faulty line, which returns false, and from a real command.
    for (const char* line :
         {"", " ", "\t", "\f", "\v", "\r", "\r\r", " \f\v \t\r\r", "# note", " \f# note", "#"}) {
        ScriptCommand c;
        std::string why;
        EXPECT_TRUE(ParseScriptLine(line, &c, &why)) << VisibleText(line) << ": " << why;
        EXPECT_EQ(c.op, ScriptOp::None) << VisibleText(line);
    }
}

struct GoodLine {
    const char* line;
    ScriptOp op;
    const char* name;
    std::string text;
    int64_t count;
};

TEST(ScriptLine, ArgumentsComeFromTheirOwnWords) {
    // 150000 words make 300000 characters ending in a space. The same string is the expected text,
    // so a long line has to arrive whole, with its last space kept.
    const std::string manyWords = [] {
        std::string s;
        for (int i = 0; i < 150000; ++i) s += "w ";
        return s;
    }();
    // This needs a name of its own because the table stores just its c_str() pointer, which must
    // stay valid through the loop.
    const std::string manyWordsLine = "host callMsg " + manyWords;
    // For host, one separator after METHOD is dropped and the rest is text: two spaces after
    // callMsg leave one in front, and the space before the trailing CRs stays. press and invoke
    // lose the outer spaces of their last argument instead. hold takes its third number as count,
    // and commands that carry no count expect 1.
    const GoodLine cases[] = {
        // METHOD is a word of its own, never a match inside the word "host".
        {"host s hello", ScriptOp::Host, "s", "hello", 1},
        {"host o hello", ScriptOp::Host, "o", "hello", 1},
        {"host callMsg  two  spaces \r\r", ScriptOp::Host, "callMsg", " two  spaces ", 1},
        {"host callFail", ScriptOp::Host, "callFail", "", 1},
        {"host\tcallMsg\t{\"a\": 1}", ScriptOp::Host, "callMsg", "{\"a\": 1}", 1},
        {manyWordsLine.c_str(), ScriptOp::Host, "callMsg", manyWords, 1},
        {"frames 3\r\r", ScriptOp::Frames, "", "", 3},
        {"\fframes\v7\f", ScriptOp::Frames, "", "", 7},
        {"hold 1 2 9", ScriptOp::Hold, "", "", 9},
        {"press  Big Button \r", ScriptOp::Press, "Big Button", "", 1},
        {"invoke C_Button.Press  an arg \r", ScriptOp::Invoke, "C_Button.Press", "an arg", 1},
        {"quit", ScriptOp::Quit, "", "", 1},
    };
    for (const GoodLine& g : cases) {
        ScriptCommand c;
        std::string why;
        // A failed parse ends the test here, since the fields compared below would mean nothing.
        ASSERT_TRUE(ParseScriptLine(g.line, &c, &why)) << VisibleText(g.line) << ": " << why;
        EXPECT_EQ(c.op, g.op) << g.line;
        EXPECT_EQ(c.name, g.name) << g.line;
        EXPECT_EQ(c.text, g.text) << g.line;
        EXPECT_EQ(c.count, g.count) << g.line;
    }
}

TEST(ScriptLine, NumbersKeepTheirValues) {
    ScriptCommand c;
    std::string why;
    // Exponents and a leading plus sign are accepted, so 3e2 reads as 300 and +4 as 4. These
    // coordinates are exact in float, which makes plain equality fair.
    ASSERT_TRUE(ParseScriptLine("drag -1.5 2 3e2 +4 6", &c, &why)) << why;
    EXPECT_EQ(c.x1, -1.5f);
    EXPECT_EQ(c.y1, 2.0f);
    EXPECT_EQ(c.x2, 300.0f);
    EXPECT_EQ(c.y2, 4.0f);
    EXPECT_EQ(c.count, 6);
    ASSERT_TRUE(ParseScriptLine("wait 0.3", &c, &why)) << why;
    // The right side is a double, so a value rounded through float, about 0.30000001, would not
    // compare equal.
    EXPECT_EQ(c.seconds, 0.3);
}

struct BadLine {
    const char* line;
    const char* why;  // part of the reason
};

TEST(ScriptLine, FaultsNameTheProblemAndShowInvisibleCharacters) {
    // Some literals are split after a hex escape because the escape would swallow following hex
    // digits, such as the f of frames. 1e39 fits a double but exceeds the float maximum of about
    // 3.4e38, and 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits.
    const BadLine cases[] = {
        // A byte-order mark is skipped only at the start of the file, by the runner.
        {"\xEF\xBB\xBF"
         "frames 3",
         "unknown command \"<U+FEFF>frames\""},
        {"tap\xC2\xA0"
         "0 0",
         "unknown command \"tap<U+00A0>0\""},
        {"fr\xE2\x80\x8B"
         "ames 2",
         "\"fr<U+200B>ames\""},
        {"frames 2\x01", "control character in the line \"frames 2\\x01\""},
        {"host callMsg a\x1b[0m", "\\x1b"},
        {"jump \xff", "unknown command \"jump\""},
        {"tap 1e39 0", "tap: X and Y must be numbers"},
        {"down 0 nan", "down: X and Y must be numbers"},
        {"drag 0 0 inf 0 3", "drag: coordinates must be numbers"},
        {"wait 1e39", "wait: SECONDS"},
        {"timescale 1e39", "timescale: S"},
        {"frames 4294967297", "frames: N must be a whole number"},
        {"hold 0 0 -1", "hold: N"},
        {"host", "host: METHOD is missing"},
        {"press", "press: NAME is missing"},
        {"invoke", "invoke: wrong number of arguments"},
        {"state a b", "state: wrong number of arguments"},
    };
    for (const BadLine& b : cases) {
        ScriptCommand c;
        std::string why;
        EXPECT_FALSE(ParseScriptLine(b.line, &c, &why)) << VisibleText(b.line);
        EXPECT_NE(why.find(b.why), std::string::npos) << VisibleText(b.line) << " gave: " << why;
    }
}

TEST(ScriptLine, VisibleTextEscapesWhatAnEditorHides) {
    EXPECT_EQ(VisibleText("a\tb"), "\"a\\tb\"");
    // DEL and a lone continuation byte are shown byte by byte, as neither is a printable
    // character.
    EXPECT_EQ(VisibleText("\x7f\x80"), "\"\\x7f\\x80\"");
    EXPECT_EQ(VisibleText("\xE2\x80\xA8|\xEF\xBB\xBF"), "\"<U+2028>|<U+FEFF>\"");
    // Printable characters outside ASCII pass through unchanged, while inner quotes gain a
    // backslash so that they differ from the enclosing ones.
    EXPECT_EQ(VisibleText("\xE4\xBD\xA0\xE5\xA5\xBD say \"hi\""),
              "\"\xE4\xBD\xA0\xE5\xA5\xBD say \\\"hi\\\"\"");
    // An overlong encoding is no character: its bytes are shown.
    EXPECT_EQ(VisibleText("\xC0\xAF"), "\"\\xc0\\xaf\"");
}

}  // namespace
}  // namespace salon::app

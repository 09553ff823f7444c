/*
 * Checks the JSON object reader: parsing text into a JsonObject, then reading typed values by key.
 * Parse reports failure through Valid and an optional error text, and the getters return false in
 * the same manner. A failed read must leave the caller's variable alone and name the key, so the
 * tests fill outputs with marker values first. The remaining tests cover malformed text, the
 * nesting limit, and objects that outlive the one they were copied from.
 */
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace salon {
namespace {

class JsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Two numbers are picked to be valid JSON yet too large for their getter: 3000000000 is
        // above the int32_t maximum of 2147483647, and 1e39 is above the float maximum of about
        // 3.4e38.
        object = JsonObject::Parse(
            R"({"channelName": "oppo", "showAdIcon": true, "showMail": false, "mail": "",
                "count": 3, "big": 3000000000, "ratio": 0.5, "huge": 1e39, "none": null,
                "list": [1], "nested": {"a": 1}})",
            &error);
        ASSERT_TRUE(object.Valid()) << error;
    }

    JsonObject object;
};

TEST_F(JsonTest, ReadsStringsAndBooleans) {
    std::string text;
    EXPECT_TRUE(object.GetString("channelName", &text, nullptr));
    EXPECT_EQ(text, "oppo");
    // An empty string is a value like any other, not a missing key.
    EXPECT_TRUE(object.GetString("mail", &text, nullptr));
    EXPECT_EQ(text, "");

    bool flag = false;
    EXPECT_TRUE(object.GetBool("showAdIcon", &flag, nullptr));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(object.GetBool("showMail", &flag, nullptr));
    EXPECT_FALSE(flag);

    // A key whose value is null still counts as present, though reading it as a string fails.
    EXPECT_TRUE(object.HasKey("none"));
    EXPECT_FALSE(object.HasKey("platform"));
    EXPECT_FALSE(object.HasKey("a"));  // keys of a nested object are not the object's
}

TEST_F(JsonTest, WrongKindOrMissingKeyFailsWithAReason) {
    struct Case {
        const char* key;
        bool asString;  // else read as a boolean
    };
    // Nothing is converted: a boolean or number isn't turned into text, nor a number into a
    // boolean.
    for (const Case c : {Case{"showAdIcon", true}, Case{"count", true}, Case{"none", true},
                         Case{"nested", true}, Case{"platform", true}, Case{"channelName", false},
                         Case{"count", false}, Case{"list", false}, Case{"platform", false}}) {
        SCOPED_TRACE(std::string(c.key) + (c.asString ? " as string" : " as bool"));
        std::string text = "untouched";
        // Starts as true so that a failed read which stored false would be noticed.
        bool flag = true;
        std::string error;
        const bool ok = c.asString ? object.GetString(c.key, &text, &error)
                                   : object.GetBool(c.key, &flag, &error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(text, "untouched");
        EXPECT_TRUE(flag);
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
    // A null error pointer is allowed.
    std::string text;
    EXPECT_FALSE(object.GetString("count", &text, nullptr));
}

TEST_F(JsonTest, NumbersReadWithinTheirRange) {
    int32_t whole = -1;
    float real = -1;
    std::string error;
    EXPECT_TRUE(object.GetInt("count", &whole, &error));
    EXPECT_EQ(whole, 3);
    // A whole number may be read as a float, but not the reverse: 0.5 is refused by GetInt below
    // instead of being cut to 0.
    EXPECT_TRUE(object.GetFloat("count", &real, &error));
    EXPECT_EQ(real, 3.0f);
    EXPECT_TRUE(object.GetFloat("ratio", &real, &error));
    EXPECT_EQ(real, 0.5f);

    // Reset to markers; the two checks at the end then show that none of the failed reads wrote
    // anything.
    whole = -1;
    real = -1;
    EXPECT_FALSE(object.GetInt("ratio", &whole, &error));
    EXPECT_FALSE(object.GetInt("big", &whole, &error));
    EXPECT_NE(error.find("big"), std::string::npos) << error;
    EXPECT_FALSE(object.GetInt("channelName", &whole, &error));
    EXPECT_FALSE(object.GetFloat("huge", &real, &error));
    EXPECT_NE(error.find("huge"), std::string::npos) << error;
    EXPECT_FALSE(object.GetFloat("showAdIcon", &real, &error));
    EXPECT_EQ(whole, -1);
    EXPECT_EQ(real, -1);
}

TEST(JsonParseTest, TextThatIsNotAnObjectIsInvalid) {
    // Includes a string that merely contains braces, a trailing comma, a second object after the
    // first, and a byte that is not valid UTF-8.
    for (const char* text : {"[]", "3", "nope", "", "   ", "null", "\"{}\"", "{", "{\"a\":}",
                             "{\"a\": 1,}", "{} {}", "{\"a\": \"\xff\"}"}) {
        SCOPED_TRACE(std::string("text ") + text);
        std::string error;
        const JsonObject object = JsonObject::Parse(text, &error);
        EXPECT_FALSE(object.Valid());
        EXPECT_FALSE(error.empty());
        // An invalid object can still be queried; it behaves as if it had no keys.
        EXPECT_FALSE(object.HasKey("a"));
        std::string value;
        EXPECT_FALSE(object.GetString("a", &value, &error));
    }
    EXPECT_FALSE(JsonObject::Parse("[]", nullptr).Valid());
    EXPECT_FALSE(JsonObject().Valid());
}

TEST(JsonParseTest, NestingIsBoundedOutsideStringsOnly) {
    // The outer object counts as one level, so levels - 1 arrays go inside: nested(3) is {"a":
    // [[]]}.
    auto nested = [](int levels) {
        return "{\"a\": " + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    std::string error;
    EXPECT_TRUE(JsonObject::Parse(nested(kJsonNestingLimit), &error).Valid()) << error;
    EXPECT_FALSE(JsonObject::Parse(nested(kJsonNestingLimit + 1), &error).Valid());
    EXPECT_NE(error.find("nest deeper than"), std::string::npos) << error;
    // Far beyond the limit, the answer must still be an ordinary failure and not an exhausted
    // stack.
    EXPECT_FALSE(JsonObject::Parse(nested(100000), &error).Valid());
    // Brackets inside strings, escaped quotes included, are text.
    std::string inString = "{\"a\": \"\\\"" + std::string(1000, '[') + "\"}";
    // The value starts with an escaped quote. A scan that took it for the end of the string would
    // count the 1000 brackets after it as nesting.
    EXPECT_TRUE(JsonObject::Parse(inString, &error).Valid()) << error;
}

TEST(JsonParseTest, EmptyObjectIsValidWithNoKeys) {
    std::string error;
    // Spaces around the object are accepted, and having no keys is different from being invalid.
    const JsonObject object = JsonObject::Parse(" {} ", &error);
    EXPECT_TRUE(object.Valid()) << error;
    EXPECT_FALSE(object.HasKey(""));
    bool flag = false;
    EXPECT_FALSE(object.GetBool("showMail", &flag, &error));
    EXPECT_NE(error.find("showMail"), std::string::npos) << error;
}

TEST(JsonParseTest, CopiesOutliveTheOriginal) {
    JsonObject copy;
    {
        // The original is destroyed at the end of this block, so the reads below depend on the
        // copy alone.
        const JsonObject original = JsonObject::Parse(R"({"mail": "a@b"})", nullptr);
        copy = original;
    }
    std::string mail;
    EXPECT_TRUE(copy.GetString("mail", &mail, nullptr));
    EXPECT_EQ(mail, "a@b");

    const JsonObject moved = std::move(copy);
    EXPECT_TRUE(moved.HasKey("mail"));
}

}  // namespace
}  // namespace salon

// Field rules declared with SALON_FIELD (required references, list lengths, number ranges), as
// the loader checks them before a component's Resolve.
#include <concepts>

#include "platform/AnimationCurve.h"
#include "platform/Assets.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {

// A field of every kind a rule can apply to, each with a rule, and one without.
class TestRules : public Component {
    SALON_COMPONENT(TestRules, Component)
public:
    // Null until the scene sets it, which is what makes leaving it out an error.
    GameObject* target = nullptr;
    std::vector<SpriteRenderer*> sprites;
    const Sprite* icon = nullptr;
    std::vector<Vector2> ends;
    AnimationCurve curve;
    // This default and the two below satisfy their own rules, so a scene may omit these fields and
    // still load.
    int32_t index = 0;
    float share = 0.5f;
    uint32_t count = 1;
    GameObject* optional = nullptr;
};

// Rules are chained onto the field they guard, and a load fails with a message built from the
// broken rule and its arguments.
SALON_REFLECT(TestRules) {
    SALON_FIELD(target).Required();
    // Required looks at the entries and MinLength at the list: ["Pic", null] fails at sprites[1],
    // while [] fails for holding 0 entries. The text ends up in brackets in the message.
    SALON_FIELD(sprites).Required().MinLength(1, "the pictures");
    SALON_FIELD(icon).Required();
    SALON_FIELD(ends).Length(2, "left, right");
    SALON_FIELD(curve).Required();
    // Both ends are allowed: 0 and 2 load, -1 and 3 don't.
    SALON_FIELD(index).Allows(0, 2);
    // Above excludes its bound and AtMost includes it, so 0 fails and 1 loads.
    SALON_FIELD(share).Above(0).AtMost(1);
    SALON_FIELD(count).AtLeast(1u);
    SALON_FIELD(optional);
}

namespace {

// A rule is offered only where it can fail: "required" for what a scene can leave unset, a
// length for lists, a range for numbers.
template <class T>
using Rules = TypeBuilder<TestRules>::FieldRuleBuilder<T>;
// A requires-expression is false when the call doesn't compile, which lets the static_asserts
// below prove that a rule is absent as well as present.
template <class B>
concept CanRequire = requires(B b) {
    b.Required();
};
template <class B>
concept CanLength = requires(B b) {
    b.Length(1);
};
// The empty braces initialize whatever number type AtLeast takes, so one concept serves them all.
template <class B>
concept CanRange = requires(B b) {
    b.AtLeast({});
};
static_assert(CanRequire<Rules<GameObject*>> && CanRequire<Rules<const Sprite*>> &&
              CanRequire<Rules<std::vector<SpriteRenderer*>>> && CanRequire<Rules<AnimationCurve>>);
// A number or string has no unset state, and neither do the entries of a list of floats, unlike
// those of a list of pointers.
static_assert(!CanRequire<Rules<int32_t>> && !CanRequire<Rules<std::string>> &&
              !CanRequire<Rules<std::vector<float>>>);
static_assert(CanLength<Rules<std::vector<Vector2>>> && !CanLength<Rules<std::string>>);
static_assert(CanRange<Rules<float>> && CanRange<Rules<int32_t>> && !CanRange<Rules<bool>> &&
              !CanRange<Rules<Vector2>>);

using FieldRulesTest = RuntimeFixture;

// Extra fields are appended after the good values, so they must start with a comma. A repeated key
// overrides the earlier one: adding "target": null yields an object with no target.
std::string Probe(const std::string& fields) {
    return R"({"objects": [
        {"name": "Pic", "components": [{"type": "SpriteRenderer"}]},
        {"name": "Probe", "components": [{"type": "TestRules", "fields": {
            "target": "Pic", "sprites": ["Pic"], "icon": "ui/quit", "ends": [[0, 0], [1, 0]],
            "curve": [[0, 0], [1, 1]])" +
           fields + "}}]}]}";
}

TEST_F(FieldRulesTest, AValueThatBreaksARuleFailsTheLoadNamingTheFieldAndTheFix) {
    std::string err;
    EXPECT_TRUE(TryLoadText(Probe(""), &err)) << err;
    EXPECT_TRUE(
        TryLoadText(Probe(R"(, "index": 2, "share": 1, "count": 1, "optional": null)"), &err))
        << "the ends of a range are allowed: " << err;

    struct Case {
        const char* fields;  // override the good values above
        const char* message;
    };
    // Each case breaks a single rule, so the one reported error is known in advance.
    const Case cases[] = {
        {R"(, "target": null)", "field \"target\": must be set: give an object's path"},
        {R"(, "sprites": ["Pic", null])",
         "field \"sprites[1]\": must be set: give the path of an object with a SpriteRenderer"},
        {R"(, "sprites": [])",
         "field \"sprites\": holds 0 entries; give at least 1 (the pictures)"},
        {R"(, "icon": null)", "field \"icon\": must be set: give a sprite's name"},
        {R"(, "ends": [[0, 0]])", "field \"ends\": holds 1 entry; give exactly 2 (left, right)"},
        {R"(, "ends": [[0, 0], [1, 0], [2, 0]])",
         "field \"ends\": holds 3 entries; give exactly 2 (left, right)"},
        {R"(, "curve": [])", "field \"curve\": must be set: give its keys, [[time, value], ...]"},
        {R"(, "index": 3)", "field \"index\": give a number 0..2, not 3"},
        {R"(, "index": -1)", "field \"index\": give a number 0..2, not -1"},
        {R"(, "share": 0)", "field \"share\": give a number above 0 and at most 1, not 0"},
        {R"(, "share": 1.5)", "field \"share\": give a number above 0 and at most 1, not 1.5"},
        {R"(, "count": 0)", "field \"count\": give a number at least 1, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_FALSE(TryLoadText(Probe(c.fields), &err));
        // The whole text is compared, including the prefix that leads to the file, object and
        // component.
        EXPECT_EQ(
            err, std::string("Test.json: object \"Probe\": component \"TestRules\": ") + c.message);
    }
}

// Fields the scene never mentions are held to their rules too.
TEST_F(FieldRulesTest, AFieldTheSceneLeavesOutIsChecked) {
    std::string err;
    EXPECT_FALSE(TryLoadText(R"({"objects": [{"name": "Probe", "components": [
        {"type": "TestRules"}]}]})",
                             &err));
    // Several required fields are missing here; the search settles only that target, the first
    // declared, is reported.
    EXPECT_NE(err.find("field \"target\": must be set"), std::string::npos) << err;
}

}  // namespace
}  // namespace salon::test

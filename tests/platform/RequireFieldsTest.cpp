// Load-time checks of reference fields, as components write them in Resolve.
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestLinks.h"

namespace salon {
namespace {

using test::TestLinks;
using RequireFieldsTest = test::RuntimeFixture;

TEST_F(RequireFieldsTest, NamesTheFirstReferenceThatIsNotSet) {
    LoadText(R"({"objects": [
        {"name": "Pic", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
        {"name": "Links", "components": [{"type": "TestLinks", "fields": {
            "target": "Pic", "box": "Pic", "sprites": ["Pic", "Pic"], "icon": "ui/quit"}}]}]})");
    auto* links = Get<TestLinks>("Links");
    std::string err;
    // The enum and text fields may be listed too and do not fail the check, though the scene gives
    // them no value.
    EXPECT_TRUE(RequireFields(*links, {"target", "sprites", "icon", "mood", "label"}, &err)) << err;

    struct Case {
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*unset)(TestLinks&);
        const char* message;
    };
    const Case cases[] = {
        {[](TestLinks& l) { l.target = nullptr; }, "field \"target\" must be set"},
        {[](TestLinks& l) { l.sprites[1] = nullptr; }, "field \"sprites\": entry 1 is not set"},
        {[](TestLinks& l) { l.icon = nullptr; }, "field \"icon\" must be set"},
        {[](TestLinks& l) { l.box = nullptr; }, "field \"box\" must be set"},
    };
    for (const Case& c : cases) {
        // Starting over for each case keeps one unset field from hiding the next, and leaves the
        // loaded component intact for the last check.
        TestLinks copy;  // a fresh component with the loaded values, then one unset
        copy.target = links->target;
        copy.sprites = links->sprites;
        copy.icon = links->icon;
        copy.box = links->box;
        c.unset(copy);
        // Emptied so that a message from the case before cannot satisfy the comparison.
        err.clear();
        EXPECT_FALSE(RequireFields(copy, {"target", "sprites", "icon", "box"}, &err));
        EXPECT_EQ(err, c.message);
    }
    // A name the component does not declare is an error of its own, so a misspelt entry in the
    // list cannot pass unnoticed.
    EXPECT_FALSE(RequireFields(*links, {"nosuch"}, &err));
    EXPECT_NE(err.find("declares no field \"nosuch\""), std::string::npos) << err;
}

}  // namespace
}  // namespace salon

// Shared set-up of the hair tests: scene text for strands made the way the game scene makes
// them (the same template shape, real strand sprites in the sprite-table order), reflected
// field access for the strand's private state, and a log catcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hair/Hair.h"
#include "game/hair/HairController.h"
#include "game/hair/HairTest.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/ReflectedField.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SceneParts.h"

namespace salon::test {

// Colour in each group of the sprite arrays: colour 7 sits before colours 4, 5, 6.
inline constexpr int kGroupColour[8] = {0, 1, 2, 3, 7, 4, 5, 6};

inline std::string StrandSprite(int curl, int colour, int variant) {
    return "hair/s" + std::to_string(curl) + "_c" + std::to_string(colour) + "_v" +
           std::to_string(variant);
}

// A scene with a main camera and `strands` strands "Root/S0".. under a root at the origin;
// with a layout resource, also "HairTest" and "HairController" over them.
inline std::string StrandSceneJson(int strands, const std::string& hairInfo = "") {
    std::string kids;
    for (int i = 0; i < strands; ++i)
        kids += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                R"(", "template": "Strand"})";
    std::string s = R"({"include": [)" + ScenePart("strand") + ", " + ScenePart("stage") +
                    R"(], "objects": [{"name": "Camera", "template": "MainCamera"},
                    {"name": "Root", "children": [)" +
                    kids + "]}";
    if (!hairInfo.empty())
        s += R"(, {"name": "HairTest", "components": [{"type": "HairTest", "fields": {
                 "hair": {"children": "Root"}, "hairInfo": ")" +
             hairInfo + R"("}}]},
               {"name": "HairController", "components": [{"type": "HairController",
                 "fields": {"_hair": {"children": "Root"}, "_hairTest": "HairTest"}}]})";
    return s + "]}";
}

// The strand's parts, as the scene made them.
struct StrandParts {
    Hair* hair = nullptr;
    Transform* node = nullptr;
    Transform* child = nullptr;
    SpriteRenderer* renderer = nullptr;
    BoxCollider2D* box = nullptr;

    static StrandParts Of(GameObject* strand) {
        StrandParts p;
        if (!strand) {
            ADD_FAILURE() << "no strand object";
            return p;
        }
        p.hair = strand->GetComponent<Hair>();
        p.node = &strand->Node();
        p.box = strand->GetComponent<BoxCollider2D>();
        p.child = strand->Node().ChildCount() ? strand->Node().Child(0) : nullptr;
        if (p.child) p.renderer = p.child->Owner().GetComponent<SpriteRenderer>();
        EXPECT_TRUE(p.hair && p.box && p.child && p.renderer) << "incomplete strand";
        return p;
    }
    float ChildY() const { return child->LocalScale().y; }
    std::string SpriteName() const {
        return renderer->sprite ? renderer->sprite->Name() : std::string("<none>");
    }
};

}  // namespace salon::test

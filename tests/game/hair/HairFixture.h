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
#include "tests/support/RuntimeFixture.h"

namespace salon::test {

// Colour in each group of the sprite arrays: colour 7 sits before colours 4, 5, 6.
inline constexpr int kGroupColour[8] = {0, 1, 2, 3, 7, 4, 5, 6};

inline std::string StrandSprite(int curl, int colour, int variant) {
    return "hair/s" + std::to_string(curl) + "_c" + std::to_string(colour) + "_v" +
           std::to_string(variant);
}

inline std::string SpriteArrayJson(int curl) {
    std::string s = "[";
    for (int g = 0; g < 8; ++g)
        for (int v = 0; v < 3; ++v)
            s += std::string(g || v ? "," : "") + "\"" + StrandSprite(curl, kGroupColour[g], v) +
                 "\"";
    return s + "]";
}

// The strand template: tag "Hair", Hair, a 0.5 wide box collider, child "Sprite".
inline std::string StrandTemplateJson() {
    return R"({"name": "Strand", "tag": "Hair", "components": [
        {"type": "Hair", "fields": {"_sprietRendereHair": "./Sprite", "_hair": "./Sprite",
         "_spriteHair_0": )" +
           SpriteArrayJson(0) + R"(, "_spriteHair_1": )" + SpriteArrayJson(1) +
           R"(, "_spriteHair_2": )" + SpriteArrayJson(2) + R"(}},
        {"type": "BoxCollider2D", "fields": {"size": [0.5, 2], "offset": [0, 0.6]}}],
      "children": [{"name": "Sprite", "scale": [1, 1, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "hair/s0_c0_v0"}}]}]})";
}

inline std::string CameraJson() {
    return R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
               "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]})";
}

// A scene with a main camera and `strands` strands "Root/S0".. under a root at the origin;
// with a layout resource, also "HairTest" and "HairController" over them.
inline std::string StrandSceneJson(int strands, const std::string& hairInfo = "") {
    std::string kids;
    for (int i = 0; i < strands; ++i)
        kids += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                R"(", "template": "Strand"})";
    std::string s = R"({"templates": {"Strand": )" + StrandTemplateJson() + R"(}, "objects": [)" +
                    CameraJson() + R"(, {"name": "Root", "children": [)" + kids + "]}";
    if (!hairInfo.empty())
        s += R"(, {"name": "HairTest", "components": [{"type": "HairTest", "fields": {
                 "hair": {"children": "Root"}, "hairInfo": ")" +
             hairInfo + R"("}}]},
               {"name": "HairController", "components": [{"type": "HairController",
                 "fields": {"_hair": {"children": "Root"}, "_hairTest": "HairTest"}}]})";
    return s + "]}";
}

// A reflected field of a component, by its declared name and type.
template <class T>
T& FieldOf(Component& c, const char* name) {
    const FieldDesc* f = c.Type().FindField(name);
    if (!f) {
        ADD_FAILURE() << c.Type().name << " declares no field " << name;
        static T dummy{};
        return dummy;
    }
    return *static_cast<T*>(f->access(&c));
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

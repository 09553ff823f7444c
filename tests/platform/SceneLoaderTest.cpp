// Scene loading faults: each is one line naming the file, object, component and field at fault,
// and a failed load keeps nothing of the new scene (the previous one stays and runs on).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TestLinks.h"

namespace salon {
namespace {

namespace fs = std::filesystem;
using test::TestLinks;

// A private asset folder, so that broken art can be tried without shipping it.
class AssetFolder {
public:
    // The process id keeps test processes running side by side out of each other's folder.
    // Anything left under the same name by an earlier run is removed first, so a case sees just
    // the files written here.
    AssetFolder() {
        _root = fs::temp_directory_path() / ("salon_loader_" + std::to_string(getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root / "sprites");
        fs::create_directories(_root / "scenes" / "parts");
        Write("sprites/good.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20">)"
              R"(<rect width="50" height="20" fill="#ff0000"/></svg>)");
        // One file for each way an icon can be refused: no element at all, then a percentage width
        // with no height, then damaged path data, and last a pivot given as a word.
        Write("sprites/notsvg.svg", "just some text, no element at all");
        Write("sprites/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%">)"
                                    R"(<rect width="5" height="5"/></svg>)");
        // The length of 5 is passed explicitly because the bytes begin with a NUL, which would
        // otherwise end the string at once and leave the junk out of the file.
        Write("sprites/broken.svg", std::string(R"(<svg width="40" height="40"><path d="M0 0 L)") +
                                        std::string("\0\x01\x02\xff\xfe", 5) + "<<<<");
        Write("sprites/badpivot.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
              R"(data-pivot="middle"></svg>)");
        // The field is spelt flipx where the component has flipX. The fault sits in the included
        // part, so the message has to name this file and not the scene that includes it.
        Write("scenes/parts/bad_part.json", R"({"objects": [{"name": "FromPart", "components": [
            {"type": "SpriteRenderer", "fields": {"flipx": true}}]}]})");
    }
    // The error_code form is used because remove_all could otherwise throw, and an exception
    // leaving a destructor ends the program.
    ~AssetFolder() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    std::string Root() const { return _root.string(); }

private:
    // The folder must exist already, since ofstream does not create one. Binary mode keeps the odd
    // bytes unchanged, and the temporary stream is flushed and closed at the end of the statement,
    // before a load can read the file.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(_root / rel, std::ios::binary) << text;
    }
    fs::path _root;
};

// One bad scene and the pieces its message must contain. The pieces are looked for separately, so
// their order and the wording between them are free to change.
struct LoadError {
    const char* name;
    const char* json;
    std::vector<const char*> parts;  // each must appear in the message
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// LoadError. Without it a failing case would be printed as raw bytes.
void PrintTo(const LoadError& c, std::ostream* os) {
    *os << c.name;
}

class SceneLoadError : public test::RuntimeFixture,
                       public ::testing::WithParamInterface<LoadError> {
protected:
    // Members are built before this body runs, so the folder and its files exist when the path is
    // handed over, and SetUp later reads a finished config.
    SceneLoadError() {
        withDevice = true;  // broken art is found when it is rasterised
        config.assetRoot = _assets.Root();
    }
    AssetFolder _assets;
};

TEST_P(SceneLoadError, IsOneClearLineAndKeepsThePreviousScene) {
    // A good scene has to be running first, or there would be nothing to show as kept. Its object
    // names differ from those in the bad scenes, so Find can tell the two apart.
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Keep", "components": [{"type": "BoxCollider2D"}]}]})",
             "Before");
    Frames(1);
    // The pointer is kept, not just the name, so that the later comparison fails if the camera was
    // destroyed and built again or if Cam2, which has the same tag, took over.
    Camera* camera = Camera::Main();

    std::string error;
    // The scene name given here turns up in messages as the file "Bad.json".
    EXPECT_FALSE(TryLoadText(GetParam().json, &error, "Bad"));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    for (const char* part : GetParam().parts)
        EXPECT_NE(error.find(part), std::string::npos)
            << "\"" << part << "\" missing in: " << error;

    EXPECT_EQ(scenes::ActiveName(), "Before");
    EXPECT_NE(Find("Keep"), nullptr);
    EXPECT_EQ(Find("Cam2"), nullptr);
    EXPECT_EQ(Find("Root"), nullptr);
    EXPECT_EQ(Camera::Main(), camera);
    // Running on after the failure would bring out a scene change that was merely put off to a
    // later frame, or an old object that was damaged by the attempt.
    Frames(2);
    EXPECT_EQ(scenes::ActiveName(), "Before");
}

// Every bad scene below starts with a camera and a box collider of its own, which must not
// leak into the running scene.
#define SCENE(...)                                                                               \
    R"({"objects": [{"name": "Cam2", "tag": "MainCamera", "components": [{"type": "Camera"}]},)" \
    R"({"name": "Root", "components": [{"type": "BoxCollider2D"}], "children": [)" __VA_ARGS__   \
    "]}]}"
// Thing gets a sibling without components, so "../Plain" resolves to Root/Plain, an object that
// exists but lacks whatever component is asked for. The argument must be a string literal, because
// the pieces are joined at compile time.
#define THING(comps) R"({"name": "Plain"}, {"name": "Thing", "components": [)" comps "]}"

// Each case holds one fault. Names are reported as written, so a bad repeat shows "Strand_{i}"
// unexpanded, and an object with no name is reported under its parent, Root. A faulty list element
// carries its index, as in sprites[0]. The path "../../../Up" climbs above the top of the scene
// and must fail like any other missing object. A template that uses itself is stopped by a nesting
// limit. The lambda at the end turns the case name into the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadError,
    ::testing::Values(
        LoadError{"UnreadableJson",
                  R"({"objects": [{"name": "A",, }]})",
                  {"Bad.json: ", "not valid JSON"}},
        LoadError{"NotAnObject", "[1, 2]", {"Bad.json: ", "JSON object"}},
        LoadError{"NoObjectsList", R"({"comment": "empty"})", {"Bad.json: ", "\"objects\""}},
        LoadError{"UnknownTopLevelKey",
                  R"({"objects": [], "templtes": {}})",
                  {"Bad.json: ", "unknown key \"templtes\""}},
        LoadError{"UnknownComponentType",
                  SCENE(THING(R"({"type": "Spriterenderer"})")),
                  {"Bad.json: ", "object \"Root/Thing\"", "component \"Spriterenderer\"",
                   "no component type"}},
        LoadError{"UnknownField",
                  SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"sortingOrdr": 1}})")),
                  {"object \"Root/Thing\"", "component \"SpriteRenderer\"", "field \"sortingOrdr\"",
                   "no such field"}},
        LoadError{
            "TextForAWholeNumber",
            SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"sortingOrder": "front"}})")),
            {"object \"Root/Thing\"", "component \"SpriteRenderer\"", "field \"sortingOrder\"",
             "whole number"}},
        LoadError{"FractionForAWholeNumber",
                  SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"sortingOrder": 0.5}})")),
                  {"field \"sortingOrder\"", "whole number"}},
        LoadError{"ShortVector",
                  SCENE(THING(R"({"type": "BoxCollider2D", "fields": {"size": [1]}})")),
                  {"component \"BoxCollider2D\"", "field \"size\"", "[x, y]"}},
        LoadError{"BadColour",
                  SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"color": "#12"}})")),
                  {"field \"color\"", "#rrggbb"}},
        LoadError{"UnknownEnumerator",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"mood": "angry"}})")),
                  {"component \"TestLinks\"", "field \"mood\"", "\"angry\" is not a TestMood"}},
        LoadError{"MissingObject",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"target": "Root/Nowhere"}})")),
                  {"object \"Root/Thing\"", "component \"TestLinks\"", "field \"target\"",
                   "no object \"Root/Nowhere\""}},
        LoadError{"MissingRelativeObject",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"anchor": "../../../Up"}})")),
                  {"field \"anchor\"", "no object \"../../../Up\""}},
        LoadError{
            "ObjectWithoutThatComponent",
            SCENE(THING(R"({"type": "TestLinks", "fields": {"box": "../Plain"}})")),
            {"component \"TestLinks\"", "field \"box\"", "\"Root/Plain\" has no BoxCollider2D"}},
        LoadError{"ListElementWithoutThatComponent",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"sprites": ["../Plain"]}})")),
                  {"field \"sprites[0]\"", "has no SpriteRenderer"}},
        LoadError{"MissingSprite",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"icon": "icons/none"}})")),
                  {"object \"Root/Thing\"", "component \"TestLinks\"", "field \"icon\"",
                   "\"icons/none\"", "no file"}},
        LoadError{"NotAnSvg",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"icon": "notsvg"}})")),
                  {"field \"icon\"", "\"notsvg\"", "not an SVG"}},
        LoadError{"SvgWithoutSize",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"icon": "nosize"}})")),
                  {"field \"icon\"", "\"nosize\"", "width and height"}},
        LoadError{"SvgWithBadPivot",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"icon": "badpivot"}})")),
                  {"field \"icon\"", "\"badpivot\"", "data-pivot"}},
        LoadError{"BrokenSvg",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"icon": "broken"}})")),
                  {"object \"Root/Thing\"", "field \"icon\"", "\"broken\""}},
        LoadError{"NegativeRepeat",
                  SCENE(R"({"name": "Strand_{i}", "repeat": -2})"),
                  {"object \"Root/Strand_{i}\"", "\"repeat\" must be a count"}},
        LoadError{"RepeatAsText",
                  SCENE(R"({"name": "Strand_{i}", "repeat": "3"})"),
                  {"object \"Root/Strand_{i}\"", "\"repeat\""}},
        LoadError{"UnknownTemplate",
                  SCENE(R"({"name": "Copy", "template": "Strnd"})"),
                  {"object \"Root/Copy\"", "unknown template \"Strnd\""}},
        LoadError{"TemplateNotAName",
                  SCENE(R"({"name": "Copy", "template": 3})"),
                  {"object \"Root/Copy\"", "\"template\" must be a template name"}},
        LoadError{"TemplateUsingItself",
                  R"({"templates": {"Loop": {"template": "Loop", "name": "L"}},
                      "objects": [{"name": "Copy", "template": "Loop"}]})",
                  {"object \"Copy\"", "nest too deep"}},
        LoadError{"TemplatesNotAnObject",
                  R"({"templates": [], "objects": []})",
                  {"Bad.json: ", "\"templates\""}},
        LoadError{"SlashInName",
                  SCENE(R"({"name": "Left/Right"})"),
                  {"object \"Root/Left/Right\"", "\"/\""}},
        LoadError{"MisspelledObjectKey",
                  SCENE(R"({"name": "Moved", "positon": [1, 2]})"),
                  {"object \"Root/Moved\"", "unknown key \"positon\""}},
        LoadError{"MisspelledComponentKey",
                  SCENE(THING(R"({"type": "BoxCollider2D", "feilds": {}})")),
                  {"component \"BoxCollider2D\"", "unknown key \"feilds\""}},
        LoadError{
            "ObjectWithoutName", SCENE(R"({"tag": "Hair"})"), {"object \"Root\"", "\"name\""}},
        LoadError{"MissingInclude",
                  R"({"include": ["parts/none.json"], "objects": []})",
                  {"Bad.json: ", "scenes/parts/none.json"}},
        LoadError{"FaultInAnIncludedFile",
                  R"({"include": ["parts/bad_part.json"], "objects": []})",
                  {"scenes/parts/bad_part.json: ", "object \"FromPart\"",
                   "component \"SpriteRenderer\"", "field \"flipx\""}}),
    [](const auto& info) { return std::string(info.param.name); });

#undef SCENE
#undef THING

using SceneLoad = test::RuntimeFixture;

// Three copies of one template, with the object's own entries laid over it. Components are matched
// by type and children by name: a match is merged field by field, and anything unmatched is added.
// The pattern {i:02} writes the copy number with two digits, so the copies are Strand_00 to
// Strand_02.
TEST_F(SceneLoad, RepeatsAndTemplatesExpandWithReferencesBetweenCopies) {
    LoadText(R"({
      "templates": {"Strand": {"name": "Strand", "position": [1, 0], "components": [
          {"type": "SpriteRenderer", "fields": {"sortingOrder": 2, "flipX": true}},
          {"type": "TestLinks", "fields": {"label": "strand {i}", "target": "../Strand_{i:02}"}}],
        "children": [{"name": "Tip", "position": [0, 1]}]}},
      "objects": [{"name": "Head", "children": [
        {"name": "Strand_{i:02}", "template": "Strand", "repeat": 3, "position": [0, 2],
         "components": [{"type": "SpriteRenderer", "enabled": false, "fields": {"sortingOrder": 4}},
                        {"type": "BoxCollider2D"}],
         "children": [{"name": "Tip", "scale": [2, 2]}, {"name": "Root"}]}]}]})");
    for (int i = 0; i < 3; ++i) {
        // The fixed "0" matches the two-digit names as long as the copy number stays below 10.
        std::string path = "Head/Strand_0" + std::to_string(i);
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        // The object's position [0, 2] replaces the template's [1, 0]; the z left out becomes 0.
        EXPECT_EQ(o->Node().LocalPosition(), (Vector3{0, 2, 0}));
        auto* r = o->GetComponent<SpriteRenderer>();
        // Order 4 and the disabled state come from the object, while flipX comes from the
        // template. Had the component been replaced whole, flipX would be lost.
        EXPECT_EQ(r->sortingOrder, 4);
        EXPECT_TRUE(r->flipX);
        EXPECT_FALSE(r->Enabled());
        // SpriteRenderer and TestLinks from the template plus the added BoxCollider2D; a second
        // SpriteRenderer would make it four.
        EXPECT_EQ(o->Components().size(), 3u);
        auto* links = o->GetComponent<TestLinks>();
        EXPECT_EQ(links->label, "strand " + std::to_string(i));
        // The number is filled in inside field values too. For copy 1 the path becomes
        // "../Strand_01", which goes up to Head and back down to the same copy, so each one points
        // at itself and not at the first.
        EXPECT_EQ(links->target, o);
        // The two Tip entries merge into one child, with scale from the object and position from
        // the template, and Root is added beside it. Here a scale of [2, 2] leaves z at 1.
        ASSERT_EQ(o->Node().ChildCount(), 2u);
        EXPECT_EQ(Find(path + "/Tip")->Node().LocalScale(), (Vector3{2, 2, 1}));
        EXPECT_EQ(Find(path + "/Tip")->Node().LocalPosition(), (Vector3{0, 1, 0}));
        EXPECT_NE(Find(path + "/Root"), nullptr);
    }
    // Numbering starts at 0, so a repeat of 3 ends at 02.
    EXPECT_EQ(Find("Head/Strand_03"), nullptr);
}

}  // namespace
}  // namespace salon

// Scene loading faults: each is one line naming the file, object, component and field at fault,
// and a failed load keeps nothing of the new scene (the previous one stays and runs on).
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestLinks.h"

namespace salon {
namespace {

using test::TestLinks;

// A private asset folder, so that broken art can be tried without shipping it.
class AssetFolder {
public:
    // The whole asset tree is written in the constructor body, after the _folder member exists, so
    // a fixture that holds this class can hand Root() to its configuration straight away. The file
    // names here are what the cases below use: ICON("nosize") leads to sprites/nosize.svg, and an
    // include of "parts/self.json" leads to scenes/parts/self.json.
    AssetFolder() {
        Write("sprites/good.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20">)"
              R"(<rect width="50" height="20" fill="#ff0000"/></svg>)");
        // There is no markup here at all, so the loader has to answer with "not an SVG" rather
        // than with a complaint about size or pivot.
        Write("sprites/notsvg.svg", "just some text, no element at all");
        // The width is a percentage and the height is absent, which leaves no pixel size to
        // rasterise at. The case expects the message to ask for "width and height".
        Write("sprites/nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50%">)"
                                    R"(<rect width="5" height="5"/></svg>)");
        // The path breaks off in the middle of a command and is followed by raw bytes. The
        // explicit length of 5 is needed because the first of those bytes is a NUL: a std::string
        // made from the bare literal would be empty. The case asks for the object, field and
        // sprite name but for no particular reason.
        Write("sprites/broken.svg", std::string(R"(<svg width="40" height="40"><path d="M0 0 L)") +
                                        std::string("\0\x01\x02\xff\xfe", 5) + "<<<<");
        // The size is fine and the pivot is a word, so the data-pivot attribute is the one thing
        // left to refuse.
        Write("sprites/badpivot.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" )"
              R"(data-pivot="middle"></svg>)");
        // Art that the SVG reader would take, but with sizes, pivots or work out of bounds.
        auto svg = [&](const std::string& rel, const std::string& rootAttributes,
                       const std::string& body) {
            // The space that ends the opening literal keeps the caller's attributes apart from
            // xmlns. Callers pass the bare sprite name, because the folder and the extension are
            // added here.
            Write("sprites/" + rel + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" )" +
                                                 rootAttributes + ">" + body + "</svg>");
        };
        // "nan" and "inf" are spellings that the standard C number parsers accept, so a check that
        // two numbers could be read is not enough to refuse these two files. The expected message
        // quotes the attribute text back.
        svg("nanpivot", R"(width="10" height="10" data-pivot="nan nan")", "");
        svg("infpivot", R"(width="10" height="10" data-pivot="inf -inf")", "");
        // The first two numbers form a good pivot. The file is refused only if the reader insists
        // that nothing follows them.
        svg("junkpivot", R"(width="10" height="10" data-pivot="0.5 0.5 junk")", "");
        // 7 is an ordinary finite number, so this one tests the stated range from -1 to 2 and not
        // the parsing.
        svg("farpivot", R"(width="10" height="10" data-pivot="0.5 7")", "");
        // 1e30 fits in a float but in no integer type, so the limit of 4096 px has to be applied
        // before the width becomes a whole number.
        svg("hugewidth", R"(width="1e30" height="10")", "");
        // 100000 fits easily in an int, unlike the width above, so here the size limit alone has
        // to refuse it. The message is expected to quote the size as "100000 x 100 px".
        svg("wide", R"(width="100000" height="100")", R"(<rect width="5" height="5"/>)");
        // The diagonal is about 566 units long. Cut into pieces of 0.00001 it would give some 56
        // million dashes and gaps, although the file itself is tiny.
        svg("tinydash", R"(width="400" height="400")",
            R"(<path d="M0 0 L400 400" stroke="#000" stroke-dasharray="0.00001"/>)");
        std::string shapes;
        // 200000 circles and the svg element around them make the 200001 elements that the
        // expected message counts.
        for (int i = 0; i < 200000; ++i) shapes += R"(<circle r="1"/>)";
        svg("manyshapes", R"(width="400" height="400")", shapes);
        // Includes that never end, and a comment nested too deep for a recursive copy.
        Write("scenes/parts/self.json", R"({"include": ["parts/self.json"], "objects": []})");
        // ping includes pong and pong includes ping, so no file includes itself directly and the
        // loader has to remember the chain of files it is in. The cycle is reported against
        // pong.json, whose include closes the circle.
        Write("scenes/parts/ping.json", R"({"include": ["parts/pong.json"], "objects": []})");
        Write("scenes/parts/pong.json", R"({"include": ["parts/ping.json"], "objects": []})");
        // The brackets balance, so this is valid JSON, and it sits under a key that carries no
        // scene data. It still has to count towards the limit of 128 levels.
        Write("scenes/parts/deep_comment.json", R"({"objects": [{"name": "Noted", "comment": )" +
                                                    std::string(100000, '[') +
                                                    std::string(100000, ']') + "}]}");
        // The field name differs from flipX only in case, so it also shows that field names are
        // matched exactly. FromPart is a top-level object, which is why the case expects its path
        // without a "Root/" in front.
        Write("scenes/parts/bad_part.json", R"({"objects": [{"name": "FromPart", "components": [
            {"type": "SpriteRenderer", "fields": {"flipx": true}}]}]})");
        // The button has an argument but no operation to pass it to. The fields are well formed by
        // themselves, so the fault comes up when references are resolved, and the message must
        // still name this file and not the including one.
        Write("scenes/parts/bad_button.json", R"({"objects": [{"name": "Unbound", "components": [
            {"type": "UiButton", "fields": {"argument": "3"}}]}]})");
    }
    // This is the folder that holds both sprites/ and scenes/, as the fixture's asset root has to
    // be.
    std::string Root() const { return _folder.Path(); }

private:
    void Write(const std::string& rel, const std::string& text) { _folder.Write(rel, text); }
    test::TempFolder _folder;
};

// One bad scene and what its refusal must say. The name becomes part of the test's name, so it
// must be unique in the list and made of letters, digits and underscores. The pointers refer to
// string literals, which live as long as the program.
struct LoadError {
    const char* name;
    const char* json;
    std::vector<const char*> parts;  // each must appear in the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LoadError. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const LoadError& c, std::ostream* os) {
    *os << c.name;
}

class SceneLoadError : public test::RuntimeFixture,
                       public ::testing::WithParamInterface<LoadError> {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the configuration is complete by
    // the time the runtime starts. Members are built before this body runs, so the asset files are
    // already on disk when their root is taken.
    SceneLoadError() {
        withDevice = true;  // broken art is found when it is rasterised
        config.assetRoot = _assets.Root();
    }
    // As a member it outlives TearDown, so the asset folder object is still there while the
    // runtime shuts down.
    AssetFolder _assets;
};

// Loads a good scene, tries the bad one over it, then checks two separate things: the wording of
// the refusal, and that the running scene is untouched even after further frames.
TEST_P(SceneLoadError, IsOneClearLineAndKeepsThePreviousScene) {
    // This scene has the same kinds of component as the start of the bad scenes, a tagged main
    // camera and a box collider, so a leak would meet a counterpart here. The object names differ,
    // which lets the checks below tell the two scenes apart.
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Keep", "components": [{"type": "BoxCollider2D"}]}]})",
             "Before");
    Frames(1);
    // Kept as a pointer so that the later comparison proves it is the very same camera, not an
    // equal one rebuilt after the failed load.
    Camera* camera = Camera::Main();

    std::string error;
    // The scene name given here is where the "Bad.json: " in the expected messages comes from.
    // Faults in included files are expected under their own path instead.
    EXPECT_FALSE(TryLoadText(GetParam().json, &error, "Bad"));
    // An empty message would pass this check; the fragments looked for next are what rule it out.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The fragments are searched for independently, so their order in the message is not tested. A
    // missing one does not stop the loop, and the remaining ones are still reported.
    for (const char* part : GetParam().parts)
        EXPECT_NE(error.find(part), std::string::npos)
            << "\"" << part << "\" missing in: " << error;

    EXPECT_EQ(scenes::ActiveName(), "Before");
    EXPECT_NE(Find("Keep"), nullptr);
    // Cam2 and Root come from the SCENE macro and stand before the faulty object, so a loader that
    // kept what it had built so far would leave them behind.
    EXPECT_EQ(Find("Cam2"), nullptr);
    EXPECT_EQ(Find("Root"), nullptr);
    // The bad scenes made with SCENE carry a camera with the same MainCamera tag. It must not have
    // taken over as the main one.
    EXPECT_EQ(Camera::Main(), camera);
    // A scene change or leftover object that takes effect only during a frame would not show in
    // the checks above, so the old scene runs on and is asked for its name again.
    Frames(2);
    EXPECT_EQ(scenes::ActiveName(), "Before");
}

// Every bad scene below starts with a camera and a box collider of its own, which must not
// leak into the running scene.
#define SCENE(...)                                                                               \
    R"({"objects": [{"name": "Cam2", "tag": "MainCamera", "components": [{"type": "Camera"}]},)" \
    R"({"name": "Root", "components": [{"type": "BoxCollider2D"}], "children": [)" __VA_ARGS__   \
    "]}]}"
// The argument must be a string literal, since it is joined to its neighbours by the compiler.
// Plain has no components, which makes "../Plain" a path that resolves to an object but not to the
// collider or sprite renderer a field asks for.
#define THING(comps) R"({"name": "Plain"}, {"name": "Thing", "components": [)" comps "]}"
// A thing whose sprite field names the sprite `name` of the private asset folder.
#define ICON(name) THING(R"({"type": "TestLinks", "fields": {"icon": ")" name R"("}})")

// Several numbers sit just past a limit. 4294967297 is 2^32 + 1 and would turn into a plausible 1
// if cut to 32 bits; 2147483648 is one more than the largest signed 32-bit value;
// 18446744073709551615 is 2^64 - 1, too big for a signed 64-bit integer; 1e39 exceeds the largest
// float, about 3.4e38. When a message is reworded in the loader, the fragments here have to
// follow.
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
                  SCENE(ICON("icons/none")),
                  {"object \"Root/Thing\"", "component \"TestLinks\"", "field \"icon\"",
                   "\"icons/none\"", "no file"}},
        LoadError{
            "NotAnSvg", SCENE(ICON("notsvg")), {"field \"icon\"", "\"notsvg\"", "not an SVG"}},
        LoadError{"SvgWithoutSize",
                  SCENE(ICON("nosize")),
                  {"field \"icon\"", "\"nosize\"", "width and height"}},
        LoadError{"SvgWithBadPivot",
                  SCENE(ICON("badpivot")),
                  {"field \"icon\"", "\"badpivot\"", "data-pivot"}},
        LoadError{"BrokenSvg",
                  SCENE(ICON("broken")),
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
        LoadError{
            "RotationOfThreeNumbers",
            SCENE(R"({"name": "Turned", "rotation": [0, 0, 1]})"),
            {"object \"Root/Turned\"", "\"rotation\" must be degrees about z or [x, y, z, w]"}},
        LoadError{"RotationWithText",
                  SCENE(R"({"name": "Turned", "rotation": [0, 0, "z", 1]})"),
                  {"object \"Root/Turned\"", "\"rotation\" must be degrees"}},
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
        LoadError{
            "WholeNumberBeyond32Bits",
            SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"sortingOrder": 4294967297}})")),
            {"field \"sortingOrder\"", "within 32 bits", "4294967297"}},
        LoadError{
            "MostNegative64BitNumber",
            SCENE(THING(
                R"({"type": "SpriteRenderer", "fields": {"sortingOrder": -9223372036854775808}})")),
            {"field \"sortingOrder\"", "within 32 bits"}},
        LoadError{"ListElementBeyond32Bits",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"numbers": [1, 2147483648]}})")),
                  {"field \"numbers[1]\"", "within 32 bits"}},
        LoadError{"EnumeratorNumberBeyond32Bits",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"mood": 4294967297}})")),
                  {"field \"mood\"", "TestMood"}},
        LoadError{"NumberBeyondAFloat",
                  SCENE(THING(R"({"type": "TrailRenderer", "fields": {"time": 1e39}})")),
                  {"component \"TrailRenderer\"", "field \"time\"", "range of a float"}},
        LoadError{"VectorBeyondAFloat",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"where": [0, -1e39]}})")),
                  {"field \"where\"", "[x, y]"}},
        LoadError{"ColourAboveOne",
                  SCENE(THING(R"({"type": "TestLinks", "fields": {"tint": [1.5, 0, 0]}})")),
                  {"field \"tint\"", "from 0 to 1"}},
        LoadError{
            "ColourAlphaBelowZero",
            SCENE(THING(R"({"type": "SpriteRenderer", "fields": {"color": [0, 0, 0, -0.1]}})")),
            {"field \"color\"", "from 0 to 1"}},
        LoadError{"PositionBeyondAFloat",
                  SCENE(R"({"name": "Far", "position": [1e39, 0]})"),
                  {"object \"Root/Far\"", "\"position\""}},
        LoadError{"RotationBeyondAFloat",
                  SCENE(R"({"name": "Spun", "rotation": -1e39})"),
                  {"object \"Root/Spun\"", "\"rotation\""}},
        LoadError{"NanPivot",
                  SCENE(ICON("nanpivot")),
                  {"field \"icon\"", "\"nanpivot\"", "data-pivot \"nan nan\""}},
        LoadError{"InfinitePivot",
                  SCENE(ICON("infpivot")),
                  {"field \"icon\"", "data-pivot \"inf -inf\""}},
        LoadError{"PivotWithTrailingJunk",
                  SCENE(ICON("junkpivot")),
                  {"field \"icon\"", "data-pivot \"0.5 0.5 junk\""}},
        LoadError{"PivotFarOutside", SCENE(ICON("farpivot")), {"field \"icon\"", "from -1 to 2"}},
        LoadError{"SvgWidthBeyondAnInteger",
                  SCENE(ICON("hugewidth")),
                  {"field \"icon\"", "\"hugewidth\"", "at most 4096 px"}},
        LoadError{"SvgTooWideToRasterise",
                  SCENE(ICON("wide")),
                  {"field \"icon\"", "100000 x 100 px", "at most 4096 px"}},
        LoadError{"SvgWithATinyDashPattern",
                  SCENE(ICON("tinydash")),
                  {"field \"icon\"", "\"tinydash\"", "stroke-dasharray \"0.00001\""}},
        LoadError{"SvgWithTooManyShapes",
                  SCENE(ICON("manyshapes")),
                  {"field \"icon\"", "\"manyshapes\"", "200001 elements"}},
        LoadError{"RepeatOfMillions",
                  SCENE(R"({"name": "Strand_{i}", "repeat": 2000000})"),
                  {"object \"Root/Strand_{i}\"", "from 0 to 1000"}},
        LoadError{"RepeatOfTheLargestInteger",
                  SCENE(R"({"name": "Strand_{i}", "repeat": 2147483647})"),
                  {"\"repeat\" must be a count from 0 to 1000"}},
        LoadError{"RepeatBeyond64Bits",
                  SCENE(R"({"name": "Strand_{i}", "repeat": 18446744073709551615})"),
                  {"\"repeat\" must be a count"}},
        LoadError{"PaddingOfGigabytes",
                  SCENE(R"({"name": "Strand_{i:2000000000}", "repeat": 2})"),
                  {"object \"Root/Strand_{i:2000000000}\"", "at most 9 digits"}},
        LoadError{
            "TemplateContainingItself",
            R"({"templates": {"Tree": {"name": "T", "children": [{"name": "Branch", "template": "Tree"}]}},
                      "objects": [{"name": "Top", "template": "Tree"}]})",
            {"object \"Top/Branch", "nest deeper than 32 levels"}},
        LoadError{"FileIncludingItself",
                  R"({"include": ["parts/self.json"], "objects": []})",
                  {"scenes/parts/self.json: ", "include cycle"}},
        LoadError{"FilesIncludingEachOther",
                  R"({"include": ["parts/ping.json"], "objects": []})",
                  {"scenes/parts/pong.json: ", "includes scenes/parts/ping.json", "include cycle"}},
        LoadError{"ArrayNestedDeepInAComment",
                  R"({"include": ["parts/deep_comment.json"], "objects": []})",
                  {"scenes/parts/deep_comment.json: ", "nest deeper than 128 levels"}},
        LoadError{"FaultInAnIncludedFile",
                  R"({"include": ["parts/bad_part.json"], "objects": []})",
                  {"scenes/parts/bad_part.json: ", "object \"FromPart\"",
                   "component \"SpriteRenderer\"", "field \"flipx\""}},
        // Found once every object exists, after the including file's own objects were read.
        LoadError{"ResolveFaultInAnIncludedFile",
                  R"({"include": ["parts/bad_button.json"], "objects": [{"name": "After",
                      "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 1}}]}]})",
                  {"scenes/parts/bad_button.json: ", "object \"Unbound\"", "component \"UiButton\"",
                   "no operation is bound"}}),
    [](const auto& info) { return std::string(info.param.name); });

#undef SCENE
#undef THING
#undef ICON

// Legal JSON that would take the loader into unbounded work is refused at once.
struct HostileScene {
    const char* name;
    // Held as a std::string, unlike the literal in LoadError, because most of these scenes are put
    // together at run time.
    std::string json;
    // A single fragment of the message. It names the limit that must catch the scene, so a refusal
    // for some other reason fails the test.
    const char* why;
};

// Prints the name alone, which keeps the scene text, over a megabyte in the largest case, out of
// the test output.
void PrintTo(const HostileScene& c, std::ostream* os) {
    *os << c.name;
}

// Builds a chain of objects called N with a Leaf at the bottom, so the result is levels + 1
// objects deep. The JSON itself nests 2 * levels + 3 deep: two for the outer object and its list,
// two per N, one for the leaf. With 32 levels that is 33 objects but 67 JSON levels, so the object
// limit of 32 answers; with 10000 it is 20003 JSON levels, and the limit of 128 answers first.
std::string NestedChildren(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "N", "children": [)";
    s += R"({"name": "Leaf"})";
    // Each pair closes one children list and the object around it, in the reverse order of the
    // opening loop.
    for (int i = 0; i < levels; ++i) s += "]}";
    return R"({"objects": [)" + s + "]}";
}

// No device and no private assets are set up, as these scenes name no art and have to be refused
// on their structure or size.
class HostileSceneLoad : public test::RuntimeFixture,
                         public ::testing::WithParamInterface<HostileScene> {};

TEST_P(HostileSceneLoad, IsRefusedQuicklyWithOneLine) {
    LoadText(R"({"objects": [{"name": "Keep"}]})", "Before");
    // A steady clock is used because it does not jump when the system time is adjusted.
    auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(TryLoadText(GetParam().json, &error, "Bad"));
    // Taken straight after the load, so the checks that follow do not count towards the time.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
    // The bound is deliberately wide: it is there to catch work that grows with the hostile
    // numbers, not to measure the loader's speed on a slow machine.
    EXPECT_LT(seconds, 10.0) << "the refusal took too long";
    EXPECT_EQ(scenes::ActiveName(), "Before");
    EXPECT_NE(Find("Keep"), nullptr);
}

// In RepeatsInsideRepeats both counts are within the permitted 1000, but together they ask for
// 1000 rows and 1000 x 1000 cells, about a million objects against a limit of 20000. The limit
// therefore has to apply to the running total and not to a single repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSceneLoad,
    ::testing::Values(
        HostileScene{"FiftyThousandNestedChildren", NestedChildren(50000),
                     "nest deeper than 128 levels"},
        HostileScene{"TenThousandNestedChildren", NestedChildren(10000),
                     "nest deeper than 128 levels"},
        HostileScene{"ThirtyThreeNestedChildren", NestedChildren(32), "nest deeper than 32 levels"},
        HostileScene{"ArrayNestedDeepAtTheTop",
                     R"({"objects": [], "comment": )" + std::string(100000, '[') +
                         std::string(100000, ']') + "}",
                     "nest deeper than 128 levels"},
        HostileScene{"RepeatsInsideRepeats",
                     R"({"objects": [{"name": "Row{i}", "repeat": 1000, "children": [)"
                     R"({"name": "Cell{i}", "repeat": 1000}]}]})",
                     "more than 20000 objects"},
        HostileScene{"RepeatOfABigObject",
                     R"({"objects": [{"name": "Big{i}", "repeat": 1000, "comment": [)" +
                         [] {
                             // Starting from one zero lets the loop put a comma before each
                             // further one, giving 10001 numbers. Copied 1000 times that is about
                             // 10 million values, over the limit of 4000000, while the 1000
                             // objects stay well below 20000. The object count alone would let
                             // this scene through.
                             std::string list = "0";
                             for (int i = 0; i < 10000; ++i) list += ",0";
                             return list;
                         }() +
                         "]}]}",
                     "more than 4000000 JSON values"}),
    [](const auto& info) { return std::string(info.param.name); });

using SceneLoad = test::RuntimeFixture;

// Shows how an object that uses a template is merged with it: its own values win, values it leaves
// out come from the template, components are matched by type and children by name, and whatever
// has no match is added.
TEST_F(SceneLoad, RepeatsAndTemplatesExpandWithReferencesBetweenCopies) {
    // For the copy with i = 1 the name pattern gives Strand_01. The template's target then reads
    // "../Strand_01", which goes up to Head and back down to the copy itself, so the index has to
    // be filled in inside template fields as well as in names.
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
        // The fixed "0" stands in for the two-digit padding of {i:02}, which works as long as the
        // index has a single digit.
        std::string path = "Head/Strand_0" + std::to_string(i);
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        // The object's own position [0, 2] replaces the template's [1, 0] as a whole; the two are
        // not added.
        EXPECT_EQ(o->Node().LocalPosition(), (Vector3{0, 2, 0}));
        auto* r = o->GetComponent<SpriteRenderer>();
        // 4 is the object's value over the template's 2, while flipX below is set in the template
        // alone and has to survive the merge.
        EXPECT_EQ(r->sortingOrder, 4);
        EXPECT_TRUE(r->flipX);
        EXPECT_FALSE(r->Enabled());
        // The two SpriteRenderer entries become one component, TestLinks comes from the template
        // and BoxCollider2D from the object. Had the renderer been appended instead of merged,
        // there would be 4.
        EXPECT_EQ(o->Components().size(), 3u);
        auto* links = o->GetComponent<TestLinks>();
        EXPECT_EQ(links->label, "strand " + std::to_string(i));
        EXPECT_EQ(links->target, o);
        // Tip appears in both lists and counts once; Root is added by the object. Two children
        // named Tip would make this 3.
        ASSERT_EQ(o->Node().ChildCount(), 2u);
        // The scale comes from the object and the position on the next line from the template, so
        // children are merged field by field too. A scale of two numbers leaves z at 1.
        EXPECT_EQ(Find(path + "/Tip")->Node().LocalScale(), (Vector3{2, 2, 1}));
        EXPECT_EQ(Find(path + "/Tip")->Node().LocalPosition(), (Vector3{0, 1, 0}));
        EXPECT_NE(Find(path + "/Root"), nullptr);
    }
    // Copies are numbered from 0, so a repeat of 3 ends at Strand_02.
    EXPECT_EQ(Find("Head/Strand_03"), nullptr);
}

// 31 objects called N and the Leaf make exactly 32 levels, the deepest that may load. Together
// with ThirtyThreeNestedChildren above, it pins the limit from both sides.
TEST_F(SceneLoad, ObjectsNestUpToTheStatedDepth) {
    std::string error;
    ASSERT_TRUE(TryLoadText(NestedChildren(31), &error)) << error;
    std::string leaf;
    // The path repeats "N/" once per level, so finding the leaf proves that the whole chain was
    // built and not cut short.
    for (int i = 0; i < 31; ++i) leaf += "N/";
    EXPECT_NE(Find(leaf + "Leaf"), nullptr);
}

}  // namespace
}  // namespace salon

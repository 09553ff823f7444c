// A small game scene for the flow tests: every component the game manager, the dispatchers, the
// page scroller and the bootstrap call is real and set up the way the game scene sets it up, with
// plain objects and few strands. The camera and the sound player are the shared test parts
// (tests/fixtures/parts/stage.json): distinct clips per list index, so that a test can tell which
// sound played. Everything that happens is collected from the trace.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/flow/C_ButtonMoving.h"
#include "game/flow/CameraScroll.h"
#include "game/flow/Mananger.h"
#include "game/stage/SaundController.h"
#include "game/tools/Instrument.h"
#include "game/tools/InstrumentController.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SceneParts.h"

namespace salon::test {

// Page positions: the background 18 units a page, the table 17.8.
inline std::string PagePoints(float step) {
    // Page i sits at x = -step * i, because the strip moves left as the page number rises: with
    // step 18 the seven points run from 0 to -108. std::to_string writes six decimals, so 17.8f
    // comes out as -17.799999 for page 1, and tests on table positions should compare as floats or
    // with a tolerance.
    std::string s = "[";
    // The comma goes in front of every point but the first, since JSON allows none after the last.
    // The count of seven gives pages 0 to 6, the range the scroll tests rely on.
    for (int i = 0; i < 7; ++i) s += (i ? ", [" : "[") + std::to_string(-step * i) + ", 0]";
    return s + "]";
}

// A linear slide curve from 1 at time 0 to 0 at time 1.
constexpr const char* kSlideCurve = "[[0, 1, -1, -1], [1, 0, -1, -1]]";

// The whole scene. `withBootstrap` adds the Start_End_Game that starts everything on the first
// frame; without it the tests call the set-up themselves.
inline std::string FlowSceneJson(bool withBootstrap) {
    // Ten bare objects for the slide buttons, placed at x = 100 where ButtonCamera looks, away
    // from the main scene. Each fragment ends in a comma, so the text is valid JSON only while
    // another object follows it in the SideButtons list; the Shutter entry does that.
    std::string slideButtons;
    const char* names[] = {"Quit", "Rate", "Back", "Photo", "L0", "L1", "L2", "R0", "R1", "R2"};
    for (const char* n : names)
        slideButtons += std::string(R"({"name": ")") + n + R"(", "position": [100, 0, 0]},)";
    // Components refer to each other by path from the scene root, by "./" for their own children,
    // or by {"children": path} for a whole list, so renaming or moving an object means changing
    // each path to it. Some names occur twice: "Tools" at the root holds the tool objects while
    // "Systems/Tools" carries the InstrumentController, and "Stage/Decor" is a plain object while
    // "Systems/Decor" carries the DecorController. The 21 icons, two hair boxes and six players
    // are counts that the helpers and tests depend on. The literal stops inside the children list
    // of Systems, leaving room for the bootstrap.
    std::string json = R"({"include": [)" + ScenePart("stage") + R"(], "objects": [
    {"template": "MainCamera"},
    {"name": "ClientIdeObject", "components": [{"type": "ClientIdeMessage"}]},
    {"name": "ButtonCamera", "position": [100, 0, -10], "components": [{"type": "Camera",
     "fields": {"orthographicSize": 1.6, "depth": 1, "clearFlags": "Nothing"}}]},
    {"name": "Game", "components": [{"type": "Animator",
     "fields": {"controller": "animations/flow/game.json"}}], "children": [
        {"name": "Fon", "children": [{"name": "Tiles"}]},
        {"name": "Table", "children": [
            {"name": "PressArea", "position": [0, -3.5],
             "components": [{"type": "BoxCollider2D", "fields": {"size": [17.8, 3]}}]},
            {"name": "Icons", "children": [
                {"name": "Icon_{i:02}", "repeat": 21, "children": [
                    {"name": "Sprite", "components": [{"type": "SpriteRenderer"}]},
                    {"name": "Shadow"}],
                 "components": [{"type": "Instrument", "fields": {
                    "_speed": 5, "_instrument": "./Sprite", "_shadow": "./Shadow",
                    "_spriteRenderer": "./Sprite",
                    "_posInstrument": [[0, 0], [0, 0.6], [0, 0]],
                    "_scaleShadow": [[1, 1], [0.7, 0.7], [1, 1]]}}]}]}]}]},
    {"name": "PageArrows", "children": [
        {"name": "ArrowLeft", "position": [-8, -3.5], "components": [
            {"type": "SpriteRenderer", "fields": {"sortingOrder": 150}},
            {"type": "BoxCollider2D", "fields": {"size": [0.9, 0.9]}},
            {"type": "C_Button", "fields": {"nameButton": "TipLeft"}},
            {"type": "TipMover", "fields": {"_tip": "left", "pos": [[-8, -3.5], [-8.2, -3.5]]}}]},
        {"name": "ArrowRight", "position": [8, -3.5], "components": [
            {"type": "SpriteRenderer", "fields": {"sortingOrder": 150}},
            {"type": "BoxCollider2D", "fields": {"size": [0.9, 0.9]}},
            {"type": "C_Button", "fields": {"nameButton": "TipRight"}},
            {"type": "TipMover", "fields": {"_tip": "right", "pos": [[8.2, -3.5], [8, -3.5]]}}]}]},
    {"name": "FonStart", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 100}}]},
    {"name": "HairRoot", "position": [0, 1], "children": [
        {"name": "HairBox_{i}", "repeat": 2,
         "components": [{"type": "BoxCollider2D", "fields": {"size": [0.2, 1]}}]}]},
    {"name": "DecorBoxes", "children": [
        {"name": "DecorBox_{i}", "repeat": 2, "position": [3, 0],
         "components": [{"type": "BoxCollider2D", "fields": {"size": [0.5, 0.5]}}]}]},
    {"name": "Stage", "children": [
        {"name": "Players", "position": [6, 0], "components": [{"type": "PlayerController",
         "fields": {"_player": {"children": "Stage/Players"}, "mh_trans": "Stage/Players",
            "_haierController": "Systems/HairController", "_anim": "Game",
            "_fon": ["Stage/PhotoBg_0", "Stage/PhotoBg_1"],
            "_moveInstrument": ["Stage/Players/Player_1", "Stage/Players/Player_2",
                                "Stage/Players/Player_3", "Stage/Players/Player_4",
                                "Stage/Players/Player_5"],
            "_instrument": "Stage/ShelfThings", "_scroll": ["Stage/Scroll_0", "Stage/Scroll_1"],
            "_decor": "Stage/Decor", "_saund": "Stage/Sound"}}],
         "children": [
            {"name": "Player_{i}", "repeat": 6, "components": [{"type": "Animator"}],
             "children": [{"name": "Head", "position": [0, 1]}]}]},
        {"name": "Chair"},
        {"name": "DecorPoint", "position": [0.5, 0.25]},
        {"name": "PhotoBg_{i}", "repeat": 2, "components": [{"type": "Animator"}]},
        {"name": "Scroll_{i}", "repeat": 2},
        {"name": "ShelfThings"},
        {"name": "Decor"},
        {"name": "CameraPicture", "components": [{"type": "UiImage"}, {"type": "TestCamera",
         "fields": {"_parentEnd": "Stage/Players/Player_0", "_parentStart": "Stage",
            "_hair": "HairRoot", "_mask": "Stage/Mask", "_fon": "Stage/CameraFon",
            "_table": "Game/Table"}}]},
        {"name": "Mask"}, {"name": "CameraFon"},
        {"name": "Sound", "template": "SoundPlayer"}]},
    {"name": "Tools", "children": [
        {"name": "Comb"}, {"name": "HairGrow"}, {"name": "Shaver"},
        {"name": "Thump"}, {"name": "Towel"}, {"name": "ShowerCollider"},
        {"name": "Curlets", "children": [{"name": "Curlet_{i}", "repeat": 3}]},
        {"name": "Scisors", "components": [{"type": "EdgeCollider2D"}, {"type": "ScisorsPos",
         "fields": {"_partical": "./Bits", "_particlePos": "./Bits", "_dge": ".",
            "_trailRender": "./Trail", "_instrument": "Systems/Tools", "_saund": "Stage/Sound",
            "_color": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                       "#000000", "#ffffff"]}}],
         "children": [{"name": "Bits", "components": [{"type": "ParticleEmitter"}]},
                      {"name": "Trail", "components": [{"type": "TrailRenderer"}]}]}]},
    {"name": "SideButtons", "children": [)" +
                       slideButtons + R"(
        {"name": "Shutter", "position": [200, -8, 0], "active": false}]},
    {"name": "Systems", "children": [
        {"name": "HairTest", "components": [{"type": "HairTest",
         "fields": {"hair": [], "hairInfo": "hair/layout.txt"}}]},
        {"name": "HairController", "components": [{"type": "HairController",
         "fields": {"_hair": [], "_hairTest": "Systems/HairTest"}}]},
        {"name": "Tools", "components": [{"type": "InstrumentController", "enabled": false,
         "fields": {"_mananger": "Systems/Manager", "_comb": "Tools/Comb",
            "_scisors": "Tools/Scisors", "_hairGrow": "Tools/HairGrow", "_shaver": "Tools/Shaver",
            "_thump": "Tools/Thump", "_towel": "Tools/Towel",
            "_shaverCollider": "Tools/ShowerCollider", "_curlet": {"children": "Tools/Curlets"},
            "_color": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                       "#000000", "#ffffff"],
            "_player": "Stage/Players", "_saund": "Stage/Sound"}}]},
        {"name": "Decor", "components": [{"type": "DecorController"}]},
        {"name": "Slides", "components": [{"type": "C_ButtonMoving", "fields": {
            "m_butLeft_0": "SideButtons/L0", "m_butLeft_1": "SideButtons/L1",
            "m_butLeft_2": "SideButtons/L2", "m_butRigth_0": "SideButtons/R0",
            "m_butRigth_1": "SideButtons/R1", "m_butRigth_2": "SideButtons/R2",
            "m_butLeft_Quit": "SideButtons/Quit", "m_butRigth_Rate": "SideButtons/Rate",
            "m_butLeft_Back": "SideButtons/Back", "m_butRigth_Foto": "SideButtons/Photo",
            "m_butScreenFoto": "SideButtons/Shutter",
            "mac_show_0": )" +
                       kSlideCurve + R"(, "mac_show_1": )" + kSlideCurve + R"(, "mac_show_2": )" +
                       kSlideCurve + R"(, "mac_show_3": )" + kSlideCurve + R"(}}]},
        {"name": "Scroll", "components": [{"type": "CameraScroll", "fields": {
            "_speed": 6, "_fon": "Game/Fon", "_table": "Game/Table",
            "_fonPoint": )" +
                       PagePoints(18) + R"(, "_tablePoint": )" + PagePoints(17.8f) + R"(,
            "_mananger": "Systems/Manager", "_hair": {"children": "HairRoot"},
            "_decor": {"children": "DecorBoxes"},
            "_tip": ["PageArrows/ArrowLeft", "PageArrows/ArrowRight"]}}]},
        {"name": "Manager", "components": [{"type": "Mananger", "fields": {
            "_cameraScroll": "Systems/Scroll", "_instrument": {"children": "Game/Table/Icons"},
            "_playerController": "Stage/Players", "_instrumentController": "Systems/Tools",
            "_decorController": "Systems/Decor", "_testCamera": "Stage/CameraPicture",
            "_stul": "Stage/Chair", "_hair": "HairRoot",
            "_head": ["Stage/Players/Player_0/Head", "Stage/Players/Player_1/Head",
                      "Stage/Players/Player_2/Head", "Stage/Players/Player_3/Head",
                      "Stage/Players/Player_4/Head", "Stage/Players/Player_5/Head"],
            "_decorPoint": "Stage/DecorPoint", "_saund": "Stage/Sound",
            "_fonStart": "FonStart", "_instrumenStart": ["Game/Table/PressArea"],
            "_scrollButton": "PageArrows"}}]},
        {"name": "UIController", "components": [{"type": "UIController", "fields": {
            "_mananger": "Systems/Manager", "_player": "Stage/Players",
            "_saund": "Stage/Sound", "_cameraScroll": "Systems/Scroll"}}]},
        {"name": "UIPanel", "components": [{"type": "UIPanel", "fields": {
            "_mananger": "Systems/Manager", "_player": "Stage/Players",
            "_saund": "Stage/Sound", "_cameraScroll": "Systems/Scroll"}}]})";
    // The fragment begins with a comma because it continues the children list of Systems after
    // UIPanel. It has to be appended before the closing brackets below. The component gets its
    // partners by the same paths that LoadFlow uses to look them up, so both must change together.
    if (withBootstrap)
        json += R"(,
        {"name": "Bootstrap", "components": [{"type": "Start_End_Game", "fields": {
            "_mananger": "Systems/Manager", "_uiController": "Systems/UIController",
            "_cameraScroll": "Systems/Scroll", "_playerController": "Stage/Players",
            "_instrumentController": "Systems/Tools", "_decorController": "Systems/Decor",
            "_testCamera": "Stage/CameraPicture", "_hair": [], "_hairTest": "Systems/HairTest",
            "_saund": "Stage/Sound", "mc_scisorsPos": "Tools/Scisors",
            "mc_buttonMoving": "Systems/Slides"}}]})";
    // Closes, from the inside out, the children list of Systems, the Systems object, the "objects"
    // list and the document.
    json += "]}]}";
    return json;
}

// The flow scene loaded, with the trace collected.
class FlowFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Each trace line is one JSON document and is stored parsed, in the order it arrives; a
        // line that is not JSON would throw from parse. The lambda writes into this fixture's own
        // list, so it relies on the fixture being alive whenever a line is traced.
        runtime::SetTraceWriter(
            [this](std::string_view line) { events.push_back(nlohmann::json::parse(line)); });
    }

    // Loads the scene and, without the bootstrap, runs the start-up the bootstrap would.
    void LoadFlow(bool withBootstrap = false) {
        LoadText(FlowSceneJson(withBootstrap), "Flow");
        // With the bootstrap in the scene, this one frame is what runs the start-up, so it must
        // come before the tests look at any state. Slides begun by it are still under way when
        // LoadFlow returns.
        Frames(1);
        // These pointers are looked up anew on each load and belong to the scene. They are null
        // before the first LoadFlow, so a test has to call it before using the manager or the
        // helpers.
        manager = Get<Mananger>("Systems/Manager");
        scroll = Get<CameraScroll>("Systems/Scroll");
        tools = Get<InstrumentController>("Systems/Tools");
        saund = Get<SaundController>("Stage/Sound");
        hairRoot = Find("HairRoot");  // re-parented in play: keep the objects, not the paths
        decorPoint = Find("Stage/DecorPoint");
        // Here the set-up runs after the frame above instead of during it, and no frame follows
        // before LoadFlow returns. A test that needs a frame's worth of movement has to run it
        // itself. With the bootstrap these calls must be skipped, or the start-up would run twice.
        if (!withBootstrap) {
            Get<C_ButtonMoving>("Systems/Slides")->f_Init();
            manager->StartGame();
            scroll->StartGame();
            tools->StartGame();
        }
        // Drops whatever loading and start-up traced, so a test begins with an empty record and
        // can expect, for instance, that a refused tool choice played no sound at all.
        events.clear();
    }

    // What played, in order, as "source:clip" (source is the last path part).
    std::vector<std::string> Sounds() const {
        // Keeps only sound events whose action is "play", so other sound actions do not appear.
        // The source is cut to its last path part to keep expectations short: a path ending in
        // "/Click" with clip ui_01 gives "Click:ui_01", the text the scroll tests count as a page
        // turn.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["kind"] == "sound" && e["action"] == "play") {
                std::string source = e["source"];
                // Without a slash rfind returns npos, and npos + 1 wraps to 0, so a bare name is
                // kept whole.
                source = source.substr(source.rfind('/') + 1);
                // A source played with no clip has a null here, which would throw if converted to
                // a string; it is listed as "-" so that the play still counts.
                out.push_back(source + ":" + (e["clip"].is_null() ? "-" : std::string(e["clip"])));
            }
        return out;
    }
    // Host calls in order, as "COMMAND ARG".
    std::vector<std::string> HostCalls() const {
        // Both fields must be JSON strings, as the conversion throws on any other type. The space
        // is added even when the argument is empty, so such a call reads as the command with a
        // trailing space.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e["kind"] == "host")
                out.push_back(std::string(e["command"]) + " " + std::string(e["arg"]));
        return out;
    }
    // Every event, reduced to one text each ("sound ui_00", "host ADShowNative 101", ...).
    std::vector<std::string> Steps() const {
        // Puts sounds, host calls and animations in one list, which lets a test check their order
        // across kinds: a page turn in play gives "anim ScrollRight", then "sound ui_01". The
        // sound's source is left out, unlike in Sounds(). Events of other kinds and sound actions
        // other than "play" are passed over, so a test about errors has to read the events list
        // directly.
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e["kind"] == "sound" && e["action"] == "play")
                out.push_back("sound " + std::string(e["clip"].is_null() ? "-" : e["clip"]));
            else if (e["kind"] == "host")
                out.push_back("host " + std::string(e["command"]) + " " + std::string(e["arg"]));
            else if (e["kind"] == "anim")
                out.push_back("anim " + std::string(e["state"]));
        }
        return out;
    }

    Instrument* Icon(int i) {
        char path[64];
        // The two digits match the scene's Icon_{i:02} pattern, so id 3 becomes Icon_03. Valid ids
        // are 0 to 20. The path takes 24 characters, well within the buffer, and snprintf would
        // cut a longer one instead of overrunning.
        std::snprintf(path, sizeof path, "Game/Table/Icons/Icon_%02d", i);
        return Get<Instrument>(path);
    }
    // Ids of the raised icons.
    std::vector<int> RaisedIcons() {
        // Reads the flag of each icon in id order, so the result is ascending whatever order the
        // icons were raised in. The bound is the repeat count of the icons in the scene text, and
        // the two must change together.
        std::vector<int> out;
        for (int i = 0; i < 21; ++i)
            if (Icon(i)->_activ) out.push_back(i);
        return out;
    }
    // Looks the object up by path on each call, so it suits only objects that stay where the scene
    // puts them. HairRoot and DecorPoint move under a head in play; use the kept pointers for
    // those.
    bool Shown(const char* path) { return Find(path)->ActiveSelf(); }
    // The scene text starts it at 100; taking a photo changes it to Mananger::kOrderPhoto, and
    // going home brings back 100.
    int32_t FonStartOrder() { return Get<SpriteRenderer>("FonStart")->sortingOrder; }
    // Tells the start screen from play: the box is off after start-up and after going home, and on
    // once a character is in play.
    bool PressAreaOn() { return Get<BoxCollider2D>("Game/Table/PressArea")->Enabled(); }

    // Grows with each traced line until cleared. Tests clear it just before the step they measure,
    // so that earlier steps do not mix in.
    std::vector<nlohmann::json> events;
    Mananger* manager = nullptr;
    CameraScroll* scroll = nullptr;
    InstrumentController* tools = nullptr;
    SaundController* saund = nullptr;
    GameObject* hairRoot = nullptr;
    GameObject* decorPoint = nullptr;
};

}  // namespace salon::test

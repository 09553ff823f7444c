// A small play scene for the tool tests: the shipped tool objects (parts/tools.json) over a row of
// five upright test strands (tests/fixtures/parts/strand.json) at known places, with the
// controllers they talk to (tool controller, sound player, characters, game manager) wired with as
// little as they accept. The game manager's `start` is set by the fixture, so the tool step runs
// without the scene bootstrap.
//
// Frames last 0.02 s, one physics step each, so that a frame in which a trigger overlaps is one
// overlap step. The screen is square (x and y from -5 to 5).
//
// Strands "HairRoot/S0".."S4" stand with their roots at x = -3, -1.5, 0, 1.5, 3 and y = 0; each box
// covers x +-0.25 and y -0.4..1.6 around the root. Their layers are 5, 2, 9, 0, -1.
#pragma once

#include <string>
#include <vector>

#include "game/flow/Mananger.h"
#include "game/hair/Hair.h"
#include "game/tools/InstrumentController.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Reflect.h"
#include "tests/support/ReflectedField.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SceneParts.h"

namespace salon::test {

class ToolsFixture : public RuntimeFixture {
protected:
    static constexpr float kStrandX[5] = {-3, -1.5f, 0, 1.5f, 3};
    static constexpr int kStrandLayer[5] = {5, 2, 9, 0, -1};

    ToolsFixture() {
        config.fixedFrameTime = 0.02f;
        // 10 world units over 1280 px: a pointer placed at a world point reads back exactly.
        config.width = config.height = 1280;
    }

    void SetUp() override {
        RuntimeFixture::SetUp();
        LoadText(Scene());
        ic = Get<InstrumentController>("Systems/InstrumentController");
        manager = Get<Mananger>("Systems/Mananger");
        tool = Get<AudioSource>("Systems/Saund/Tool");
        for (int i = 0; i < 5; ++i) {
            strand[i] = Get<Hair>("HairRoot/S" + std::to_string(i));
            strand[i]->StartGame();
            strand[i]->SetHaire(1, 1);  // colour 0, straight, rest length 1
        }
        ic->StartGame();
        manager->start = true;
        Frames(1);
    }

    // Selects a tool as the shelf would (the manager only writes the id in play).
    void Select(int id) { ic->idInstrument = id; }
    // Selects a tool and taps the empty corner of the work area, so that the tool's object is on
    // and its component sees the whole next stroke from the press on.
    void Arm(int id) {
        Select(id);
        Tap(kEmpty);
    }
    static constexpr Vector2 kEmpty{4.5f, 4};  // in the work area, away from every strand
    // Name of the tool noise playing now, "" when silent.
    std::string Noise() const { return tool->IsPlaying() && tool->clip ? tool->clip->Name() : ""; }
    GameObject* Obj(const std::string& path) { return Find(path); }
    bool On(const std::string& path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveSelf();
    }
    // The stroke trail of the tool object at `path`.
    std::vector<Vector2>& Trail(const std::string& path) {
        for (auto& c : Obj(path)->Components())
            if (c->Type().FindField("pointsList"))
                return FieldOf<std::vector<Vector2>>(c.get(), "pointsList");
        ADD_FAILURE() << path << " has no trail";
        static std::vector<Vector2> none;
        return none;
    }
    // Whether collider `c` overlapped strand i after the last physics step.
    bool Touches(const Collider2D* c, int i) const {
        for (uint32_t id : c->TouchingObjectIds())
            if (id == strand[i]->Owner().Id()) return true;
        return false;
    }
    // Holds the finger on `points` one frame each.
    void Stroke(const std::vector<Vector2>& points) {
        for (Vector2 p : points) Hold(p);
    }
    // n points from `from` in steps of `step`.
    static std::vector<Vector2> Line(Vector2 from, Vector2 step, int n) {
        std::vector<Vector2> v;
        for (int i = 0; i < n; ++i) v.push_back(from + step * static_cast<float>(i));
        return v;
    }
    // A point on strand i's box, `up` units above its root.
    static Vector2 OnStrand(int i, float up = 0.6f) { return {kStrandX[i], up}; }

    InstrumentController* ic = nullptr;
    Mananger* manager = nullptr;
    AudioSource* tool = nullptr;
    Hair* strand[5] = {};

private:
    static std::string Strands() {
        std::string s;
        for (int i = 0; i < 5; ++i)
            s += std::string(i ? ", " : "") + R"({"name": "S)" + std::to_string(i) +
                 R"(", "template": "Strand", "position": [)" + std::to_string(kStrandX[i]) +
                 R"(, 0, 0], "components": [{"type": "Hair", "fields": {"layer": )" +
                 std::to_string(kStrandLayer[i]) + "}}]}";
        return s;
    }
    static std::string Characters() {
        std::string s;
        for (int i = 0; i < 6; ++i)
            s += std::string(i ? ", " : "") + R"({"name": "Player_)" + std::to_string(i) +
                 R"(", "active": false, "components": [)" + (i ? R"({"type": "Animator"})" : "") +
                 R"(], "children": [{"name": "Head"}]})";
        return s;
    }
    static std::string Scene() {
        std::string heads, animators;
        for (int i = 0; i < 6; ++i) {
            heads += std::string(i ? ", " : "") + "\"Stage/Players/Player_" + std::to_string(i) +
                     "/Head\"";
            if (i)
                animators += std::string(i > 1 ? ", " : "") + "\"Stage/Players/Player_" +
                             std::to_string(i) + "\"";
        }
        std::string pages = "[[0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0], [0, 0]]";
        return R"({"include": ["parts/tools.json", )" + ScenePart("stage") + ", " +
               ScenePart("strand") + R"(], "objects": [
          {"template": "MainCamera"},
          {"name": "HairRoot", "children": [)" +
               Strands() + R"(]},
          {"name": "Game", "components": [{"type": "Animator"}], "children": [
            {"name": "Fon"}, {"name": "Table"}, {"name": "FonStart",
             "components": [{"type": "SpriteRenderer"}]},
            {"name": "Tips", "children": [
              {"name": "Left", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                {"type": "TipMover", "fields": {"pos": [[0, 0], [0, 0]]}}]},
              {"name": "Right", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"},
                {"type": "TipMover", "fields": {"pos": [[0, 0], [0, 0]]}}]}]},
            {"name": "Icons", "children": [{"name": "Icon_{i}", "repeat": 21,
              "components": [{"type": "Instrument", "fields": {"_instrument": "./Sprite",
                "_shadow": ".", "_spriteRenderer": "./Sprite",
                "_posInstrument": [[0, 0], [0, 0.5], [0, 0]],
                "_scaleShadow": [[1, 1], [1, 1], [1, 1]]}}],
              "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]}]}]},
          {"name": "Stage", "children": [
            {"name": "Players", "components": [{"type": "PlayerController", "fields": {
              "_player": {"children": "Stage/Players"}, "mh_trans": "Stage/Players",
              "_haierController": "Systems/Hair", "_anim": "Game",
              "_fon": ["Stage/PhotoBg_0", "Stage/PhotoBg_1"], "_moveInstrument": [)" +
               animators + R"(],
              "_instrument": "Tools", "_scroll": ["Stage/Scroll_0", "Stage/Scroll_1"],
              "_decor": "Stage/DecorPoint", "_saund": "Systems/Saund"}}],
             "children": [)" +
               Characters() + R"(]},
            {"name": "PhotoBg_0", "active": false, "components": [{"type": "Animator"}]},
            {"name": "PhotoBg_1", "active": false, "components": [{"type": "Animator"}]},
            {"name": "Scroll_0"}, {"name": "Scroll_1"}, {"name": "Chair"},
            {"name": "DecorPoint", "position": [0, 1]},
            {"name": "Camera", "components": [{"type": "UiImage"}, {"type": "TestCamera", "fields": {
              "_parentEnd": "Stage", "_parentStart": "Stage", "_hair": "HairRoot",
              "_mask": "Stage/Chair", "_fon": "Game/Fon", "_table": "Game/Table"}}]}]},
          {"name": "Systems", "children": [
            {"name": "Saund", "template": "SoundPlayer"},
            {"name": "Hair", "components": [
              {"type": "HairTest", "fields": {"hairInfo": "hair/layout.txt"}},
              {"type": "HairController", "fields": {"_hairTest": "."}}]},
            {"name": "Decor", "components": [{"type": "DecorController"}]},
            {"name": "Scroll", "components": [{"type": "CameraScroll", "enabled": false, "fields": {
              "_fon": "Game/Fon", "_table": "Game/Table", "_fonPoint": )" +
               pages + R"(, "_tablePoint": )" + pages + R"(, "_mananger": "Systems/Mananger",
              "_tip": ["Game/Tips/Left", "Game/Tips/Right"]}}]},
            {"name": "Mananger", "components": [{"type": "Mananger", "fields": {
              "_cameraScroll": "Systems/Scroll", "_instrument": {"children": "Game/Icons"},
              "_playerController": "Stage/Players", "_instrumentController": "Systems/InstrumentController",
              "_decorController": "Systems/Decor", "_testCamera": "Stage/Camera",
              "_stul": "Stage/Chair", "_hair": "HairRoot", "_head": [)" +
               heads + R"(], "_decorPoint": "Stage/DecorPoint", "_saund": "Systems/Saund",
              "_fonStart": "Game/FonStart", "_scrollButton": "Game/Tips"}}]},
            {"name": "InstrumentController", "components": [{"type": "InstrumentController", "fields": {
              "_mananger": "Systems/Mananger",
              "_shampooAll": {"children": "Tools/Foam"},
              "_showerAll": {"children": "Tools/Water"},
              "_hairClass": {"children": "HairRoot"},
              "_comb": "Tools/Comb", "_scisors": "Tools/Scisors", "_hairGrow": "Tools/HairGrow",
              "_shaver": "Tools/Shaver",
              "_curlet": ["Tools/CurlerBig", "Tools/CurlerSmall", "Tools/Straitener"],
              "_thump": "Tools/Thumb", "_towel": "Tools/Towel",
              "_color": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                         "#ffffff", "#808080"],
              "_buble": {"children": "Tools/Foam"}, "_bubleCollider": {"children": "Tools/Foam"},
              "_shaverCollider": "Tools/ShowerCollider", "_particle": "Tools/Particles",
              "_player": "Stage/Players", "_saund": "Systems/Saund"}}]}]}]})";
    }
};

}  // namespace salon::test

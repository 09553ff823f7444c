// A small stage for the character, decoration, photo, sound and tool-controller tests: six
// characters with heads and eyes, two photo backgrounds, the sound player with its three sources,
// a hair controller without strands, the tool controller (kept disabled: tests call it) with
// plain tool objects, and three decoration groups on shelf slots. Animators play test
// controllers with empty states, so a test sees which state was played.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"
#include "tests/support/ReflectedField.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/SceneParts.h"
#include "tests/support/TempFiles.h"

namespace salon::test {

// Name of the clip a source plays now, "" when silent.
inline std::string Playing(AudioSource* s) {
    if (!s || !s->IsPlaying() || !s->clip) return "";
    return s->clip->Name();
}

class StageFixture : public RuntimeFixture {
protected:
    StageFixture() {
        namespace fs = std::filesystem;
        fs::path assets = fs::path(SALON_SOURCE_DIR) / "assets";
        fs::create_directory_symlink(assets / "audio", _assets.Path("audio"));
        // The shipped scenes folder, so that includes of the shared test parts resolve as they do
        // under the shipped assets (see SceneParts.h).
        fs::create_directory_symlink(assets / "scenes", _assets.Path("scenes"));
        fs::create_directory_symlink(assets / "sprites", _assets.Path("sprites"));
        Write("hair/empty.txt", "");
        Write("animations/test/scroll.json", States({"ScrollLeft", "ScrollRight"}));
        Write("animations/test/photo.json", States({"Photo", "Photo_1"}));
        Write("animations/test/reactions.json",
              States({"FaseScrollLeft", "FaseScrollRight", "Photo", "Soaping", "Soaping_1",
                      "Soaping_2", "Towel_1", "Towel_2", "Towel_3", "Decoration_1", "Decoration_2",
                      "ToolSelection", "ToolSelection_2"}));
        config.assetRoot = _assets.Path();
    }

    void Write(const std::string& rel, const std::string& text) { _assets.Write(rel, text); }
    // A controller of long, non-looping states without tracks: StateTime only grows until the
    // state is played again.
    static std::string States(std::initializer_list<const char*> names) {
        std::string s = R"({"states": [)";
        bool first = true;
        for (const char* n : names) {
            s += std::string(first ? "" : ", ") + R"({"name": ")" + n + R"(", "length": 100})";
            first = false;
        }
        return s + "]}";
    }

    // A scene of `objects` that may start from the shared parts' templates (MainCamera,
    // SoundPlayer).
    static std::string WithParts(const std::string& objects) {
        return R"({"include": [)" + ScenePart("stage") + R"(], "objects": [)" + objects + "]}";
    }

    // One character: a head at (0, 1) with eyes; characters 1..5 carry a reaction animator.
    static std::string Character(int id) {
        std::string anim =
            id == 0
                ? ""
                : R"({"type": "Animator", "fields": {"controller": "animations/test/reactions.json"}})";
        return R"({"name": "Player_)" + std::to_string(id) + R"(", "active": false,
                   "components": [)" +
               anim + R"(], "children": [
                   {"name": "Head", "position": [0, 1],
                    "components": [{"type": "HeadMover", "fields": {"_eyes": "./Eyes"}}],
                    "children": [{"name": "Eyes", "position": [0, -0.22]}]}]})";
    }

    // A decoration of group `group`, item `id`, on shelf slot `slot` of the table.
    // Its drop target is the attach point "Stage/DecorPoint" at (0, 1), seen from the slot.
    static std::string DecorItem(const std::string& name, int group, int id, float slotX) {
        return R"({"name": ")" + name + R"(", "components": [
                    {"type": "SpriteRenderer", "fields": {"sprite": "decor/hat_0_shelf"}},
                    {"type": "BoxCollider2D", "fields": {"size": [1.2, 1.2]}},
                    {"type": "Decor", "fields": {
                        "_instrument": "Systems/Tools", "_pos": [[0, 0], [0, 0.5]],
                        "_spriteRenderer": ".",
                        "_sprite": ["decor/hat_0_shelf", "decor/hat_0_worn"],
                        "_chakPoint": [)" +
               std::to_string(-slotX) + R"(, 4.5], "_decorController": "Systems/Decor",
                        "_point": "Stage/DecorPoint", "_startPoint": "Table/Slot_)" +
               name + R"(",
                        "_saund": "Systems/Saund", "layerSpriteActiv": 95,
                        "layerSpriteOff": 20, "id": )" +
               std::to_string(id) + R"(, "idAll": )" + std::to_string(group) + R"(}}]})";
    }

    static std::string StageScene() {
        std::string players;
        for (int i = 0; i < 6; ++i) players += (i ? ", " : "") + Character(i);
        std::string slots;
        const char* groups[3] = {"Bead", "Hat", "Glasses"};
        for (int g = 0; g < 3; ++g)
            for (int k = 0; k < 2; ++k) {
                std::string n = std::string(groups[g]) + "_" + std::to_string(k);
                // Slots 3 units apart along the shelf row at y = -3.5.
                float x = -7.5f + 3 * (g * 2 + k);
                slots += std::string(slots.empty() ? "" : ", ") + R"({"name": "Slot_)" + n +
                         R"(", "position": [)" + std::to_string(x) + R"(, -3.5], "children": [)" +
                         DecorItem(n, g, k, x) + "]}";
            }
        return WithParts(R"({"template": "MainCamera"},
            {"name": "Game", "components": [{"type": "Animator", "fields": {
                "controller": "animations/test/scroll.json"}}]},
            {"name": "Table", "children": [)" +
                         slots + R"(]},
            {"name": "Stage", "children": [
                {"name": "Players", "components": [{"type": "PlayerController", "fields": {
                    "_player": {"children": "Stage/Players"},
                    "mh_trans": "Stage/Players",
                    "_haierController": "Systems/Hair",
                    "_anim": "Game",
                    "_fon": ["Stage/PhotoBg_0", "Stage/PhotoBg_1"],
                    "_moveInstrument": ["Stage/Players/Player_1", "Stage/Players/Player_2",
                        "Stage/Players/Player_3", "Stage/Players/Player_4",
                        "Stage/Players/Player_5"],
                    "_instrument": "Stage/Shelf",
                    "_headMover": ["Stage/Players/Player_0/Head", "Stage/Players/Player_1/Head",
                        "Stage/Players/Player_2/Head", "Stage/Players/Player_3/Head",
                        "Stage/Players/Player_4/Head", "Stage/Players/Player_5/Head"],
                    "_scroll": ["Stage/Scroll_0", "Stage/Scroll_1"],
                    "_decor": "Stage/DecorPoint",
                    "_saund": "Systems/Saund"}}],
                 "children": [)" +
                         players + R"(]},
                {"name": "PhotoBg_0", "active": false, "components": [{"type": "Animator",
                    "fields": {"controller": "animations/test/photo.json"}}]},
                {"name": "PhotoBg_1", "active": false, "components": [{"type": "Animator",
                    "fields": {"controller": "animations/test/photo.json"}}]},
                {"name": "Scroll_0"}, {"name": "Scroll_1"}, {"name": "Shelf"},
                {"name": "DecorPoint", "position": [0, 1]}]},
            {"name": "Systems", "children": [
                {"name": "Saund", "template": "SoundPlayer"},
                {"name": "Hair", "components": [
                    {"type": "HairTest", "fields": {"hairInfo": "hair/empty.txt"}},
                    {"type": "HairController", "fields": {"_hairTest": "."}}]},
                {"name": "Decor", "components": [{"type": "DecorController", "fields": {
                    "_buses": ["Table/Slot_Bead_0/Bead_0", "Table/Slot_Bead_1/Bead_1"],
                    "_hats": ["Table/Slot_Hat_0/Hat_0", "Table/Slot_Hat_1/Hat_1"],
                    "_glases": ["Table/Slot_Glasses_0/Glasses_0",
                                "Table/Slot_Glasses_1/Glasses_1"]}}]},
                {"name": "Tools", "components": [{"type": "InstrumentController",
                    "enabled": false, "fields": {
                    "_shampooAll": {"children": "Tools/Bubles"},
                    "_comb": "Tools/Comb", "_scisors": "Tools/Scisors",
                    "_hairGrow": "Tools/HairGrow", "_shaver": "Tools/Shaver",
                    "_curlet": ["Tools/CurlerBig", "Tools/CurlerSmall", "Tools/Straitener"],
                    "_thump": "Tools/Thumb", "_towel": "Tools/Towel",
                    "_color": ["#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff",
                               "#00ffff", "#ffffff", "#000000"],
                    "_shaverCollider": "Tools/ShowerCollider",
                    "_player": "Stage/Players", "_saund": "Systems/Saund"}}]}]},
            {"name": "Tools", "children": [
                {"name": "Comb"}, {"name": "Scisors"}, {"name": "HairGrow"}, {"name": "Shaver"},
                {"name": "CurlerBig"}, {"name": "CurlerSmall"}, {"name": "Straitener"},
                {"name": "Thumb"}, {"name": "Towel"}, {"name": "ShowerCollider"},
                {"name": "Bubles", "children": [{"name": "B0"}, {"name": "B1"}]}]})");
    }

    TempFolder _assets;  // the real audio and sprites, linked, and the files the test writes
};

}  // namespace salon::test

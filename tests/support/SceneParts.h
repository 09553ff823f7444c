// The scene parts that tests share, as JSON files under tests/fixtures/parts/ (templates only):
//   stage.json   MainCamera (the main camera at the origin, orthographic size 5) and SoundPlayer
//                (the sound player and its three sources, a distinct clip per list index)
//   strand.json  Strand (one hair strand with its sprites, collider and child Sprite)
// A test scene takes them with the loader's own "include" and starts objects from the templates:
//   R"({"include": [)" + test::ScenePart("strand") + R"(], "objects": [...]})"
#pragma once

#include <string>

namespace salon::test {

// The include entry (quoted) of tests/fixtures/parts/NAME.json. Includes are read from the asset
// root's scenes/ folder, so the name climbs from there to the source tree; a test with a private
// asset root links its scenes/ folder to the shipped one to keep this path.
inline std::string ScenePart(const std::string& name) {
    return "\"../../tests/fixtures/parts/" + name + ".json\"";
}

}  // namespace salon::test

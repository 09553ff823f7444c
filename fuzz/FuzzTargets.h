// The inputs the game reads from outside, each behind one entry point that takes any bytes: the
// libFuzzer drivers (fuzz/FuzzMain.cpp) call them with generated inputs, and a test calls them
// with every kept input under fuzz/corpus/. None may crash, hang, leak or touch undefined
// behaviour, whatever the bytes; faults in the input are refused with the game's own errors.
//
// The targets that need the runtime create one headless runtime (no screen, no sound) on first
// use and keep it for the life of the process.
#pragma once

#include <cstddef>
#include <cstdint>

namespace salon::fuzz {

// A scene file, loaded as the scene loader loads one (assets of the shipped game resolvable).
void SceneText(const uint8_t* data, size_t size);
// The hair layout file: split into lines and fields and checked against the shipped strands.
void HairLayout(const uint8_t* data, size_t size);
// A host message to the menu's receiver: the first byte picks the method (callMsg, callFail,
// callChannel), the rest is the text; channel JSON arrives this way.
void HostMessage(const uint8_t* data, size_t size);
// A QA script: every line read into a command, as the script runner reads it.
void ScriptLines(const uint8_t* data, size_t size);
// A sprite's SVG text: its size, pivot and rasterising limits.
void SvgText(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // also the folder of its kept inputs under fuzz/corpus/
    void (*run)(const uint8_t* data, size_t size);
};
inline constexpr Target kTargets[] = {
    {"scene", SceneText},
    {"hair_layout", HairLayout},
    {"host_message", HostMessage},
    {"script", ScriptLines},
    {"svg", SvgText},
};

}  // namespace salon::fuzz

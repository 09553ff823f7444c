#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptLine.h"
#include "game/hair/HairTest.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/runtime/SvgHeader.h"

namespace salon::fuzz {

namespace {

std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One headless runtime for the process, with the menu loaded so that host messages have their
// receiver. Debug lines are dropped: millions of inputs would fill the disk with them.
void EnsureRuntime() {
    if (runtime::Exists()) return;
    SetLogSink([](void*, std::string_view) {}, nullptr);
    RuntimeConfig config;
    config.headless = true;
    std::string error;
    if (!runtime::Create(config, &error) || !runtime::LoadSceneNow("Menu", &error)) {
        // The fuzz run is meaningless without the game; stop loudly.
        std::fprintf(stderr, "fuzz: cannot start the game: %s\n", error.c_str());
        std::abort();
    }
    runtime::Frame(1.0f / 60);
}

}  // namespace

void SceneText(const uint8_t* data, size_t size) {
    EnsureRuntime();
    std::string error;
    // A load that works replaces the scene at the next frame; one frame starts it.
    if (runtime::LoadSceneFromText("Fuzzed", Text(data, size), "fuzzed.json", &error))
        runtime::Frame(1.0f / 60);
    else if (error.empty() || error.find('\n') != std::string::npos)
        std::abort();  // a refusal is always one line
    // Back to the menu, so that the next input starts from the same game.
    if (!runtime::LoadSceneNow("Menu", &error)) std::abort();
}

void HairLayout(const uint8_t* data, size_t size) {
    const std::string_view text = Text(data, size);
    const std::vector<std::string> separators{"\n"};
    std::vector<size_t> starts;
    for (const std::string& line : HairTest::SplitLines(text, separators, &starts)) {
        std::u16string chars;
        HairTest::SplitFields(line, &chars);
    }
    std::string why;
    HairTest::CheckLayout(text, separators, 49, &why);
}

void HostMessage(const uint8_t* data, size_t size) {
    EnsureRuntime();
    static const char* const kMethods[] = {"callMsg", "callFail", "callChannel"};
    const char* method = size > 0 ? kMethods[data[0] % 3] : "callMsg";
    const std::string_view text = size > 0 ? Text(data + 1, size - 1) : std::string_view();
    runtime::DeliverHostMessage("ClientIdeObject", method, text);
    runtime::Frame(1.0f / 60);
    // The channel reader's own calls, on the text as JSON.
    std::string error, s;
    JsonObject json = JsonObject::Parse(text, &error);
    bool b;
    int32_t i;
    float f;
    for (const char* key : {"channelName", "platform", "mail", "moreGames", "ysclBtn", "num"}) {
        json.GetString(key, &s, &error);
        json.GetBool(key, &b, &error);
        json.GetInt(key, &i, &error);
        json.GetFloat(key, &f, &error);
    }
}

void ScriptLines(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(Text(data, size)));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        if (++number == 1 && line.starts_with(app::kUtf8ByteOrderMark))
            line.erase(0, app::kUtf8ByteOrderMark.size());
        app::ScriptCommand command;
        std::string why;
        if (!app::ParseScriptLine(line, &command, &why) &&
            (why.empty() || why.find('\n') != std::string::npos))
            std::abort();  // every malformed line gets its one-line reason
    }
}

void SvgText(const uint8_t* data, size_t size) {
    SvgHeader header;
    std::string why;
    if (ReadSvgHeader(Text(data, size), &header, &why)) {
        int w, h;
        SpriteTextureSize({header.sizePixels.x / 100, header.sizePixels.y / 100}, 108, &w, &h);
        if (w < 8 || h < 8 || w > SvgLimits::kMaxTexturePixels || h > SvgLimits::kMaxTexturePixels)
            std::abort();
    }
}

}  // namespace salon::fuzz

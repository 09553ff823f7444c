// The shipped sound clips against the loudness targets that docs/audio.md states: every clip the
// sound player's three lists name is measured the way tools/make_sounds.py levels it (gated RMS
// over 50 ms blocks) and must sit on its group's target, with its peaks under the ceiling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace salon::test {
namespace {

constexpr int kRate = 22050;
constexpr float kBlockSeconds = 0.05f;
constexpr float kGateDb = 20.0f;
// The script levels to within 1 dB; the test allows a little more so that a rounding change in
// the script does not fail it, while a clip levelled to another group's target still does.
constexpr float kToleranceDb = 1.5f;
constexpr float kCeilingDb = -1.0f;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// 16-bit mono PCM at 22050 Hz, the only format the clips are made in; anything else is empty.
std::vector<float> ReadWav(const std::string& path, std::string* why) {
    const std::string b = ReadText(path);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v = 0;
        std::memcpy(&v, b.data() + at, 2);
        return v;
    };
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        *why = "not a WAV file";
        return {};
    }
    bool formatOk = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = u32(at + 4);
        if (id == "fmt ") {
            formatOk = u16(at + 8) == 1 && u16(at + 10) == 1 && u32(at + 12) == kRate &&
                       u16(at + 22) == 16;
        } else if (id == "data") {
            if (!formatOk) {
                *why = "not 16-bit mono PCM at 22050 Hz";
                return {};
            }
            std::vector<float> x(std::min<size_t>(size, b.size() - at - 8) / 2);
            for (size_t i = 0; i < x.size(); ++i) {
                int16_t s = 0;
                std::memcpy(&s, b.data() + at + 8 + 2 * i, 2);
                x[i] = s / 32768.0f;
            }
            return x;
        }
        at += 8 + size + (size & 1);
    }
    *why = "no data chunk";
    return {};
}

float Db(double power) {
    return power > 0 ? static_cast<float>(10.0 * std::log10(power)) : -120;
}

float GatedLoudnessDb(const std::vector<float>& x) {
    const size_t n = static_cast<size_t>(std::lround(kBlockSeconds * kRate));
    std::vector<double> blocks;
    for (size_t i = 0; i + n <= x.size(); i += n) {
        double sum = 0;
        for (size_t k = i; k < i + n; ++k) sum += double(x[k]) * x[k];
        blocks.push_back(sum / n);
    }
    double top = 0;
    for (double p : blocks) top = std::max(top, p);
    const double gate = top * std::pow(10.0, -kGateDb / 10.0);
    double sum = 0;
    int active = 0;
    for (double p : blocks) {
        if (p >= gate && p > 0) {
            sum += p;
            ++active;
        }
    }
    return active ? Db(sum / active) : -120;
}

float PeakDb(const std::vector<float>& x) {
    float peak = 0;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    return Db(double(peak) * peak);
}

const nlohmann::json* FindSaundFields(const nlohmann::json& node) {
    if (node.is_object()) {
        if (node.value("type", "") == "SaundController" && node.contains("fields"))
            return &node["fields"];
        for (const auto& [key, child] : node.items())
            if (const nlohmann::json* f = FindSaundFields(child)) return f;
    } else if (node.is_array()) {
        for (const auto& child : node)
            if (const nlohmann::json* f = FindSaundFields(child)) return f;
    }
    return nullptr;
}

// The targets from the table in docs/audio.md: rows of "| `listField` | ... | -18 |".
std::map<std::string, float> DocumentedTargets() {
    const std::string doc = ReadText("docs/audio.md");
    const std::regex row(R"(\|\s*`(_\w+)`\s*\|[^|\n]*\|\s*(-?\d+(?:\.\d+)?)\s*dBFS\s*\|)");
    std::map<std::string, float> out;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), row); it != std::sregex_iterator();
         ++it)
        out[(*it)[1]] = std::stof((*it)[2]);
    return out;
}

TEST(ShippedAudio, EveryClipSitsOnItsGroupsDocumentedLevel) {
    const auto targets = DocumentedTargets();
    const char* lists[] = {"_clickAudio", "_choesPlayerSuand", "_workInstrumentSaund"};
    for (const char* list : lists)
        ASSERT_TRUE(targets.count(list)) << "docs/audio.md states no target level for " << list;
    // Voices on top, tool noises a little under them (still heard), and never buried.
    EXPECT_GT(targets.at("_choesPlayerSuand"), targets.at("_workInstrumentSaund"));
    EXPECT_LE(targets.at("_choesPlayerSuand") - targets.at("_workInstrumentSaund"), 6.0f);

    const auto scene = nlohmann::json::parse(ReadText("assets/scenes/parts/stage.json"));
    const nlohmann::json* fields = FindSaundFields(scene);
    ASSERT_NE(fields, nullptr) << "the stage part has no SaundController";
    for (const char* list : lists) {
        ASSERT_TRUE(fields->contains(list)) << list;
        for (const auto& clip : (*fields)[list]) {
            const std::string path = "assets/audio/" + clip.get<std::string>() + ".wav";
            std::string why;
            const std::vector<float> x = ReadWav(path, &why);
            ASSERT_FALSE(x.empty()) << path << ": " << why;
            EXPECT_NEAR(GatedLoudnessDb(x), targets.at(list), kToleranceDb)
                << path << " in " << list << " (rerun tools/make_sounds.py)";
            EXPECT_LE(PeakDb(x), kCeilingDb + 0.1f) << path;
            EXPECT_EQ(x.front(), 0.0f) << path << " starts with a click";
            EXPECT_EQ(x.back(), 0.0f) << path << " ends with a click";
        }
    }
}

// The measure itself: a steady tone with a quiet tail is judged by its loud part, and a clip that
// is twice as loud reads 6 dB higher.
TEST(ShippedAudio, GatedLoudnessIgnoresQuietTailsAndTracksGain) {
    std::vector<float> tone(kRate / 2);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.1f * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / kRate);
    std::vector<float> withTail = tone;
    withTail.resize(tone.size() * 3, 0.0f);
    const float sineRms = Db(0.1 * 0.1 / 2);
    EXPECT_NEAR(GatedLoudnessDb(tone), sineRms, 0.1f);
    EXPECT_NEAR(GatedLoudnessDb(withTail), sineRms, 0.1f);
    std::vector<float> louder = tone;
    for (float& v : louder) v *= 2;
    EXPECT_NEAR(GatedLoudnessDb(louder) - GatedLoudnessDb(tone), 6.02f, 0.05f);
}

}  // namespace
}  // namespace salon::test

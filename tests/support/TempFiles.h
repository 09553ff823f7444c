// Files that tests write: a fresh folder per test (removed afterwards) and small WAV clips of an
// exact length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace salon::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() /
                ("salon-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string Path(const std::string& relative = "") const {
        return relative.empty() ? _path.string() : (_path / relative).string();
    }
    std::string Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = _path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path _path;
};

// A mono 16-bit 8 kHz WAV of `seconds` (a quiet tone).
inline std::string WavBytes(double seconds) {
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate + 0.5);
    const uint32_t dataBytes = samples * 2;
    std::string s;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        s.push_back(static_cast<char>(v & 0xff));
        s.push_back(static_cast<char>(v >> 8));
    };
    s += "RIFF";
    u32(36 + dataBytes);
    s += "WAVEfmt ";
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);      // sample rate
    u32(rate * 2);  // byte rate
    u16(2);         // block align
    u16(16);        // bits
    s += "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 8) % 2 ? 2000 : -2000));
    return s;
}

}  // namespace salon::test

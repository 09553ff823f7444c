// Every kept fuzz input, and the shipped files the fuzzers start from, through the fuzz targets:
// none may crash, and under the sanitizer build none may leak or touch undefined behaviour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace salon::fuzz {
namespace {

namespace fs = std::filesystem;

// The folders each target's inputs come from: its kept inputs, then the shipped files.
std::vector<fs::path> Folders(const std::string& target) {
    const fs::path root = SALON_SOURCE_DIR;
    std::vector<fs::path> folders{root / "fuzz" / "corpus" / target};
    if (target == "scene") folders.push_back(root / "assets" / "scenes");
    if (target == "hair_layout") folders.push_back(root / "assets" / "hair");
    if (target == "script") folders.push_back(root / "tests" / "fixtures");
    if (target == "svg") folders.push_back(root / "assets" / "sprites");
    return folders;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {
protected:
    void TearDown() override {
        if (runtime::Exists()) runtime::Destroy();
        SetLogSink(nullptr, nullptr);
    }
};

TEST_P(FuzzRegression, EveryKeptAndShippedInputRunsThrough) {
    size_t kept = 0, inputs = 0;
    for (const fs::path& folder : Folders(GetParam().name)) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            SCOPED_TRACE(entry.path().string());
            GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
            kept += folder == Folders(GetParam().name).front();
        }
    }
    EXPECT_GT(kept, 0u) << "no kept inputs for " << GetParam().name;
    if (Folders(GetParam().name).size() > 1) {
        EXPECT_GT(inputs, kept) << "no shipped seeds for " << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace salon::fuzz

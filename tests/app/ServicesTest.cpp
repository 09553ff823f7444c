// The device options of the `salon` executable, run as QA scripts run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "tests/support/TempFiles.h"

namespace salon {
namespace {

class ServicesOptions : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string scene;
    void SetUp() override {
        scene = folder.Write("empty.json", R"({"objects": [{"name": "Nothing"}]})");
    }
    // Runs salon headless on the empty scene; returns the exit status, stderr in `err`.
    int Run(const std::string& args, std::string* err) {
        std::string errPath = folder.Path("stderr.txt");
        std::string cmd = std::string(SALON_BINARY_DIR) + "/salon --headless --scene '" + scene +
                          "' --frames 3 " + args + " 2> '" + errPath + "'";
        int status = std::system(cmd.c_str());
        *err = test::TempFolder::Read(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ServicesOptions, UnusableFilesStopTheRunNamingTheOption) {
    std::string err;
    EXPECT_EQ(Run("--channel-json '" + folder.Path("none.json") + "'", &err), 2);
    EXPECT_NE(err.find("option --channel-json"), std::string::npos) << err;
    EXPECT_EQ(Run("--host-log '" + folder.Path("no/such/dir/host.log") + "'", &err), 2);
    EXPECT_NE(err.find("option --host-log"), std::string::npos) << err;
}

TEST_F(ServicesOptions, EveryDeviceOptionIsAccepted) {
    std::string channel = folder.Write("channel.json", R"({"channelName":"oppo"})");
    std::string log = folder.Path("host.log"), err;
    EXPECT_EQ(Run("--host auto --host-missing ADShowVideo,onLogout --channel-json '" + channel +
                      "' --host-log '" + log +
                      "' --camera test-pattern --camera-permission ask-deny --language zh",
                  &err),
              0)
        << err;
    EXPECT_TRUE(std::filesystem::exists(log));  // opened even before the first call
}

}  // namespace
}  // namespace salon

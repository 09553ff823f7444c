// A headless runtime with the device services left clean after each test, collecting the trace
// and the log lines so that tests can look for them.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/backends/audio/AudioBackend.h"
#include "platform/backends/camera/CameraBackend.h"
#include "platform/backends/device/DeviceSettings.h"
#include "platform/backends/host/HostBackend.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {

class DeviceServicesFixture : public RuntimeFixture {
protected:
    std::vector<nlohmann::json> traces;

    void SetUp() override {
        RuntimeFixture::SetUp();
        runtime::SetTraceWriter(
            [this](std::string_view line) { traces.push_back(nlohmann::json::parse(line)); });
        _log.emplace();
    }
    void TearDown() override {
        host::Shutdown();
        camera::Shutdown();
        audio::SetBackend(nullptr);
        device::SetLanguageOverride(std::nullopt);
        device::UseMemoryPreferences();
        _log.reset();
        RuntimeFixture::TearDown();
    }

    // The trace events of one kind, in order.
    std::vector<nlohmann::json> Traced(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (auto& t : traces)
            if (t["kind"] == kind) out.push_back(t);
        return out;
    }
    bool Logged(const std::string& part) const { return _log->Contains(part); }
    // Runs frames until `seconds` of real time have passed.
    void RunSeconds(double seconds) {
        double end = runtime::RealTime() + seconds;
        while (runtime::RealTime() + 1e-9 < end) Frames(1);
    }

private:
    std::optional<LogCatcher> _log;  // from SetUp to TearDown
};

}  // namespace salon::test

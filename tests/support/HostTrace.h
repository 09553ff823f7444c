// Captures the trace of a test run: host calls and errors, as the automation trace shows them.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {

class HostTraceFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        runtime::SetTraceWriter(
            [this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); });
    }

    // Host calls so far as (command, argument).
    std::vector<std::pair<std::string, std::string>> HostCalls() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& l : lines)
            if (l["kind"] == "host") out.emplace_back(l["command"], l["arg"]);
        return out;
    }
    int Count(const char* kind) const {
        int n = 0;
        for (auto& l : lines) n += l["kind"] == kind;
        return n;
    }
    bool Logged(const std::string& text) const {
        for (auto& l : lines)
            if (l["kind"] == "log" && l["text"] == text) return true;
        return false;
    }

    std::vector<nlohmann::json> lines;
};

}  // namespace salon::test

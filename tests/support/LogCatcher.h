// Collects the debug log lines while alive: the catcher takes the log's one sink when it is made
// and gives it back to standard error when it goes. One at a time.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace salon::test {

class LogCatcher {
public:
    LogCatcher() { SetLogSink(&LogCatcher::Sink, this); }
    ~LogCatcher() { SetLogSink(nullptr, nullptr); }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    // Every line so far, each ending in a newline (for failure messages).
    std::string All() const {
        std::string s;
        for (const std::string& l : _lines) s += l + "\n";
        return s;
    }
    // Whether some line holds `part`.
    bool Contains(std::string_view part) const {
        for (const std::string& l : _lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static void Sink(void* self, std::string_view line) {
        static_cast<LogCatcher*>(self)->_lines.emplace_back(line);
    }
    std::vector<std::string> _lines;
};

// Exactly one line was logged, and it holds every one of `parts`.
inline void ExpectOneLineNaming(const LogCatcher& log, std::initializer_list<const char*> parts) {
    ASSERT_EQ(log.Lines().size(), 1u) << log.All();
    for (const char* part : parts)
        EXPECT_NE(log.Lines()[0].find(part), std::string::npos) << log.Lines()[0];
}

}  // namespace salon::test

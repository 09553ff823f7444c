/*
 * Produces random script lines, one per call of Next. Learn fills the two name lists from a state
 * dump; Next draws a number from 0 to 99 and picks the kind of line by range, with Point and
 * HostText supplying arguments. The draws share one generator, so adding, dropping or reordering
 * one changes the lines that follow for a given seed. While the pointer is down, only drag, hold
 * or up can come next.
 */
#include "soak/Monkey.h"

#include <algorithm>
#include <cstdio>

namespace salon::soak {

namespace {

// What the panel and the game manager let a bound UI button do. Quit is left out: it ends the run,
// which the soak answers by starting again, and a child reaches it through the buttons anyway.
const char* const kOperations[] = {
    "UIPanel.Play",     "UIPanel.Home",       "UIPanel.Photo",       "UIPanel.TipLeft",
    "UIPanel.TipRight", "UIPanel.Player",     "UIPanel.btCamera",    "UIController.StartGame",
    "Mananger.Photo",   "Mananger.ClickPlay", "Mananger.HomeButton",
};

// The last two name no method of the receiver; the fourth differs from callMsg only by the space
// at its end.
const char* const kHostMethods[] = {"callMsg", "callFail", "callChannel", "callMsg ", "nothing"};

}  // namespace

Monkey::Monkey(uint64_t seed, std::string screenshotPath)
    : _random(seed), _screenshot(std::move(screenshotPath)) {}

float Monkey::Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(_random);
}

int Monkey::Whole(int lo, int hi) {
    // Both ends can come up, so an index is drawn up to size minus one.
    return std::uniform_int_distribution<int>(lo, hi)(_random);
}

void Monkey::Learn(const nlohmann::json& state) {
    _buttons.clear();
    _uiButtons.clear();
    for (const auto& o : state.value("objects", nlohmann::json::array())) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            if (type == "C_Button") {
                const auto& f = c["fields"];
                if (f.contains("nameButton") && f["nameButton"].is_string() &&
                    !f["nameButton"].get<std::string>().empty())
                    _buttons.push_back(f["nameButton"].get<std::string>());
            } else if (type == "UiButton") {
                _uiButtons.push_back(o.value("name", ""));
            }
        }
    }
    // Sorted so that the same names give the same picks whatever their order in the dump; a name
    // used by several buttons then counts once.
    std::sort(_buttons.begin(), _buttons.end());
    _buttons.erase(std::unique(_buttons.begin(), _buttons.end()), _buttons.end());
    std::sort(_uiButtons.begin(), _uiButtons.end());
    _uiButtons.erase(std::unique(_uiButtons.begin(), _uiButtons.end()), _uiButtons.end());
}

// A point anywhere on a wide screen and a little past its edges, in world units.
std::string Monkey::Point() {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f %.3f", Uniform(-11, 11), Uniform(-5.6f, 5.6f));
    return buf;
}

std::string Monkey::HostText() {
    switch (Whole(0, 7)) {
        case 0:
            return "";
        case 1:
            return "{\"ysclBtn\": true, \"moreGames\": false}";
        case 2:
            return "{\"ysclBtn\": " + std::to_string(Whole(-3, 3)) + "}";
        case 3:
            return "{\"num\": " + std::to_string(Whole(-2, 9)) +
                   ", \"watched\": " + (Whole(0, 1) ? "true" : "false") + "}";
        // Nested arrays in place of a flag, and a number beyond the range of a double.
        case 4:
            return "{\"ysclBtn\": [[[[[[[[1]]]]]]]], \"x\": 1e999}";
        case 5:
            return std::to_string(Whole(-5, 30));
        case 6: {
            std::string s;
            // Printable ASCII only, so a line break cannot split the script line.
            for (int i = Whole(1, 40); i > 0; --i) s += static_cast<char>(Whole(32, 126));
            return s;
        }
        default:
            return "{\"unclosed\": ";
    }
}

std::string Monkey::Next() {
    const int pick = Whole(0, 99);
    if (_held) {
        // A finger that is down moves, rests or lifts.
        _held = pick < 70;
        // Of 100 possible draws, 45 drag, 25 hold and 30 lift, so the pointer comes up after a
        // little over three lines on average, the up included.
        if (pick < 45)
            return "drag " + Point() + " " + Point() + " " + std::to_string(Whole(1, 60));
        if (pick < 70) return "hold " + Point() + " " + std::to_string(Whole(1, 90));
        return "up";
    }
    if (pick < 30) return "tap " + Point();
    if (pick < 40) {
        _held = true;
        return "down " + Point();
    }
    // With an empty list the draw falls through to the next range: 45 becomes a click without
    // named buttons, and an operation when there are no UI buttons either.
    if (pick < 52 && !_buttons.empty())
        return "press " + _buttons[static_cast<size_t>(Whole(0, int(_buttons.size()) - 1))];
    if (pick < 60 && !_uiButtons.empty())
        return "click " + _uiButtons[static_cast<size_t>(Whole(0, int(_uiButtons.size()) - 1))];
    if (pick < 66) {
        const char* op = kOperations[Whole(0, int(std::size(kOperations)) - 1)];
        std::string line = std::string("invoke ") + op;
        // The one operation given an argument, a number from 0 to 5.
        if (std::string(op) == "UIPanel.Player") line += " " + std::to_string(Whole(0, 5));
        return line;
    }
    if (pick < 72)
        return std::string("host ") + kHostMethods[Whole(0, int(std::size(kHostMethods)) - 1)] +
               " " + HostText();
    if (pick < 74) return "key Escape";
    if (pick < 86) return "frames " + std::to_string(Whole(1, 120));
    if (pick < 92) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "wait %.2f", Uniform(0, 2.5f));
        return buf;
    }
    if (pick < 93) return "screenshot " + _screenshot;
    return "frames 1";
}

}  // namespace salon::soak

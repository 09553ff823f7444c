// A seeded monkey: random play written as QA script lines (docs/automation.md), as a child and a
// careless host would produce it. It taps anywhere, drags and holds for random lengths, presses
// every named button and clicks every UI button of the scene it last saw, invokes the UI panel's
// operations, sends host messages random and malformed, presses Escape, waits and takes
// screenshots. The same seed and the same scenes give the same lines.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace salon::soak {

class Monkey {
public:
    Monkey(uint64_t seed, std::string screenshotPath);

    // Learns the names that can be pressed and clicked from a state dump.
    void Learn(const nlohmann::json& state);
    // The next script line.
    std::string Next();

    const std::vector<std::string>& Buttons() const { return _buttons; }
    const std::vector<std::string>& UiButtons() const { return _uiButtons; }

private:
    float Uniform(float lo, float hi);
    int Whole(int lo, int hi);
    std::string Point();
    std::string HostText();

    std::mt19937_64 _random;
    std::string _screenshot;
    std::vector<std::string> _buttons;    // C_Button.nameButton of the scene
    std::vector<std::string> _uiButtons;  // names of objects with a UiButton
    bool _held = false;
};

}  // namespace salon::soak

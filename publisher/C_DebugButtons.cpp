/*
 * Draws a grid of developer buttons, placed by the screen size that Start stores and Gui reads;
 * pressing one only logs its label.
 */
#include "publisher/C_DebugButtons.h"

#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace salon {

SALON_REFLECT(C_DebugButtons) {
    SALON_FIELD(m_sizeScreen);
}

void C_DebugButtons::Start() {
    // Measured once, so the layout keeps this size if the screen changes later.
    m_sizeScreen = {static_cast<float>(screen::Width()), static_cast<float>(screen::Height())};
}

void C_DebugButtons::Gui() {
    if (!device::DeveloperOverlays()) return;
    struct Entry {
        const char* label;
        float left, top;
    };
    static constexpr Entry kButtons[] = {
        {"Inter_Show", 0.10f, 0.05f},  {"Banner_Show", 0.28f, 0.05f}, {"Banner_Hide", 0.44f, 0.05f},
        {"Reward_Init", 0.10f, 0.22f}, {"Reward_Load", 0.28f, 0.22f}, {"Reward_Show", 0.44f, 0.22f},
        {"---", 0.10f, 0.39f},         {"Toast", 0.10f, 0.56f},       {"App quit", 0.10f, 0.72f},
    };
    // Positions and sizes are fractions of the screen: at 1000 x 500, "Toast" sits at (100, 280)
    // and measures 150 x 75.
    float w = m_sizeScreen.x, h = m_sizeScreen.y;
    for (const Entry& b : kButtons)
        if (gui::Button(b.left * w, b.top * h, w * 0.15f, h * 0.15f, b.label)) Log(b.label);
}

}  // namespace salon

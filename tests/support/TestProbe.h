// A test-only component that records what the runtime delivers to its object: trigger begin /
// continue / end (with the other object's name and the frame), pointer presses and drags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace salon::test {

class TestProbe : public Component {
    SALON_COMPONENT(TestProbe, Component)
public:
    struct Event {
        std::string kind;   // "begin", "continue", "end", "press", "drag"
        std::string other;  // the other object's name for trigger events
        uint64_t frame = 0;
    };
    std::vector<Event> events;
    int32_t presses = 0;
    int32_t drags = 0;

    // The recorded events of one kind as "other@frame" joined by spaces.
    std::string Of(const std::string& kind) const;
    // The names in the trigger events of one kind, in order, joined by spaces.
    std::string Others(const std::string& kind) const;
    void Clear() { events.clear(); }

protected:
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;
    void TriggerEnd(Collider2D& other) override;
    void PointerPress() override;
    void PointerDrag() override;

private:
    void Record(const char* kind, const std::string& other);
};

}  // namespace salon::test

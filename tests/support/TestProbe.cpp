/*
 * Each runtime callback appends one event, stamped with the current frame, to a shared list, and
 * two query methods filter that list by kind into a string. Pointer callbacks also raise counters,
 * which clearing the list leaves untouched.
 */
#include "tests/support/TestProbe.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace salon::test {

SALON_REFLECT(TestProbe) {
    SALON_FIELD(presses);
    SALON_FIELD(drags);
}

std::string TestProbe::Of(const std::string& kind) const {
    std::string out;
    for (const Event& e : events) {
        if (e.kind != kind) continue;
        if (!out.empty()) out += ' ';
        // Events from A in frame 3 and B in frame 5 give "A@3 B@5".
        out += e.other + "@" + std::to_string(e.frame);
    }
    return out;
}

std::string TestProbe::Others(const std::string& kind) const {
    std::string out;
    for (const Event& e : events) {
        if (e.kind != kind) continue;
        if (!out.empty()) out += ' ';
        out += e.other;
    }
    return out;
}

void TestProbe::Record(const char* kind, const std::string& other) {
    events.push_back({kind, other, time::FrameCount()});
}

void TestProbe::TriggerBegin(Collider2D& other) {
    Record("begin", other.Owner().Name());
}
void TestProbe::TriggerContinue(Collider2D& other) {
    Record("continue", other.Owner().Name());
}
void TestProbe::TriggerEnd(Collider2D& other) {
    Record("end", other.Owner().Name());
}
void TestProbe::PointerPress() {
    ++presses;
    // A press has no other object, so Of("press") gives "@12" for one in frame 12.
    Record("press", "");
}
void TestProbe::PointerDrag() {
    ++drags;
    Record("drag", "");
}

}  // namespace salon::test

/*
 * Coroutines log numbered steps into one shared string, so sequences running together interleave
 * their entries and the tag tells them apart.
 */
#include "tests/support/TestSequencer.h"

#include "platform/GameObject.h"

namespace salon::test {

SALON_REFLECT(TestSequencer) {
    SALON_FIELD(steps);
    SALON_FIELD(seconds);
    SALON_FIELD(startOnStart);
}

void TestSequencer::Note(const std::string& tag, int step) {
    if (!steps.empty()) steps += ' ';
    steps += tag + ":" + std::to_string(step);
}

void TestSequencer::Start() {
    if (startOnStart) StartSequence("pulse", GameWaits("pulse"));
}

// The tag is taken by value so that the coroutine keeps its own copy across waits; a reference
// could dangle.
Sequence TestSequencer::GameWaits(std::string tag) {
    Note(tag, 0);
    co_await wait::Seconds{seconds};
    Note(tag, 1);
    co_await wait::Seconds{seconds};
    Note(tag, 2);
}

Sequence TestSequencer::RealWaits(std::string tag) {
    Note(tag, 0);
    co_await wait::RealSeconds{seconds};
    Note(tag, 1);
    co_await wait::RealSeconds{seconds};
    Note(tag, 2);
}

Sequence TestSequencer::EveryFrame(std::string tag) {
    for (int i = 0;; ++i) {
        Note(tag, i);
        co_await wait::NextFrame();
    }
}

Sequence TestSequencer::OneStep(std::string tag) {
    Note(tag, 0);
    co_return;
}

Sequence TestSequencer::HidesItself(std::string tag) {
    Note(tag, 0);
    co_await wait::NextFrame();
    // Hiding does not cut the running step short: execution continues to the next co_await, so
    // step 1 is still written.
    Owner().SetActive(false);
    Note(tag, 1);
    co_await wait::NextFrame();
    Note(tag, 2);
}

}  // namespace salon::test

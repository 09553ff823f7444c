// Timed sequences: C++20 coroutines that run a few steps spread over frames.
//
//   Sequence C_ButtonMoving::Show() {
//       ...first step...              // runs inside StartSequence("Show", Show())
//       while (t < 1) {
//           co_await wait::NextFrame();
//           ...
//       }
//   }
//
// A sequence is owned by the component that started it, and runs only while the component's
// object is shown: hiding the object stops it, and one started on a hidden object stops after its
// first step with a warning in the log. It resumes once per frame, after the physics steps, when
// its wait is over: wait::Seconds counts game time (scaled, standing still at time scale 0),
// wait::RealSeconds counts real time, wait::NextFrame resumes on the next frame.
// A failure thrown inside a step ends that sequence at the runtime's boundary (logged and
// traced); in the first step it reaches the caller of StartSequence instead.
//
// Coroutine frames come from a small recycling pool, so starting sequences during play does not
// allocate once the pool has warmed up.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace salon {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

struct SequencePromise;

class Sequence {
public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct SequencePromise {
    WaitKind wait = WaitKind::None;
    double until = 0;                    // deadline for timed waits
    bool (*condition)(void*) = nullptr;  // WaitKind::Until
    void* conditionArg = nullptr;
    std::exception_ptr failure;

    Sequence get_return_object() { return Sequence(Sequence::Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
};

namespace wait {

// Game time (scaled by the time scale).
// Constructors, not aggregates: clang 14 (the web build's compiler) has no Seconds(0.6f) for
// aggregates.
struct Seconds {
    constexpr explicit Seconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real time (not scaled).
struct RealSeconds {
    constexpr explicit RealSeconds(float s) noexcept : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Checked once per frame; resumes in the first frame where `condition(arg)` is true.
struct Until {
    bool (*condition)(void*);
    void* arg;
    bool await_ready() const noexcept { return condition(arg); }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().condition = condition;
        h.promise().conditionArg = arg;
    }
    void await_resume() const noexcept {}
};

}  // namespace wait

}  // namespace salon

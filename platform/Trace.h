// The JSON-lines trace of what the game does (--trace FILE). Each event has `frame` and `kind`
// plus the given keys. Writing costs nothing while no trace is open.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace salon {

struct TraceValue {
    enum class Kind { Null, Text, Number, Bool } kind = Kind::Null;
    std::string_view text;
    double number = 0;
    bool flag = false;

    TraceValue() = default;
    TraceValue(std::nullptr_t) {}                                  // NOLINT
    TraceValue(std::string_view t) : kind(Kind::Text), text(t) {}  // NOLINT
    TraceValue(const char* t) : kind(Kind::Text), text(t) {}       // NOLINT
    TraceValue(double n) : kind(Kind::Number), number(n) {}        // NOLINT
    TraceValue(int32_t n) : kind(Kind::Number), number(n) {}       // NOLINT
    TraceValue(bool b) : kind(Kind::Bool), flag(b) {}              // NOLINT
};

struct TraceField {
    const char* key;
    TraceValue value;
};

namespace trace {
bool Enabled();
void Event(const char* kind, std::initializer_list<TraceField> fields);
}  // namespace trace

// A failure that ends the game operation in which it happened (for example a host call the host
// cannot take). It travels up to the runtime's boundary (the press, the update, the host message,
// the timed sequence), which logs it, traces `error` and carries on with the next frame.
class OperationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Logs and traces (`error`) a failure that its caller has dealt with and goes on from, in the
// words the runtime's boundary uses for one that ends an operation ("failure in WHERE: WHAT").
void ReportFailure(std::string_view where, std::string_view what);

}  // namespace salon

// The clock a backend keeps time by, in seconds, read whenever the backend needs the time. The
// application hands backends the runtime's real-time clock (runtime::RealTime), which advances
// by the fixed frame time in headless runs, so that whatever a backend times stays
// deterministic there.
#pragma once

namespace salon {

using Clock = double (*)();

}  // namespace salon

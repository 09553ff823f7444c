// The device services of a run, chosen from the command line: audio, camera image, the host
// stand-in, the device language and the preference store. They are started after the runtime
// exists (and before the first scene loads) and stopped before it ends.
#pragma once

#include <string>

#include "app/Options.h"

namespace salon::app {

class Services {
public:
    // False with a one-line reason naming the option at fault (an unreadable --channel-json, an
    // unwritable --host-log).
    bool Start(const Options& options, std::string* error);
    void Stop();
    ~Services() { Stop(); }

private:
    bool _started = false;
};

}  // namespace salon::app

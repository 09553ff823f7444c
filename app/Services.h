// The device services of a run, chosen from the command line: audio, camera image, the host
// stand-in and the device language. They are started after the runtime exists and stopped before
// it ends.
#pragma once

#include <string>

#include "app/Options.h"

namespace salon::app {

class Services {
public:
    bool Start(const Options& options, std::string* error);
    void Stop();
};

}  // namespace salon::app

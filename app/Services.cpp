#include "app/Services.h"

namespace salon::app {

// The runtime core has no device services of its own yet; the media services plug in here.
bool Services::Start(const Options&, std::string*) {
    return true;
}
void Services::Stop() {}

}  // namespace salon::app

/*
 * Words a failed check as condition, fix and, where declared, the allowed arguments, then passes
 * it to ReportFailure under the type and operation name.
 */
#include "platform/Contract.h"

#include <string>

#include "platform/Trace.h"

namespace salon {

void ReportBrokenContract(const TypeInfo& type, const char* operation, const char* condition,
                          const char* fix) {
    std::string what = std::string(condition) + " does not hold: " + fix;
    // Operations without a declared range simply get no such note.
    if (const MethodDesc* m = type.FindMethod(operation); m && !m->allowed.empty())
        what += std::string(" (") + operation + " takes " + m->AllowedText() + ")";
    ReportFailure(std::string(type.name) + "." + operation, what);
}

}  // namespace salon

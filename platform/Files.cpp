/*
 * Loads a whole file in binary mode through a string stream; an empty file still succeeds, with
 * empty text.
 */
#include "platform/Files.h"

#include <fstream>
#include <sstream>

namespace salon::files {

bool ReadAll(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    *out = text.str();
    return true;
}

}  // namespace salon::files

// Whole-file reading for the runtime, its backends and the application (scenes, assets, stored
// preferences, option files). Game code reads no files: it loads scenes and assets by name.
#pragma once

#include <string>

namespace salon::files {
// Reads the file at `path` as bytes into `out`; false (and `out` left alone) when it cannot be
// opened.
bool ReadAll(const std::string& path, std::string* out);
}  // namespace salon::files

// What must hold in every state dump of the running game, whatever a child did: the page index
// stays on one of the seven pages, at most one decoration of each group is worn, the pools keep
// the size the scene gave them, every strand value is a finite number, and the camera image is
// stopped whenever its picture is hidden.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace salon::soak {

class SoakChecks {
public:
    // Checks one dump; returns the broken rules, one line each (empty when all hold). Pool sizes
    // are remembered per scene from the first dump that shows them.
    std::vector<std::string> Check(const nlohmann::json& state);

private:
    std::map<std::string, size_t> _poolSizes;  // "scene/path.field" -> size first seen
};

}  // namespace salon::soak

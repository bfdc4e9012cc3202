#pragma once

#include <string>
#include <vector>

namespace Engine {

// The JSON assets of one kind live side by side in a folder; they load in name order so that every run
// (and every machine) sees them in the same order. A missing folder holds no assets.
std::vector<std::string> JsonFilesIn(const std::string& folder);

} // namespace Engine

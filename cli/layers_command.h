// `kestrin-cli layers`: the layer and group names of many drawings side by side, one row per
// name as patterns compare it, so that a pattern for `delete --layer-names` can be chosen.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrin::cli {

struct LayersOptions {
    std::vector<std::string> files;
    bool json = false;
};

// Returns the exit code: 0 when every file was read, 1 otherwise (the others are shown).
int RunLayers(const LayersOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli

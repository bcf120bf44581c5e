// `kestrin-cli info`: what each drawing holds.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrin::cli {

struct InfoOptions {
    std::vector<std::string> files;
    bool json = false;
};

// Returns the exit code: 0 when every file was read, 1 otherwise.
int RunInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli

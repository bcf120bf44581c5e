// `kestrin-cli delete`: deletes the objects of the marked layers from many drawings at once.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/output_path.h"

namespace kestrin::cli {

struct DeleteOptions {
    std::string layers;              // the layer list, e.g. "0:2,1:*,f:a"
    std::string exempt;              // the exemption list, empty for none
    batch::SaveSettings save;        // output folder and naming
    unsigned jobs = 0;               // 0: one per core
    bool dryRun = false;
    bool json = false;
    bool quiet = false;
    bool progressBar = false;        // drawn on the error stream (a terminal)
    std::vector<std::string> files;  // in the order given
};

// Returns 0 when every file was written, 1 when a file could not be read or written, 2 when the
// settings were refused or two files would meet at one output (every such pair is listed). A
// drawing listed twice is run once.
int RunDelete(const DeleteOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli

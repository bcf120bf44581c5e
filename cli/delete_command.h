// `kestrin-cli delete`: deletes the objects of the marked layers from many drawings at once.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/output_path.h"

namespace kestrin::cli {

struct DeleteOptions {
    // A preset to start from (UTF-8 path); empty for none. What is given below beside it
    // replaces the preset's part of the same kind.
    std::string preset;
    std::optional<std::string> layers;      // the layer list, e.g. "0:2,1:*,f:a"
    std::optional<std::string> layerNames;  // layer-name patterns, e.g. "寸法,ﾊｯﾁ,*注記*"
    std::optional<std::string> groupNames;  // group-name patterns
    std::optional<std::string> exempt;      // the exemption list
    std::optional<batch::SaveSettings> naming;  // save mode and text (its folder unused)
    std::optional<std::string> folder;      // the output folder
    unsigned jobs = 0;               // 0: one per core
    bool dryRun = false;
    bool json = false;
    bool quiet = false;
    bool progressBar = false;        // drawn on the error stream (a terminal)
    std::vector<std::string> files;  // in the order given
    bool recursive = false;          // folders among the names are walked
    std::string filesFrom;           // a list of further names ("-": standard input); empty for none
    bool nullSeparated = false;      // the list's names are separated by NUL, not by line breaks
    std::string report;              // a report per drawing, .csv or .json; empty for none
    bool backup = false;             // keep every file an output replaces (batch/backup.h)
};

// Returns 0 when every file was written, 1 when a file could not be read or written, 2 when the
// settings were refused or two files would meet at one output (every such pair is listed), 3 when
// every file was written but a name pattern selected no layer in any drawing. A drawing listed
// twice, or found twice in folders, is run once. `in` is the standard input that `--files-from -`
// reads.
int RunDelete(const DeleteOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli

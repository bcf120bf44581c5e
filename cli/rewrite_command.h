// `kestrin-cli rewrite`: reads a drawing and writes it back in its own version, unchanged.
#pragma once

#include <ostream>
#include <string>

namespace kestrin::cli {

struct RewriteOptions {
    std::string input;
    std::string output;
};

// Returns 0 when the drawing was read and written, 1 otherwise.
int RunRewrite(const RewriteOptions& options, std::ostream& err);

}  // namespace kestrin::cli

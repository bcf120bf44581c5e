// The names of drawings and folders read from a list, as `--files-from` takes them: one name a
// line, or separated by NUL characters (what `find -print0` writes), from a file or from
// standard input ("-").
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/result.h"

namespace kestrin::cli {

// Splits the text of a list into names. Lines may end in LF or CR LF; empty lines are skipped.
// NUL-separated names are taken byte for byte (a name may hold a line break), empty ones skipped.
std::vector<std::string> SplitNameList(std::string_view text, bool nullSeparated);

// Reads the list from `file`, or from `standardInput` when it is "-". A file that cannot be read
// gives the message to show.
Result<std::vector<std::string>, std::string> ReadNameList(const std::string& file, bool nullSeparated,
                                                           std::istream& standardInput);

}  // namespace kestrin::cli

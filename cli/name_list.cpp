/*
 * Turns a list of names, from a file or from standard input, into a vector in the order of the
 * list. The whole text is read into memory first and then cut up, so both sources follow the same
 * splitting rules.
 */
#include "cli/name_list.h"

#include <iterator>

#include "platform/file_access.h"

namespace kestrin::cli {
namespace {

// A list longer than this is no list of names.
constexpr std::size_t kMaxListBytes = std::size_t{1} << 30;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::string> SplitNameList(std::string_view text, bool nullSeparated) {
    // A list saved by a Windows editor starts with a byte-order mark that belongs to no name.
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    const char separator = nullSeparated ? '\0' : '\n';
    std::vector<std::string> names;
    while (!text.empty()) {
        // Without a further separator, find gives npos, and the minimum makes the rest of the text
        // the last name. The minimum below keeps end + 1 from passing the end then: for "a\nb" the
        // second round has end 1 and size 1.
        const std::size_t end = std::min(text.find(separator), text.size());
        std::string_view name = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Only one CR goes, and only in line mode; between NULs it is part of the name.
        if (!nullSeparated && name.ends_with('\r')) name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
    }
    return names;
}

Result<std::vector<std::string>, std::string> ReadNameList(const std::string& file, bool nullSeparated,
                                                           std::istream& standardInput) {
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(standardInput), std::istreambuf_iterator<char>());
    } else if (Result<void, platform::FileError> read =
                   platform::ReadWholeFile(platform::PathFromUtf8(file), kMaxListBytes, text);
               !read) {
        return Failure(file + ": the list of names cannot be read (" + read.error().detail + ")");
    }
    return SplitNameList(text, nullSeparated);
}

}  // namespace kestrin::cli

// The real drawings saved by Jw_cad that the reader and writer answer to, with the facts the
// manifest lists for each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kestrin::testing {

struct CorpusEntry {
    std::filesystem::path path;  // absolute
    std::string name;            // as the manifest lists it, e.g. "jwcad/Test1.jww"
    std::uintmax_t bytes = 0;
    std::int32_t version = 0;
    std::string strings;  // "cp932" or "utf16"
    std::map<std::string, std::int64_t> objects;  // sen, enko, ten, moji, solid, sunpou, block
    std::int64_t blockDefinitions = 0;
    std::int64_t blockMembers = 0;
    std::int64_t images = 0;
    std::map<int, std::int64_t> objectsByLayer;  // by LayerIndex
};

std::filesystem::path CorpusDirectory();
// The manifest's entries; empty when the corpus is not there.
std::vector<CorpusEntry> LoadCorpus();

// Skips the calling test when the corpus is missing, so it shows as skipped, never as passed.
#define KESTRIN_REQUIRE_CORPUS(entries)                                         \
    do {                                                                        \
        if ((entries).empty()) GTEST_SKIP() << "the drawing corpus is missing"; \
    } while (0)

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// The same for a path given as UTF-8 text, the form the program's own functions take. (A
// std::string turned into a path directly is read in the system's narrow code page, which on
// Windows is not UTF-8.)
std::string ReadFileBytes(const std::string& utf8Path);
void WriteFileBytes(const std::string& utf8Path, const std::string& bytes);

// A fresh folder removed with everything in it when the object goes out of scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace kestrin::testing

/*
 * Supplies tests with the corpus drawings and the facts expected of them, with raw file contents,
 * and with a folder to write in. The corpus directory is fixed at compile time by
 * KESTRIN_CORPUS_DIR, and each usable row of its manifest becomes one entry. The overloads that
 * take a UTF-8 string convert it and pass it on to those that take a path. A TemporaryFolder makes
 * its directory when constructed and removes it with its contents when destroyed.
 */
#include "tests/support/corpus.h"

#include <fstream>
#include <random>
#include <sstream>

#include "platform/file_access.h"

namespace kestrin::testing {

std::filesystem::path CorpusDirectory() { return std::filesystem::path(KESTRIN_CORPUS_DIR); }

// A manifest that can't be opened gives an empty list, not an error. Short rows are skipped, but a
// number column that doesn't start with a number makes std::stoi and its relatives throw.
std::vector<CorpusEntry> LoadCorpus() {
    std::vector<CorpusEntry> entries;
    std::ifstream manifest(CorpusDirectory() / "MANIFEST.tsv");
    if (!manifest) return entries;
    std::string line;
    std::getline(manifest, line);  // the column names
    // The order must match the manifest: "sen" is read from column 5 and "block" from column 11.
    static const char* kKinds[] = {"sen", "enko", "ten", "moji", "solid", "sunpou", "block"};
    while (std::getline(manifest, line)) {
        if (line.empty()) continue;
        std::vector<std::string> columns;
        std::stringstream fields(line);
        for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
        if (columns.size() < 15) continue;
        CorpusEntry entry;
        entry.name = columns[0];
        entry.path = CorpusDirectory() / platform::PathFromUtf8(columns[0]);
        entry.bytes = std::stoull(columns[2]);
        entry.version = std::stoi(columns[3]);
        entry.strings = columns[4];
        for (int k = 0; k < 7; ++k) entry.objects[kKinds[k]] = std::stoll(columns[5 + k]);
        entry.blockDefinitions = std::stoll(columns[12]);
        entry.blockMembers = std::stoll(columns[13]);
        entry.images = std::stoll(columns[14]);
        if (columns.size() > 15) {
            std::stringstream layers(columns[15]);
            for (std::string item; layers >> item;) {
                // "g-l:count" with hexadecimal digits
                const int g = std::stoi(item.substr(0, 1), nullptr, 16);
                const int l = std::stoi(item.substr(2, 1), nullptr, 16);
                // The key is group + 16 * layer: "2-a:14" is group 2 and layer 10, so key 162 gets
                // the count 14, which is decimal.
                entry.objectsByLayer[g + 16 * l] = std::stoll(item.substr(4));
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

// Binary mode keeps line ends as they are stored. A file that can't be opened reads as an empty
// string.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& utf8Path) { return ReadFileBytes(platform::PathFromUtf8(utf8Path)); }

void WriteFileBytes(const std::string& utf8Path, const std::string& bytes) {
    WriteFileBytes(platform::PathFromUtf8(utf8Path), bytes);
}

TemporaryFolder::TemporaryFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("kestrin-test-" + std::to_string(device()) + "-" +
                                                      std::to_string(device()));
    std::filesystem::create_directories(path_);
}

// Errors go into a code because an exception leaving a destructor would end the test program.
TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // Give back write permission that a test took away, so that everything can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The permission has to be added before the increment, which is what opens this directory
        // to step into it.
        if (it->is_directory(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kestrin::testing

/*
 * Loads each .jww file below the corpus folder whole into memory, named by its path relative to
 * that folder; a folder that cannot be opened gives an empty list.
 */
#include "bench/corpus_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kestrin::bench {

std::vector<LoadedFile> LoadCorpusFiles() {
    const char* overridden = std::getenv("KESTRIN_CORPUS");
    const std::filesystem::path root = overridden ? overridden : KESTRIN_CORPUS_DIR;
    std::vector<LoadedFile> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Case matters here: PLAN.JWW is passed over.
        if (it->path().extension() != ".jww") continue;
        std::ifstream in(it->path(), std::ios::binary);
        files.push_back({it->path().lexically_relative(root).string(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    // Directory order is unspecified, so sorting keeps the list the same between runs.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return files;
}

}  // namespace kestrin::bench

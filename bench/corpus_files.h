// The drawings the benchmarks run on, loaded into memory once.
#pragma once

#include <string>
#include <vector>

namespace kestrin::bench {

struct LoadedFile {
    std::string name;
    std::string bytes;
};

// Every .jww below the corpus folder (KESTRIN_CORPUS or the build's default), sorted by name.
std::vector<LoadedFile> LoadCorpusFiles();

}  // namespace kestrin::bench

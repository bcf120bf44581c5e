// Filling the "名前で指定" view: the layer names of a 2,000-drawing target list read from the
// drawings' headers and gathered into its rows. The drawings are the corpus's, copied over and
// over into a temporary folder (KESTRIN_NAME_LIST_COUNT changes the number).
//   build/bin/kestrin-bench-names
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/corpus_files.h"
#include "desk/drawing_names.h"
#include "desk/name_choice.h"
#include "platform/file_access.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrin;

// The folder of copies, made once and removed at the end of the program.
struct TargetList {
    fs::path folder;
    std::vector<std::string> entries;
    std::size_t bytes = 0;

    TargetList() {
        const std::vector<bench::LoadedFile> corpus = bench::LoadCorpusFiles();
        const char* count = std::getenv("KESTRIN_NAME_LIST_COUNT");
        const std::size_t wanted = count ? std::strtoul(count, nullptr, 10) : 2000;
        folder = fs::temp_directory_path() / ("kestrin-bench-names-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder);
        for (std::size_t i = 0; i < wanted && !corpus.empty(); ++i) {
            const bench::LoadedFile& file = corpus[i % corpus.size()];
            const fs::path path = folder / ("drawing-" + std::to_string(i) + ".jww");
            std::ofstream(path, std::ios::binary).write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
            entries.push_back(platform::PathToUtf8(path));
            bytes += file.bytes.size();
        }
    }
    ~TargetList() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

TargetList& List() {
    static TargetList list;
    return list;
}

void FillNameView(benchmark::State& state) {
    TargetList& list = List();
    for (auto _ : state) {
        const desk::DrawingNames names = desk::ReadDrawingNames(list.entries);
        desk::NameChoice choice;
        choice.setNames(names.names);
        benchmark::DoNotOptimize(choice.rows().size());
    }
    state.counters["drawings"] = static_cast<double>(list.entries.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.bytes));
}
BENCHMARK(FillNameView)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// Reading, filtering and writing every corpus drawing from memory; bytes/s counts file bytes.
#include <benchmark/benchmark.h>

#include "bench/corpus_files.h"
#include "jww/jww_file.h"
#include "jww/kept_objects_copy.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"

namespace {

using kestrin::JwwData;
namespace jww = kestrin::jww;

// The corpus is loaded on the first call and kept until the process ends, so the benchmarks can
// hold references to the file bytes and share one copy.
const std::vector<kestrin::bench::LoadedFile>& Corpus() {
    static const auto files = kestrin::bench::LoadCorpusFiles();
    return files;
}

std::int64_t CorpusBytes() {
    std::int64_t total = 0;
    for (const auto& f : Corpus()) total += static_cast<std::int64_t>(f.bytes.size());
    return total;
}

// Resetting first lets a caller pass the same drawing for file after file without objects piling
// up. A failed read ends the process, so no figure is reported for a corpus that was only partly
// read.
void Read(const std::string& bytes, JwwData& drawing, jww::ArchiveTagState& tags) {
    kestrin::ResetDrawing(drawing);
    if (!jww::ReadJwwBytes(bytes, drawing, tags)) std::abort();
}

void BM_Read(benchmark::State& state) {
    JwwData drawing;
    jww::ArchiveTagState tags;
    for (auto _ : state) {
        for (const auto& f : Corpus()) {
            Read(f.bytes, drawing, tags);
            benchmark::DoNotOptimize(drawing.store.entities.drawOrder.upperBound());
        }
    }
    // One iteration goes through the whole corpus, so two files of 3 MB and 5 MB over 10
    // iterations count as 80 MB.
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state) {
    std::vector<JwwData> drawings(Corpus().size());
    jww::ArchiveTagState tags;
    // Decoding happens before the timed loop, leaving only the encoding to be measured.
    for (std::size_t i = 0; i < drawings.size(); ++i) Read(Corpus()[i].bytes, drawings[i], tags);
    for (auto _ : state) {
        for (JwwData& drawing : drawings) {
            std::string bytes = jww::EncodeJwwDrawing(drawing, drawing.header.version, tags);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    // The rate is based on the size of the source files, not of the encoded output, which keeps it
    // comparable with BM_Read.
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

// What one file of a run costs without the disk: read, filter out layer 0-0, write.
void BM_ReadFilterWrite(benchmark::State& state) {
    JwwData drawing;
    jww::ArchiveTagState tags;
    kestrin::LayerSelection selection;
    selection.selected[kestrin::LayerIndex(0, 0)] = 1;
    for (auto _ : state) {
        for (const auto& f : Corpus()) {
            Read(f.bytes, drawing, tags);
            // The filter returns a separate drawing, so the source and the filtered result are
            // both held in memory while the output is encoded.
            JwwData filtered = kestrin::FilterDrawing(drawing, selection);
            std::string bytes = jww::EncodeJwwDrawing(filtered, filtered.header.version, tags);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
}
BENCHMARK(BM_ReadFilterWrite)->Unit(benchmark::kMillisecond);

// The same as a run does it: the header read, the kept objects copied from their stored bytes.
void BM_HeaderAndKeptObjectsCopy(benchmark::State& state) {
    JwwData drawing;
    // Reading and writing go on side by side within one call here, so each direction has its own
    // tag state.
    jww::ArchiveTagState readTags, writeTags;
    kestrin::LayerSelection selection;
    selection.selected[kestrin::LayerIndex(0, 0)] = 1;
    std::string bytes;
    jww::KeptObjectsCopy copy;
    for (auto _ : state) {
        for (const auto& f : Corpus()) {
            kestrin::ResetDrawing(drawing);
            const auto headerEnd = jww::ReadJwwHeaderBytes(f.bytes, drawing.header);
            // The header's end is where the copy starts; the short circuit keeps value() from
            // being called when the header could not be read.
            if (!headerEnd || !jww::CopyKeptObjects(f.bytes, headerEnd.value(), drawing.header, selection, readTags,
                                                    writeTags, bytes, copy)) {
                std::abort();
            }
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetBytesProcessed(state.iterations() * CorpusBytes());
}
BENCHMARK(BM_HeaderAndKeptObjectsCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

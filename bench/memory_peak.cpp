// The heap peak of reading one drawing, and of reading, filtering and writing it, per corpus
// file: every allocation of the process is counted.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/corpus_files.h"
#include "jww/jww_file.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"

namespace {

// Constant initialisation makes both counters usable by allocations that run before main, and
// atomics let allocations on several threads update them.
std::atomic<std::size_t> current{0};
std::atomic<std::size_t> peak{0};

// Raises the peak without a lock. With 100 bytes live, a request for 50 gives now = 150; a peak of
// 120 becomes 150, but if another thread has meanwhile stored 200, the failed exchange reloads
// seen and the loop ends.
void Count(std::size_t size) {
    const std::size_t now = current.fetch_add(size) + size;
    std::size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

}  // namespace

// Each block carries its size in front, so that delete can subtract it.
void* operator new(std::size_t size) {
    // The prefix is a whole max_align_t, though only a size_t is stored in it, so the address
    // handed out keeps malloc's alignment. operator delete must step back by the same amount.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block) throw std::bad_alloc();
    *block = size;
    Count(size);
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p) return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(p) - sizeof(std::max_align_t));
    current.fetch_sub(*block);
    std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

int main() {
    const auto files = kestrin::bench::LoadCorpusFiles();
    std::printf("%-40s %10s %14s %14s %8s\n", "file", "bytes", "read peak", "run peak", "ratio");
    for (const auto& f : files) {
        kestrin::jww::ArchiveTagState tags;
        // What is already live, the loaded corpus included, is subtracted from both peaks.
        const std::size_t base = current.load();
        peak.store(base);
        std::size_t readPeak = 0;
        {
            kestrin::JwwData drawing;
            kestrin::ResetDrawing(drawing);
            (void)kestrin::jww::ReadJwwBytes(f.bytes, drawing, tags);
            readPeak = peak.load() - base;
            kestrin::LayerSelection selection;
            selection.selected[kestrin::LayerIndex(0, 0)] = 1;
            kestrin::JwwData filtered = kestrin::FilterDrawing(drawing, selection);
            std::string out = kestrin::jww::EncodeJwwDrawing(filtered, filtered.header.version, tags);
        }
        // The peak was not reset after the read, so this is never below readPeak; freeing the
        // drawings at the scope's end does not lower it.
        const std::size_t runPeak = peak.load() - base;
        std::printf("%-40s %10zu %14zu %14zu %8.2f\n", f.name.c_str(), f.bytes.size(), readPeak, runPeak,
                    static_cast<double>(readPeak) / static_cast<double>(f.bytes.size()));
    }
    return 0;
}

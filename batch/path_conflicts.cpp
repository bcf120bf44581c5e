/*
 * Groups the entries of a run by union-find over the files they name: each path is reduced to one
 * key per file, and entries sharing a key are joined. The sets are then read out in list order,
 * which gives the ordered chains.
 */
#include "batch/path_conflicts.h"

#include <filesystem>
#include <numeric>
#include <unordered_map>

#include "platform/file_access.h"
#include "platform/file_identity.h"

namespace kestrin::batch {
namespace {

class DisjointSets {
public:
    explicit DisjointSets(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::size_t find(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) {
        a = find(a);
        b = find(b);
        // The smaller index becomes the root, so a set's root is its first entry.
        if (a != b) parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<std::size_t> parent_;
};

}  // namespace

std::vector<std::vector<std::size_t>> ChainsOfMeetingPaths(const std::vector<EntryPaths>& entries) {
    DisjointSets sets(entries.size());
    // One spelling per file: links and relative parts resolved where the file or its folder exists.
    platform::SameFileKeys keys;
    std::unordered_map<std::string, std::size_t> firstEntryOfPath;
    auto meet = [&](const std::string& path, std::size_t entry) {
        if (path.empty()) return;
        // The first entry to name a file stays in the map; later ones are joined to it, which
        // links them all.
        auto [it, inserted] = firstEntryOfPath.emplace(keys.of(platform::PathFromUtf8(path)), entry);
        if (!inserted) sets.join(it->second, entry);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        meet(entries[i].input, i);
        meet(entries[i].output, i);
    }
    std::vector<std::vector<std::size_t>> chains;
    std::unordered_map<std::size_t, std::size_t> chainOfRoot;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With entries a to b, c to d and b to e, entry 2 shares root 0, giving {0, 2} and {1}.
        auto [it, inserted] = chainOfRoot.emplace(sets.find(i), chains.size());
        if (inserted) chains.emplace_back();
        chains[it->second].push_back(i);
    }
    return chains;
}

}  // namespace kestrin::batch

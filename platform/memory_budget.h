// The memory that the jobs of one run may hold at once in the large buffers of their drawings
// (what embedded images inflate to, and the copies of it the filter and the writer make). A
// job that would go beyond it waits until others have given theirs back, so that many jobs over
// drawings that each inflate close to their bound never hold many times that bound.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kestrin::platform {

// The machine's physical memory in bytes; 0 when the system does not tell.
std::uint64_t PhysicalMemoryBytes();

class MemoryBudget {
public:
    explicit MemoryBudget(std::uint64_t bytes) : total_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // Takes `bytes`, waiting while what others hold leaves too little. A request larger than
    // the whole budget is granted once nothing else is held, so that it never waits for ever.
    void take(std::uint64_t bytes);
    void give(std::uint64_t bytes);

    std::uint64_t total() const { return total_; }
    // The most that was held at once, for measurements.
    std::uint64_t highestHeld() const;

private:
    const std::uint64_t total_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::uint64_t held_ = 0;
    std::uint64_t highest_ = 0;
};

// What one job holds of a budget for the drawing in work, given back when the drawing is done.
// Each job takes its share once per drawing, holding nothing else while it may wait, so no two
// jobs ever wait for each other. Without a budget it only counts.
class MemoryShare {
public:
    // `copiesOfImages`: how many times the job holds a drawing's images at the peak of its work
    // (as read, in the filtered drawing, in the bytes written).
    explicit MemoryShare(MemoryBudget* budget = nullptr, std::uint64_t copiesOfImages = 1)
        : budget_(budget), copiesOfImages_(copiesOfImages) {}
    MemoryShare(const MemoryShare&) = delete;
    MemoryShare& operator=(const MemoryShare&) = delete;
    ~MemoryShare() { release(); }

    // Takes what images of `bytes` cost the job.
    void takeForImages(std::uint64_t bytes) { take(bytes * copiesOfImages_); }
    void take(std::uint64_t bytes);
    void release();
    std::uint64_t held() const { return held_; }

private:
    MemoryBudget* budget_;
    std::uint64_t copiesOfImages_;
    std::uint64_t held_ = 0;
};

}  // namespace kestrin::platform

/*
 * Counts the bytes held under one mutex; a share sums what it took, so that its release gives back
 * exactly that.
 */
#include "platform/memory_budget.h"

#include <algorithm>

namespace kestrin::platform {

void MemoryBudget::take(std::uint64_t bytes) {
    std::unique_lock lock(mutex_);
    // An oversized grant can leave held_ above total_, where the unsigned subtraction would wrap
    // to a huge number; hence the comparison before it.
    released_.wait(lock, [&] { return held_ == 0 || (held_ <= total_ && bytes <= total_ - held_); });
    held_ += bytes;
    highest_ = std::max(highest_, held_);
}

void MemoryBudget::give(std::uint64_t bytes) {
    {
        std::lock_guard lock(mutex_);
        held_ -= std::min(bytes, held_);
    }
    // Waiters want different amounts, so all of them wake and test again.
    released_.notify_all();
}

std::uint64_t MemoryBudget::highestHeld() const {
    std::lock_guard lock(mutex_);
    return highest_;
}

void MemoryShare::take(std::uint64_t bytes) {
    if (bytes == 0) return;
    if (budget_) budget_->take(bytes);
    held_ += bytes;
}

void MemoryShare::release() {
    if (budget_ && held_ > 0) budget_->give(held_);
    held_ = 0;
}

}  // namespace kestrin::platform

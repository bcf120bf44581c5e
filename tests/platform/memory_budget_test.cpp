// A run's memory budget: a job that would go beyond it waits until another gives memory back,
// and a job that needs more than all of it is let through once it is alone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/memory_budget.h"

namespace kestrin::platform {
namespace {

using namespace std::chrono_literals;

TEST(MemoryBudget, AJobThatWouldGoBeyondItWaitsForTheOthers) {
    MemoryBudget budget(100);
    auto first = std::make_unique<MemoryShare>(&budget, 2);
    first->takeForImages(35);  // 70 of 100
    std::atomic<bool> taken{false};
    std::jthread second([&] {
        MemoryShare share(&budget);
        share.take(50);
        taken = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(taken) << "50 more do not fit beside 70";
    first.reset();  // the first drawing is done
    second.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(budget.highestHeld(), 70u);
}

TEST(MemoryBudget, MoreThanAllOfItIsGrantedToAJobAlone) {
    MemoryBudget budget(100);
    {
        MemoryShare alone(&budget);
        alone.take(250);
        EXPECT_EQ(alone.held(), 250u);
    }
    MemoryShare small(&budget);
    small.take(10);
    std::atomic<bool> taken{false};
    std::jthread large([&] {
        MemoryShare share(&budget);
        share.take(250);
        taken = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(taken) << "not beside another job";
    small.release();
    large.join();
    EXPECT_TRUE(taken);
}

}  // namespace
}  // namespace kestrin::platform

// The table from block number to the 1-based position of its definition. It is kept sparse: a
// drawing whose definition carries a block number of two thousand million costs nothing, and a
// number no definition set reads as 0.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace kestrin {

class BlockIndex {
public:
    // The largest block number the table reaches; 0 after a reset (entry 0 is a real entry).
    std::int32_t upperBound() const { return upperBound_; }

    // The position stored for a block number; 0 for numbers no definition set, negative numbers
    // and numbers beyond the upper bound.
    std::int32_t at(std::int32_t number) const {
        if (number < 0 || number > upperBound_) return 0;
        auto found = entries_.find(number);
        return found == entries_.end() ? 0 : found->second;
    }

    // Sets the entry of a block number, growing the table to it. Negative numbers are kept out.
    void set(std::int32_t number, std::int32_t position) {
        if (number < 0) return;
        if (number > upperBound_) upperBound_ = number;
        entries_[number] = position;
    }

    // The table of the single entry 0 with value 0.
    void reset() {
        entries_.clear();
        upperBound_ = 0;
    }

    bool operator==(const BlockIndex& other) const {
        if (upperBound_ != other.upperBound_) return false;
        for (const auto& [number, position] : entries_) {
            if (position != other.at(number)) return false;
        }
        for (const auto& [number, position] : other.entries_) {
            if (position != at(number)) return false;
        }
        return true;
    }

private:
    std::unordered_map<std::int32_t, std::int32_t> entries_;
    std::int32_t upperBound_ = 0;
};

}  // namespace kestrin

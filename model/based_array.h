// The growable arrays of the drawing model: positions run from 1 to the upper bound, and index 0
// stands for "no object" (a zeroed placeholder that nothing reads or changes).
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrin {

template <class T>
class BasedArray {
public:
    using value_type = T;

    // The number of objects, which is also the largest valid position.
    std::int32_t upperBound() const { return static_cast<std::int32_t>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Position 0 yields the placeholder; positions 1 to upperBound() the objects.
    const T& operator[](std::int32_t position) const {
        if (position == 0) return Placeholder();
        assert(position >= 1 && position <= upperBound());
        return items_[static_cast<std::size_t>(position - 1)];
    }
    T& operator[](std::int32_t position) {
        assert(position >= 1 && position <= upperBound());
        return items_[static_cast<std::size_t>(position - 1)];
    }

    // Appends one element at position upperBound() + 1 and returns that position.
    std::int32_t append(const T& item) {
        items_.push_back(item);
        return upperBound();
    }
    std::int32_t append(T&& item) {
        items_.push_back(std::move(item));
        return upperBound();
    }

    // Brings the array to the placeholder alone, releasing what the elements owned. The room
    // of the array itself is kept for the next drawing read into it.
    void reset() { items_.clear(); }

    // Room for `count` objects, for readers that know the count in advance.
    void reserve(std::size_t count) { items_.reserve(count); }

    // Sizes the array to positions 1 to `count`, every new element zeroed.
    void resize(std::size_t count) { items_.resize(count); }

    // The objects in position order, for range-for loops (the placeholder is not included).
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const BasedArray&) const = default;

private:
    static const T& Placeholder() {
        static const T placeholder{};
        return placeholder;
    }
    std::vector<T> items_;
};

}  // namespace kestrin

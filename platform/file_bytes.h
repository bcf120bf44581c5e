// Room for the bytes of one file at a time, kept from file to file so that a run over many files
// reuses its memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kestrin::platform {

// Unlike a std::string that grows, it never fills the room it takes: a file's bytes are read over
// whatever the room held, and it grows only for a file larger than any before.
class FileBytes {
public:
    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return capacity_; }

    void clear() { size_ = 0; }
    // Room for `size` bytes, which the caller then writes: what it held before is not kept.
    char* resizeForOverwrite(std::size_t size) {
        if (size > capacity_) {
            data_.reset();
            data_ = std::make_unique_for_overwrite<char[]>(size);
            capacity_ = size;
        }
        size_ = size;
        return data_.get();
    }
    // Keeps the first `size` bytes.
    void shrink(std::size_t size) { size_ = size < size_ ? size : size_; }
    // Gives the room back to the system.
    void release() {
        data_.reset();
        capacity_ = 0;
        size_ = 0;
    }

private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace kestrin::platform

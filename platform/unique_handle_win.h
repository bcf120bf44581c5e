// A kernel handle (file, mutex, event) that is closed when it goes out of scope; moved, never
// copied, so that no handle is ever closed twice.
#pragma once

#include <windows.h>

#include <utility>

namespace kestrin::platform::windows {

class UniqueHandle {
public:
    UniqueHandle() = default;
    // Functions that fail give INVALID_HANDLE_VALUE (CreateFileW) or null (CreateMutexW): both
    // hold nothing.
    explicit UniqueHandle(HANDLE value) : value_(value) {}
    ~UniqueHandle() { close(); }
    UniqueHandle(UniqueHandle&& other) noexcept : value_(std::exchange(other.value_, INVALID_HANDLE_VALUE)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            close();
            value_ = std::exchange(other.value_, INVALID_HANDLE_VALUE);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE get() const { return value_; }
    bool valid() const { return value_ != INVALID_HANDLE_VALUE && value_ != nullptr; }
    // False when the system could not close it (a write it still held failed, for a file).
    bool close() {
        if (!valid()) return true;
        const bool ok = ::CloseHandle(value_) != 0;
        value_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE value_ = INVALID_HANDLE_VALUE;
};

}  // namespace kestrin::platform::windows

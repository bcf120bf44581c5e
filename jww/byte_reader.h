// Reads little-endian fields from a byte range. Every read is checked against what is left; the
// first read that does not fit fails the reader, which then stays failed and yields zeros, so a
// record can be read field by field and checked once at its end.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kestrin::jww {

// Scalars are copied byte for byte between the file and memory, which holds only where the host
// stores them in the file's own order.
static_assert(std::endian::native == std::endian::little, "JWW files are little-endian; so must the host be");

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes, std::size_t position = 0)
        : bytes_(bytes), position_(position <= bytes.size() ? position : bytes.size()) {}

    bool ok() const { return !failed_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // Where the first failed read began.
    std::size_t failPosition() const { return failPosition_; }

    void fail() {
        if (!failed_) failPosition_ = position_;
        failed_ = true;
    }

    std::uint8_t u8() { return scalar<std::uint8_t>(); }
    std::uint16_t u16() { return scalar<std::uint16_t>(); }
    std::int16_t i16() { return scalar<std::int16_t>(); }
    std::uint32_t u32() { return scalar<std::uint32_t>(); }
    std::int32_t i32() { return scalar<std::int32_t>(); }
    double f64() { return scalar<double>(); }

    // The next n bytes, or an empty view and a failed reader when fewer are left.
    std::string_view take(std::size_t n) {
        if (failed_ || n > remaining()) {
            fail();
            return {};
        }
        std::string_view view = bytes_.substr(position_, n);
        position_ += n;
        return view;
    }

    std::string_view bytes() const { return bytes_; }

private:
    template <class T>
    T scalar() {
        T value{};
        if (failed_ || sizeof(T) > remaining()) {
            fail();
            return value;
        }
        std::memcpy(&value, bytes_.data() + position_, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t failPosition_ = 0;
    bool failed_ = false;
};

}  // namespace kestrin::jww

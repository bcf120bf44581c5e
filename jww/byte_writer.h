// Appends little-endian fields to a byte buffer in memory; the file is written in one go later.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kestrin::jww {

static_assert(std::endian::native == std::endian::little, "JWW files are little-endian; so must the host be");

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void u8(std::uint8_t v) { scalar(v); }
    void u16(std::uint16_t v) { scalar(v); }
    void i16(std::int16_t v) { scalar(v); }
    void u32(std::uint32_t v) { scalar(v); }
    void i32(std::int32_t v) { scalar(v); }
    void f64(double v) { scalar(v); }
    void bytes(std::string_view b) { out_.append(b); }

    std::size_t size() const { return out_.size(); }

private:
    template <class T>
    void scalar(T value) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        out_.append(raw, sizeof(T));
    }

    std::string& out_;
};

}  // namespace kestrin::jww

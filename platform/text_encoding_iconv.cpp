// The conversions through the C library's iconv.
#include "platform/text_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace kestrin::platform {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// One iconv conversion descriptor, closed when the converter goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as possible, appending to `out`. Returns the number of input
    // bytes consumed; stops at the first sequence it cannot convert.
    std::size_t convert(std::string_view in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t rc = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) break;
        }
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return in.size() - inLeft;
    }

private:
    iconv_t handle_;
};

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    Converter converter("UTF-8", "CP932");
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (converter.valid()) pos += converter.convert(bytes.substr(pos), out);
        if (pos >= bytes.size()) break;
        // An undefined character: skip it by the lead byte rule.
        const auto b = static_cast<unsigned char>(bytes[pos]);
        const std::size_t width = IsCp932LeadByte(b) ? 2 : 1;
        if (pos + width > bytes.size()) break;  // a final lone lead byte is left out
        out.append(kReplacementUtf8);
        pos += width;
    }
    return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    std::string out;
    Converter converter("CP932", "UTF-8");
    if (!converter.valid() || converter.convert(utf8, out) != utf8.size()) return std::nullopt;
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    Converter converter("UTF-8", "UTF-16LE");
    std::size_t pos = 0;
    const std::size_t end = bytes.size() & ~std::size_t{1};
    while (pos < end) {
        if (converter.valid()) pos += converter.convert(bytes.substr(pos, end - pos), out);
        if (pos >= end) break;
        out.append(kReplacementUtf8);  // an unpaired surrogate
        pos += 2;
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    Converter converter("UTF-16LE", "UTF-8");
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        if (converter.valid()) pos += converter.convert(utf8.substr(pos), out);
        if (pos >= utf8.size()) break;
        out.append("\xFD\xFF", 2);
        ++pos;
    }
    return out;
}

}  // namespace kestrin::platform

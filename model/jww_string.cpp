/*
 * Builds, decodes and trims strings held as their archive bytes: a length prefix, then a code page
 * 932 or UTF-16LE payload. FromUtf8 converts its text and withoutLastCharacters shortens a
 * payload, and both hand the result to FromPayload, which writes a new prefix and records where
 * the payload starts. FromEncoded stores its bytes as given, so a prefix longer than necessary
 * survives.
 */
#include "model/jww_string.h"

#include "platform/text_encoding.h"

namespace kestrin {
namespace {

// Low byte first: 300 in two bytes becomes 2C 01.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The MFC length prefix: one byte below 0xFF; else 0xFF and a 16-bit length below 0xFFFE (0xFFFE
// is the Unicode marker); else 0xFF, 0xFFFF and a 32-bit length.
void AppendLength(std::string& out, std::uint32_t length) {
    // A length of 254 is the single byte FE, but 255 becomes FF FF 00, because a first byte of FF
    // announces a longer form.
    if (length < 0xFF) {
        AppendLittleEndian(out, length, 1);
    } else if (length < 0xFFFE) {
        out.push_back('\xFF');
        AppendLittleEndian(out, length, 2);
    } else {
        out.append("\xFF\xFF\xFF", 3);
        AppendLittleEndian(out, length, 4);
    }
}

}  // namespace

JwwString JwwString::FromEncoded(std::string encoded, std::uint32_t payloadOffset, StringForm form) {
    JwwString s;
    s.encoded_ = std::move(encoded);
    s.payloadOffset_ = payloadOffset;
    s.form_ = form;
    return s;
}

JwwString JwwString::FromPayload(std::string_view payload, StringForm form) {
    JwwString s;
    s.form_ = form;
    // The default constructor leaves one 0x00 byte, which would otherwise stand before the new
    // prefix.
    s.encoded_.clear();
    std::uint32_t units = static_cast<std::uint32_t>(payload.size());
    if (form == StringForm::utf16) {
        s.encoded_.append("\xFF\xFE\xFF", 3);
        // The UTF-16 prefix counts code units, not bytes: a 6-byte payload is written as length 3.
        units /= 2;
    }
    AppendLength(s.encoded_, units);
    s.payloadOffset_ = static_cast<std::uint32_t>(s.encoded_.size());
    // An odd last byte is dropped to agree with the halved count: 5 bytes give 2 units and 4
    // stored bytes.
    s.encoded_.append(form == StringForm::utf16 ? payload.substr(0, units * 2) : payload);
    return s;
}

JwwString JwwString::FromUtf8(std::string_view text, StringForm form) {
    if (form == StringForm::utf16) return FromPayload(platform::Utf8ToUtf16Le(text), form);
    if (auto bytes = platform::Utf8ToCp932(text)) return FromPayload(*bytes, form);
    // Fall back character by character so that only what cannot be held is lost.
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        auto one = platform::Utf8ToCp932(text.substr(i, length));
        bytes += one ? *one : std::string("?");
        // A character cut off at the end may carry i past the size, which simply ends the loop;
        // substr has already clamped the piece.
        i += length;
    }
    return FromPayload(bytes, form);
}

std::string JwwString::utf8() const {
    return form_ == StringForm::utf16 ? platform::Utf16LeToUtf8(payload()) : platform::Cp932ToUtf8(payload());
}

JwwString JwwString::withoutLastCharacters(std::size_t count) const {
    const std::size_t unit = form_ == StringForm::utf16 ? 2 : 1;
    const std::string_view bytes = payload();
    // The cap keeps the subtraction below from wrapping: taking 5 characters from a 3-character
    // text leaves an empty string.
    const std::size_t drop = std::min(bytes.size(), count * unit);
    return FromPayload(bytes.substr(0, bytes.size() - drop), form_);
}

bool JwwString::endsWithAscii(std::string_view suffix) const {
    const std::string_view bytes = payload();
    if (form_ == StringForm::cp932) return bytes.ends_with(suffix);
    if (bytes.size() < suffix.size() * 2) return false;
    const std::string_view tail = bytes.substr(bytes.size() - suffix.size() * 2);
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        // In UTF-16LE an ASCII character is its own byte followed by zero, so "A" must appear as
        // 41 00.
        if (tail[2 * i] != suffix[i] || tail[2 * i + 1] != '\0') return false;
    }
    return true;
}

}  // namespace kestrin

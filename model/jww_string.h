// A text of a JWW archive, kept exactly as it lies on disk so that writing it back gives the same
// bytes. Converting code page 932 to Unicode and back is not lossless (NEC-selected IBM
// extensions come back as IBM codes; a final lone lead byte is lost), so the stored bytes are the
// truth and the Unicode text is decoded only when something asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrin {

// The two string forms of the MFC archive: code page 932 bytes (Jw_cad up to 7), or UTF-16LE
// behind the marker FF FFFE (the Unicode builds of Jw_cad 8 and later).
enum class StringForm : std::uint8_t { cp932, utf16 };

class JwwString {
public:
    // The empty code page 932 string: the single byte 0x00 on disk.
    JwwString() : encoded_(1, '\0') {}

    // Takes the on-disk form as read: `encoded` holds the length prefix and the payload, the
    // payload starting at `payloadOffset`.
    static JwwString FromEncoded(std::string encoded, std::uint32_t payloadOffset, StringForm form);
    // The same, into this string, reusing the room it has.
    void assignEncoded(std::string_view encoded, std::uint32_t payloadOffset, StringForm form) {
        encoded_.assign(encoded);
        payloadOffset_ = payloadOffset;
        form_ = form;
    }

    // Builds the shortest on-disk form for a payload of code page 932 bytes or UTF-16LE bytes.
    static JwwString FromPayload(std::string_view payload, StringForm form);

    // Encodes UTF-8 text in the given form. Characters that code page 932 cannot hold become "?".
    static JwwString FromUtf8(std::string_view text, StringForm form = StringForm::cp932);

    // The whole on-disk form, length prefix included.
    const std::string& encoded() const { return encoded_; }
    // The bytes after the length prefix.
    std::string_view payload() const { return std::string_view(encoded_).substr(payloadOffset_); }
    StringForm form() const { return form_; }
    bool isEmpty() const { return payloadOffset_ == encoded_.size(); }

    // The text in UTF-8, decoded from the payload.
    std::string utf8() const;

    // The same text in the same form without its last `count` characters (code page 932 bytes or
    // UTF-16 code units, as the form counts them).
    JwwString withoutLastCharacters(std::size_t count) const;

    // True when the payload's last characters are exactly the ASCII `suffix`.
    bool endsWithAscii(std::string_view suffix) const;

    bool operator==(const JwwString& other) const { return encoded_ == other.encoded_; }

private:
    std::string encoded_;
    std::uint32_t payloadOffset_ = 1;
    StringForm form_ = StringForm::cp932;
};

}  // namespace kestrin

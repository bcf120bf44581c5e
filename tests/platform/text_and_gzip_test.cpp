// Code page 932 and UTF-16 conversion, and inflating gzip data within a bound.
#include <gtest/gtest.h>

#include "platform/gzip_inflate.h"
#include "platform/text_encoding.h"

namespace kestrin::platform {
namespace {

// Checks the conversions between code page 932, UTF-8 and UTF-16, then gzip inflation under a size
// limit. UTF-16 is held in a plain byte string, low byte first, so the tests can spell out broken
// input byte by byte. Converting to UTF-8 or UTF-16 puts U+FFFD in place of what cannot be read,
// while encoding to the code page refuses the whole text. The gzip tests pack their own data with
// DeflateGzip before inflating it.
struct DecodeCase {
    const char* what;
    std::string cp932;
    std::string utf8;
};

class Cp932DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932DecodeTest, DecodesCharacterByCharacter) { EXPECT_EQ(Cp932ToUtf8(GetParam().cp932), GetParam().utf8) << GetParam().what; }

// An undefined pair uses up both of its bytes: 85 40 gives one replacement and the z after it
// survives, and in 81 20 the space is lost with its lead byte. A lead byte at the very end
// vanishes without a replacement. The text with a NUL is built with its length, since a plain
// literal would stop there.
INSTANTIATE_TEST_SUITE_P(
    Texts, Cp932DecodeTest,
    ::testing::Values(DecodeCase{"ASCII with backslash and line break", "a\\b\r\n", "a\\b\r\n"},
                      DecodeCase{"kanji", "\x95\xC7", "壁"},
                      DecodeCase{"half-width katakana", "\xB1", "ｱ"},
                      DecodeCase{"full-width letters", "\x82\x60\x82\x81", "Ａａ"},
                      DecodeCase{"NEC-selected IBM extension", "\xED\x40", "纊"},
                      DecodeCase{"final lone lead byte left out", "ab\x82", "ab"},
                      DecodeCase{"undefined pair becomes a replacement", "a\x85\x40z", "a\xEF\xBF\xBDz"},
                      DecodeCase{"lead byte with a byte that cannot trail: one replacement for both",
                                 "\x81\x20z", "\xEF\xBF\xBDz"},
                      DecodeCase{"single bytes without a character", std::string("\x80\xA0\xFD\xFE\xFF", 5),
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"user-defined area", "\xF0\x40", "\xEE\x80\x80"},
                      DecodeCase{"Microsoft's forms: wave dash as full-width tilde, minus", "\x81\x60\x81\x7C", "～－"},
                      DecodeCase{"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)}));

TEST(TextEncoding, EncodesAndRoundTripsWhereTheCodePageAllows) {
    EXPECT_EQ(Utf8ToCp932("壁 abc"), std::optional<std::string>("\x95\xC7 abc"));
    // The emoji has no code in the code page, so there is no result at all instead of a text with
    // a substitute in it.
    EXPECT_EQ(Utf8ToCp932("😀"), std::nullopt);
    EXPECT_EQ(Utf16LeToUtf8(Utf8ToUtf16Le("通り芯 😀")), "通り芯 😀");
    // The bytes 00 D8 are the high surrogate D800, and the a after it is no low surrogate, so the
    // a is kept. The literal is split because \xD8a would be read as one longer hex escape.
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x00\xD8" "a\x00", 4)), "\xEF\xBF\xBD" "a");  // unpaired surrogate
    // The JIS forms of characters the code page holds in Microsoft's form are taken as those.
    EXPECT_EQ(Utf8ToCp932("〜−¥"), std::optional<std::string>("\x81\x60\x81\x7C\x5C"));
    EXPECT_EQ(Utf8ToCp932("a\xFF"), std::nullopt);  // not UTF-8
}

struct Utf8Case {
    const char* what;
    std::string utf8;
    // The expected bytes, low byte first, so U+FFFD appears as FD FF.
    std::string utf16;
};

class Utf8ToUtf16Test : public ::testing::TestWithParam<Utf8Case> {};

// Every byte that does not begin a well-formed sequence is one replacement character.
TEST_P(Utf8ToUtf16Test, ReplacesEachByteOfABrokenSequence) {
    EXPECT_EQ(Utf8ToUtf16Le(GetParam().utf8), GetParam().utf16) << GetParam().what;
}

// E3 81 lacks its third byte and gives two replacements, not one for the whole sequence. A valid
// four-byte sequence becomes a surrogate pair: U+1F600 is D83D DE00, stored as 3D D8 00 DE. Rows
// with a zero byte need the explicit length.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8ToUtf16Test,
    ::testing::Values(Utf8Case{"cut at the end", "a\xE3\x81", std::string("a\0\xFD\xFF\xFD\xFF", 6)},
                      Utf8Case{"cut before ASCII", "\xE3\x81" "A", std::string("\xFD\xFF\xFD\xFF" "A\0", 6)},
                      Utf8Case{"encoded surrogate", "\xED\xA0\x80", std::string("\xFD\xFF\xFD\xFF\xFD\xFF", 6)},
                      Utf8Case{"overlong", "\xC0\x80", std::string("\xFD\xFF\xFD\xFF", 4)},
                      Utf8Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xFD\xFF\xFD\xFF\xFD\xFF\xFD\xFF"},
                      Utf8Case{"outside the BMP", "\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4)}));

TEST(TextEncoding, Utf16KeepsByteOrderMarksAndDropsAnOddByte) {
    // Five bytes make two whole units and one left over: the mark FF FE comes out as EF BB BF, its
    // UTF-8 form, and the b is dropped.
    EXPECT_EQ(Utf16LeToUtf8(std::string("\xFF\xFE" "a\x00" "b", 5)), "\xEF\xBB\xBF" "a");
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x00\xDC\x00\xD8", 4)), "\xEF\xBF\xBD\xEF\xBF\xBD");  // low, then high
}

TEST(GzipInflate, InflatesOneOrSeveralMembers) {
    const std::string picture(100000, 'x');
    const Result<std::string, InflateError> one = InflateGzip(DeflateGzip(picture), 1 << 20);
    ASSERT_TRUE(one) << one.error().detail;
    EXPECT_EQ(one.value(), picture);
    // Gzip streams laid end to end are themselves valid gzip data, so inflating must go on after
    // the first member ends.
    const Result<std::string, InflateError> two = InflateGzip(DeflateGzip("abc") + DeflateGzip("def"), 1 << 20);
    ASSERT_TRUE(two);
    EXPECT_EQ(two.value(), "abcdef");
    // Zero bytes do not exceed a limit of zero, so an empty content is accepted.
    EXPECT_TRUE(InflateGzip(DeflateGzip(""), 0));
}

TEST(GzipInflate, RefusesDamagedTruncatedAndOversizedData) {
    // Why the data did not inflate; empty when it did.
    const auto refusal = [](std::string_view data, std::size_t limit) {
        const Result<std::string, InflateError> inflated = InflateGzip(data, limit);
        return inflated ? std::string() : inflated.error().detail;
    };
    const std::string packed = DeflateGzip(std::string(100000, 'x'));
    EXPECT_EQ(refusal(packed.substr(0, packed.size() / 2), 1 << 20), "the gzip data ends early");
    EXPECT_EQ(refusal("not gzip at all", 1 << 20), "the gzip data is damaged");
    std::string damaged = packed;
    // A gzip member ends with a four-byte checksum and a four-byte length, so the sixth byte from
    // the end lies in the checksum. The compressed data before it is untouched.
    damaged[damaged.size() - 6] ^= 0x55;  // the checksum no longer matches
    EXPECT_NE(refusal(damaged, 1 << 20), "");
    // One byte less than the content needs; the next check allows exactly its 100000 bytes.
    EXPECT_EQ(refusal(packed, 99999), "the image inflates beyond the size allowed");
    EXPECT_EQ(refusal(packed, 100000), "");  // exactly the bound
}

}  // namespace
}  // namespace kestrin::platform

// Counts, both string forms and the archive's class tags, byte for byte.
#include <gtest/gtest.h>

#include "jww/archive_primitives.h"
#include "jww/archive_tags.h"

namespace kestrin::jww {
namespace {

// Built byte by byte, so zero bytes stay in the string where a C string literal would end at the
// first of them.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

struct CountCase {
    std::uint32_t count;
    std::string bytes;
};

class CountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountTest, WritesAndReadsTheEscapedForm) {
    std::string out;
    ByteWriter writer(out);
    WriteCount(writer, GetParam().count);
    EXPECT_EQ(out, GetParam().bytes);
    ByteReader reader(out);
    EXPECT_EQ(ReadCount(reader), GetParam().count);
    EXPECT_EQ(reader.remaining(), 0u);
}

// Counts are little-endian: 40000 is 0x9C40, written 40 9C. 65535 would fit in 16 bits, but FF FF
// is the escape mark, so from that value on the mark is followed by the count in 32 bits: 70000 is
// 0x00011170, written 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Counts, CountTest,
                         ::testing::Values(CountCase{0, Bytes({0, 0})}, CountCase{40000, Bytes({0x40, 0x9C})},
                                           CountCase{65534, Bytes({0xFE, 0xFF})},
                                           CountCase{65535, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
                                           CountCase{70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})}));

struct StringCase {
    const char* what;
    std::string payload;
    StringForm form;
    std::string prefix;  // the length prefix the shortest form has
};

class StringFormTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringFormTest, PrefixRoundTripAndTextAgree) {
    const StringCase& c = GetParam();
    const JwwString built = JwwString::FromPayload(c.payload, c.form);
    EXPECT_EQ(built.encoded(), c.prefix + c.payload) << c.what;
    // The four bytes behind the string show that reading stops exactly at its end; they must be
    // all that remains.
    const std::string onDisk = built.encoded() + "tail";
    ByteReader reader(onDisk);
    JwwString read;
    ASSERT_TRUE(ReadString(reader, read));
    EXPECT_EQ(read, built);
    EXPECT_EQ(read.form(), c.form);
    EXPECT_EQ(read.payload(), c.payload);
    EXPECT_EQ(reader.remaining(), 4u);
    std::string rewritten;
    ByteWriter writer(rewritten);
    WriteString(writer, read);
    EXPECT_EQ(rewritten, built.encoded());
}

// Each width gives up its top value as the escape to the next: one byte serves up to 254, then FF
// and 16 bits, then FF FF FF and 32 bits. The UTF-16 form puts FF FE FF in front and counts units,
// not bytes, so a payload of 600 bytes has the count 300 (0x012C).
INSTANTIATE_TEST_SUITE_P(
    Strings, StringFormTest,
    ::testing::Values(StringCase{"empty", "", StringForm::cp932, Bytes({0})},
                      StringCase{"254 bytes", std::string(254, 'a'), StringForm::cp932, Bytes({0xFE})},
                      StringCase{"255 bytes", std::string(255, 'a'), StringForm::cp932, Bytes({0xFF, 0xFF, 0x00})},
                      StringCase{"300 bytes", std::string(300, 'a'), StringForm::cp932, Bytes({0xFF, 0x2C, 0x01})},
                      StringCase{"40000 bytes, past the signed 16-bit range", std::string(40000, 'a'),
                                 StringForm::cp932, Bytes({0xFF, 0x40, 0x9C})},
                      StringCase{"70000 bytes, 32-bit escape", std::string(70000, 'a'), StringForm::cp932,
                                 Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
                      StringCase{"unicode, three units", std::string("a\0b\0c\0", 6), StringForm::utf16,
                                 Bytes({0xFF, 0xFE, 0xFF, 0x03})},
                      StringCase{"unicode, 300 units", std::string(600, 'x'), StringForm::utf16,
                                 Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01})}));

TEST(JwwStringText, EncodesAndDecodesCodePage932AndUtf16) {
    EXPECT_EQ(JwwString::FromUtf8("abc").encoded(), Bytes({3, 'a', 'b', 'c'}));
    // The prefix counts code page 932 bytes, not characters: two kanji take four, and a kanji with
    // an ASCII letter three.
    EXPECT_EQ(JwwString::FromUtf8("壁窓").encoded().front(), 4);
    EXPECT_EQ(JwwString::FromUtf8("壁a").encoded().front(), 3);
    EXPECT_EQ(JwwString::FromUtf8("壁窓").utf8(), "壁窓");
    EXPECT_EQ(JwwString::FromUtf8("壁窓", StringForm::utf16).utf8(), "壁窓");
    EXPECT_EQ(JwwString::FromUtf8("壁窓", StringForm::utf16).encoded(),
              Bytes({0xFF, 0xFE, 0xFF, 2, 0xC1, 0x58, 0x93, 0x7A}));
}

TEST(JwwStringText, KeepsBytesThatDoNotSurviveAConversion) {
    // NEC-selected IBM extension ED 40 and a final lone lead byte: decoding is lossy, the bytes
    // written back are not.
    const std::string onDisk = Bytes({3, 0xED, 0x40, 0x82});
    ByteReader reader(onDisk);
    JwwString s;
    ASSERT_TRUE(ReadString(reader, s));
    EXPECT_EQ(s.encoded(), onDisk);
    EXPECT_EQ(s.utf8(), "\xE7\xBA\x8A");  // U+7E8A; the lone lead byte is left out of the text
}

TEST(JwwStringText, StringThatDoesNotFitFailsTheReader) {
    // In order: five bytes promised and two present, a 16-bit length cut in half, three units
    // promised with one there, and a 32-bit length of 4294967295 with nothing behind it. The last
    // must fail against what remains, before such a length is used.
    for (const std::string& bytes : {Bytes({5, 'a', 'b'}), Bytes({0xFF, 0x10}), Bytes({0xFF, 0xFE, 0xFF, 3, 'a', 0}),
                                     Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})}) {
        ByteReader reader(bytes);
        JwwString s;
        EXPECT_FALSE(ReadString(reader, s));
        EXPECT_FALSE(reader.ok());
    }
}

TEST(ArchiveTags, NumberingCrossesIntoTheLongForm) {
    ArchiveTag tag;  // index 0
    for (int i = 0; i < 0x7FFE; ++i) tag = NextTag(tag);
    // A short tag is the index with the top bit of 16 set. Index 0x7FFF would give 0xFFFF, which
    // announces a new class, so from there the tag is 0x7FFF followed by 32 bits with their own
    // top bit set.
    EXPECT_EQ(tag.shortTag, 0xFFFE);  // index 0x7FFE
    tag = NextTag(tag);
    EXPECT_EQ(tag.shortTag, 0x7FFF);
    EXPECT_EQ(tag.longTag, 0x80007FFFu);
    tag = NextTag(tag);
    EXPECT_EQ(tag.longTag, 0x80008000u);
}

TEST(ArchiveTags, ClassDefinedInTheLongRangeIsReferredToByItsLongTag) {
    ArchiveTagState writing;
    for (int i = 0; i < 0x7FFF; ++i) writing.advance();
    std::string out;
    ByteWriter writer(out);
    WriteObjectTag(writer, writing, 1, 600);  // defines CDataSen at index 0x7FFF
    // The first write spelled out the class definition. It is dropped so that only the reference
    // back to it is compared and read.
    out.clear();
    WriteObjectTag(writer, writing, 1, 600);
    EXPECT_EQ(out, Bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80}));

    ArchiveTagState reading;
    // The reader never sees the definition, so the class's tag is handed to it; without that the
    // long tag would name a class not yet defined.
    reading.classTag[1] = writing.classTag[1];
    ByteReader reader(out);
    EXPECT_EQ(ReadObjectTag(reader, reading).value(), EntityType::sen);
}

struct BadTagCase {
    const char* what;
    std::string bytes;
    DrawingFailure failure;
};

class BadTagTest : public ::testing::TestWithParam<BadTagCase> {};

TEST_P(BadTagTest, NamesTheFailure) {
    const BadTagCase& c = GetParam();
    // A fresh state for each case: no class is defined in it, which is what makes the tag 0x8001 a
    // failure.
    ArchiveTagState state;
    ByteReader reader(c.bytes);
    const Result<EntityType, DrawingFailure> tag = ReadObjectTag(reader, state);
    ASSERT_FALSE(tag) << c.what;
    EXPECT_EQ(tag.error(), c.failure) << c.what;
}

// A definition is FF FF, the version in 16 bits (0x0258 is 600), the length of the name and the
// name. A complete name that is not known gives unknownObjectClass; a name with five of its eight
// letters, or a tag that leads to no class, gives objectList.
INSTANTIATE_TEST_SUITE_P(
    Tags, BadTagTest,
    ::testing::Values(BadTagCase{"a CDataList header in an object list",
                                 Bytes({0xFF, 0xFF, 0x58, 0x02, 9, 0}) + "CDataList", DrawingFailure::unknownObjectClass},
                      BadTagCase{"a class name in other letter case", Bytes({0xFF, 0xFF, 0x58, 0x02, 8, 0}) + "CDATASEN",
                                 DrawingFailure::unknownObjectClass},
                      BadTagCase{"a class name cut short", Bytes({0xFF, 0xFF, 0x58, 0x02, 8, 0}) + "CData",
                                 DrawingFailure::objectList},
                      BadTagCase{"the null tag", Bytes({0x00, 0x80}), DrawingFailure::objectList},
                      BadTagCase{"a class not yet defined", Bytes({0x01, 0x80}), DrawingFailure::objectList},
                      BadTagCase{"a back reference to an object", Bytes({0x05, 0x00}), DrawingFailure::objectList},
                      BadTagCase{"the data ends", Bytes({0x01}), DrawingFailure::objectList}));

}  // namespace
}  // namespace kestrin::jww

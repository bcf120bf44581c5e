/*
 * Checks the byte layout of the drawing header, written and read, for versions 351, 420, 600 and
 * 700. Headers are encoded by Written and decoded by ReadWholeHeader, which reads the signature,
 * version and memo itself before it hands the same reader on to ReadHeader. Sizes and field
 * offsets are pinned against written bytes, round trips cover the values, the corpus supplies real
 * headers, and shortened input tests the failure offsets. From version 420 on the header holds
 * extended colour and line type tables, so sizes, offsets and read-back values split at that
 * version.
 */
#include "jww/header_section.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "jww/archive_primitives.h"
#include "model/store_operations.h"
#include "tests/support/corpus.h"

namespace kestrin::jww {
namespace {

constexpr std::int32_t kVersions[] = {351, 420, 600, 700};

// Encodes the header alone, with no object lists behind it. The version argument decides both the
// layout and the stored version number, so one header can be written for every version whatever
// its own version field holds.
std::string Written(const JwwHeader& header, std::int32_t version) {
    std::string bytes;
    ByteWriter out(bytes);
    WriteHeader(out, header, version);
    return bytes;
}

// A header as the reader of a whole file fills it: signature, version and memo first.
struct ReadBack {
    std::optional<std::size_t> failedAt;  // nullopt when every field was read
    std::size_t position = 0;
};

// The version and memo are read without a check: a failure stays with the reader, and ReadHeader
// reports it, so even an empty input ends with failedAt set. Only the signature needs the test,
// since memcpy would copy 8 bytes from a view that may be shorter. Fields read before a failure
// stay in header.
ReadBack ReadWholeHeader(std::string_view bytes, JwwHeader& header) {
    ByteReader in(bytes);
    const std::string_view signature = in.take(8);
    if (in.ok()) std::memcpy(header.signature.data(), signature.data(), 8);
    header.version = in.i32();
    ReadString(in, header.memo);
    ReadBack back;
    const Result<void, DrawingError> read = ReadHeader(in, header);
    if (!read) {
        EXPECT_EQ(read.error().what, DrawingFailure::header);
        back.failedAt = read.error().offset;
    }
    back.position = in.position();
    return back;
}

// Unlike the all-zero JwwHeader() of the layout tests, this one has working defaults, for example
// 2 in layerState[83].
JwwHeader DefaultHeader() {
    JwwHeader header;
    ApplyHeaderDefaults(header);
    ResetLayerTables(header);
    return header;
}

TEST(HeaderSection, HeaderWithEmptyStringsHasTheSizeOfItsVersion) {
    // An empty string takes one byte, its length. The 9758 bytes between 4337 and 14095 are the
    // extended tables: 257 * 8 = 2056 for pen colours, 257 * 17 = 4369 for print colours with
    // names, 33 * 16 = 528 for line type patterns and 33 * 85 = 2805 for line type names and
    // segments.
    const std::map<std::int32_t, std::size_t> expected = {{351, 4337}, {420, 14095}, {600, 14095}, {700, 14095}};
    for (const auto& [version, size] : expected) {
        SCOPED_TRACE(version);
        const std::string bytes = Written(JwwHeader(), version);
        EXPECT_EQ(bytes.size(), size);
        JwwHeader back;
        const ReadBack read = ReadWholeHeader(bytes, back);
        EXPECT_EQ(read.failedAt, std::nullopt);
        EXPECT_EQ(read.position, size);
    }
}

// Each anchor sets one field of an all-zero header to a value whose every byte is non-zero and
// names where the field must lie: the written header is the all-zero one with exactly those bytes
// replaced. Offsets assume every string empty (one byte); -1 marks a field absent before 420.
struct Anchor {
    const char* field;
    std::function<void(JwwHeader&)> set;
    std::string bytes;         // what the field writes
    // Kept apart from the size of bytes because a text makes the header longer: its length byte 0
    // gives way to two bytes, while a number takes the place of its own 4 or 8.
    std::size_t replaced;      // bytes of the all-zero header it takes the place of
    long offset351, offset420;
};

// No two bytes within a mark are alike, so a field written in the wrong byte order or shifted by
// one byte cannot pass.
constexpr std::int32_t kIntMark = 0x11223344;
const double kDoubleMark = std::bit_cast<double>(std::uint64_t{0x4011223344556677});

// Copies the value as it lies in memory, which equals the little-endian bytes of the file only on
// a little-endian machine.
std::string Raw(const void* value, std::size_t size) { return std::string(static_cast<const char*>(value), size); }

#define INT_AT(expr, o351, o420) \
    Anchor{#expr, [](JwwHeader& h) { h.expr = kIntMark; }, Raw(&kIntMark, 4), 4, o351, o420}
#define DOUBLE_AT(expr, o351, o420) \
    Anchor{#expr, [](JwwHeader& h) { h.expr = kDoubleMark; }, Raw(&kDoubleMark, 8), 8, o351, o420}
// The literal is split because "\x01A" would be read as the single byte 0x1A. Setting "A" turns
// the length byte 0 into 1 and adds one byte of text.
#define TEXT_AT(expr, o351, o420) \
    Anchor{#expr, [](JwwHeader& h) { h.expr = JwwString::FromUtf8("A"); }, std::string("\x01" "A"), 1, o351, o420}

TEST(HeaderSection, FieldsLieWhereTheLayoutPutsThem) {
    // Groups are stored one after another from offset 21, each with 20 bytes of its own values and
    // 16 layers of 8 bytes, 148 in all. Array index 83 is 5 * 16 + 3, so layerState[83] lies at 21
    // + 3 * 148 + 20 + 5 * 8 = 525. In the file's order the same layer is number 3 * 16 + 5 = 53
    // from zero, which puts its name at 2545 + 53 = 2598.
    const std::vector<Anchor> anchors = {
        TEXT_AT(memo, 12, 12),
        INT_AT(paperSize, 13, 13),
        INT_AT(writeGroup, 17, 17),
        INT_AT(groupState[0], 21, 21),
        INT_AT(groupWriteLayer[0], 25, 25),
        DOUBLE_AT(groupScale[15], 2249, 2249),
        INT_AT(groupProtect[15], 2257, 2257),
        // Layer 5 of group 3: read in the loop of group 3.
        INT_AT(layerState[83], 525, 525),
        INT_AT(layerProtect[83], 529, 529),
        INT_AT(layerProtect[LayerIndex(15, 15)], 2385, 2385),
        INT_AT(reservedA[13], 2441, 2441),
        INT_AT(dimensionSetting1, 2445, 2445),
        INT_AT(dimensionSetting5, 2461, 2461),
        INT_AT(reservedB, 2465, 2465),
        INT_AT(maxDrawWidth, 2469, 2469),
        DOUBLE_AT(printScale, 2489, 2489),
        INT_AT(gridMode, 2501, 2501),
        DOUBLE_AT(gridOriginY, 2537, 2537),
        TEXT_AT(layerName[0], 2545, 2545),
        // The 54th layer name in the file.
        TEXT_AT(layerName[83], 2598, 2598),
        TEXT_AT(layerName[LayerIndex(0, 1)], 2546, 2546),
        TEXT_AT(groupName[15], 2816, 2816),
        INT_AT(shadowTimeFlag, 2833, 2833),
        DOUBLE_AT(wallShadowLevel, 2837, 2837),
        INT_AT(mmUnit3d, 2861, 2861),
        DOUBLE_AT(rangeOriginY, 2905, 2905),
        DOUBLE_AT(markJumpScale[1], 2913, 2913),
        INT_AT(markJumpGroup[8], 3133, 3133),
        INT_AT(reservedC4, 3161, 3161),
        DOUBLE_AT(reservedC6, 3173, 3173),
        INT_AT(reservedD2, 3189, 3189),
        DOUBLE_AT(parallelSpacing[9], 3265, 3265),
        DOUBLE_AT(parallelEndExtension, 3273, 3273),
        INT_AT(penColorRgb[0], 3281, 3281),
        INT_AT(penColorWidth[9], 3357, 3357),
        INT_AT(printColorRgb[0], 3361, 3361),
        DOUBLE_AT(printPointRadius[9], 3513, 3513),
        INT_AT(lineTypePattern[2], 3521, 3521),
        INT_AT(lineTypePrintPitch[9], 3645, 3645),
        INT_AT(randomLineAmplitude[11], 3653, 3653),
        INT_AT(randomLinePrintAmplitude[15], 3741, 3741),
        INT_AT(lineTypePrintPitch[15], 3745, 3745),
        INT_AT(lineTypeUnitDots[16], 3753, 3753),
        INT_AT(lineTypePrintPitch[19], 3809, 3809),
        INT_AT(pointRadiusOnScreen, 3813, 3813),
        INT_AT(isometricAngleH, 3873, 3873),
        DOUBLE_AT(lastCircleRadius, 3941, 3941),
        INT_AT(solidColor, 3953, 3953),
        INT_AT(penColorRgb[100], -1, 3957),
        INT_AT(penColorWidth[356], -1, 6009),
        TEXT_AT(colorName[0], -1, 6013),
        INT_AT(printColorRgb[100], -1, 6014),
        TEXT_AT(colorName[256], -1, 10365),
        DOUBLE_AT(printPointRadius[356], -1, 10374),
        INT_AT(lineTypePattern[30], -1, 10382),
        INT_AT(lineTypePrintPitch[62], -1, 10906),
        TEXT_AT(lineTypeName[0], -1, 10910),
        INT_AT(lineTypeSegmentCount[0], -1, 10911),
        DOUBLE_AT(lineTypeSegment[0][1], -1, 10915),
        DOUBLE_AT(lineTypeSegment[32][10], -1, 13707),
        DOUBLE_AT(textStyleWidth[1], 3957, 13715),
        INT_AT(textStyleColor[10], 4233, 13991),
        INT_AT(writeTextStyle, 4265, 14023),
        DOUBLE_AT(textArrangeCount, 4277, 14035),
        INT_AT(textOffsetEnabled, 4285, 14043),
        DOUBLE_AT(textOffsetX[0], 4289, 14047),
        DOUBLE_AT(textOffsetY[2], 4329, 14087),
    };
    for (const std::int32_t version : kVersions) {
        const std::string base = Written(JwwHeader(), version);
        for (const Anchor& anchor : anchors) {
            SCOPED_TRACE(std::string(anchor.field) + " in version " + std::to_string(version));
            JwwHeader header;
            anchor.set(header);
            // Versions 420, 600 and 700 share one set of offsets. For version 351 an offset of -1
            // leaves the expectation at the unchanged base: setting the field must not alter a
            // single byte.
            const long offset = version >= 420 ? anchor.offset420 : anchor.offset351;
            std::string expected = base;
            if (offset >= 0) expected.replace(static_cast<std::size_t>(offset), anchor.replaced, anchor.bytes);
            EXPECT_TRUE(Written(header, version) == expected);
        }
    }
}

TEST(HeaderSection, SignatureAndVersionComeFromTheirArguments) {
    JwwHeader header;
    // The header claims version 600, whose size would be 14095, yet 351 must be stored and 4337
    // bytes written. The signature does come from the header.
    header.signature = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};
    header.version = 600;
    const std::string bytes = Written(header, 351);
    EXPECT_EQ(bytes.substr(0, 8), "JwwData.");
    std::int32_t version = 0;
    std::memcpy(&version, bytes.data() + 8, 4);
    EXPECT_EQ(version, 351);
    EXPECT_EQ(bytes.size(), 4337u);
}

// Values a drawing may hold in the rows every version has, many outside their usual range.
void SetCommonRows(JwwHeader& h) {
    h.memo = JwwString::FromUtf8("図面のメモ\r\nline two");
    h.paperSize = -3;
    h.writeGroup = 3;
    h.groupState[3] = 7;
    h.groupScale[3] = -2.5;
    h.groupProtect[15] = 9;
    h.layerState[83] = 7;
    h.layerProtect[83] = -1;
    h.layerName[83] = JwwString::FromUtf8("壁");
    h.layerName[LayerIndex(15, 15)] = JwwString::FromUtf8(std::string(300, 'x'));  // 0xFF prefix
    h.groupName[3] = JwwString::FromUtf8("平面", StringForm::utf16);
    h.reservedA[13] = std::numeric_limits<std::int32_t>::min();
    h.reservedC4 = -123456;
    // Compared as numbers, -0.0 and 0.0 are equal, so it is the comparison of the rewritten bytes
    // that is sure to notice a lost sign.
    h.reservedD1 = -0.0;
    h.gridMinSpacing = std::numeric_limits<double>::denorm_min();
    h.markJumpGroup[8] = 42;
    h.penColorRgb[0] = 0x12345678;
    h.printPointRadius[9] = 1e300;
    h.randomLineAmplitude[15] = -9;
    h.isometricAngleV = 1.0 / 3.0;
    h.textStyleColor[10] = 400;
    h.textOffsetY[2] = -7.25;
}

// Values in the rows of the extended colour and line type tables.
void SetExtendedRows(JwwHeader& h) {
    h.penColorRgb[356] = -1;
    h.colorName[256] = JwwString::FromUtf8("朱色", StringForm::utf16);
    h.printColorWidth[100] = 0;
    h.lineTypePattern[62] = 0x7FFFFFFF;
    h.lineTypeName[32] = JwwString::FromUtf8("my line");
    // The record has room for ten segments, yet the count says 11. It must come back as a plain
    // number and not steer how many segments are read.
    h.lineTypeSegmentCount[32] = 11;
    h.lineTypeSegment[32][10] = -0.5;
}

TEST(HeaderSection, EveryVersionReadsBackWhatWasWritten) {
    for (const std::int32_t version : kVersions) {
        SCOPED_TRACE(version);
        JwwHeader written = DefaultHeader();
        SetCommonRows(written);
        SetExtendedRows(written);
        const std::string bytes = Written(written, version);

        // Before 420 the extended rows are not in the file and keep what the header held.
        JwwHeader expected = DefaultHeader();
        SetCommonRows(expected);
        if (version >= 420) SetExtendedRows(expected);
        expected.version = version;

        JwwHeader back = DefaultHeader();
        const ReadBack read = ReadWholeHeader(bytes, back);
        EXPECT_EQ(read.failedAt, std::nullopt);
        EXPECT_EQ(read.position, bytes.size());
        EXPECT_TRUE(back == expected);
        EXPECT_TRUE(Written(back, version) == bytes);
    }
}

TEST(HeaderSection, CorpusHeadersAreWrittenBackByteForByte) {
    const std::filesystem::path corpus = KESTRIN_CORPUS_DIR;
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "the drawing corpus is missing";
    std::map<std::string, testing::CorpusEntry> manifest;
    // Both sides use the normalised path as key, since the manifest and the directory walk may
    // spell the same path differently.
    for (auto& entry : testing::LoadCorpus()) manifest[entry.path.lexically_normal().string()] = entry;

    int files = 0, listed = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!item.is_regular_file() || item.path().extension() != ".jww") continue;
        SCOPED_TRACE(item.path().string());
        ++files;
        const std::string bytes = testing::ReadFileBytes(item.path());
        JwwHeader header = DefaultHeader();
        const ReadBack read = ReadWholeHeader(bytes, header);
        ASSERT_EQ(read.failedAt, std::nullopt);
        EXPECT_EQ(std::string_view(header.signature.data(), 8), "JwwData.");
        EXPECT_TRUE(Written(header, header.version) == bytes.substr(0, read.position));

        // Fields in their right places hold what a drawing can hold.
        EXPECT_GE(header.writeGroup, 0);
        EXPECT_LE(header.writeGroup, 15);
        for (int i = 0; i < kLayerCount; ++i) {
            EXPECT_GE(header.layerState[i], 0);
            EXPECT_LE(header.layerState[i], 3);
            EXPECT_GE(header.layerProtect[i], 0);
            EXPECT_LE(header.layerProtect[i], 2);
        }
        for (int g = 0; g < kGroupCount; ++g) EXPECT_GT(header.groupScale[g], 0.0);
        // With write group 3 and its write layer 5 this is index 83, the layer that then has to be
        // in state 3.
        const int writeLayer = LayerIndex(header.writeGroup, header.groupWriteLayer[header.writeGroup]);
        EXPECT_EQ(header.layerState[writeLayer], 3);
        if (header.version >= 420) {
            // Jw_cad saves its own colour and line type names, whatever form the strings take.
            EXPECT_EQ(header.colorName[1].utf8(), "black");
            EXPECT_EQ(header.lineTypeName[2].utf8(), "dashed");
        }

        const auto known = manifest.find(item.path().lexically_normal().string());
        if (known == manifest.end()) continue;
        ++listed;
        EXPECT_EQ(header.version, known->second.version);
        const StringForm form = known->second.strings == "utf16" ? StringForm::utf16 : StringForm::cp932;
        EXPECT_EQ(header.memo.form(), form);
        for (const JwwString& name : header.layerName) EXPECT_EQ(name.form(), form);
        for (const JwwString& name : header.colorName) EXPECT_EQ(name.form(), form);
    }
    // Without these two counts the test would pass on an empty folder, or skip the manifest checks
    // unnoticed when no path matches.
    EXPECT_GT(files, 0);
    EXPECT_EQ(listed, static_cast<int>(manifest.size()));
}

// A header cut short: a memo, a name before and the name of layer 5 of group 3.
std::string SampleHeaderBytes() {
    JwwHeader header = DefaultHeader();
    header.memo = JwwString::FromUtf8("memo");
    header.layerName[LayerIndex(3, 4)] = JwwString::FromUtf8("L34");
    header.layerName[83] = JwwString::FromUtf8("Layer83");
    return Written(header, 600);
}

TEST(HeaderSection, TruncatedHeaderReportsWhereTheCutFieldBegins) {
    const std::string bytes = SampleHeaderBytes();
    // The search includes the length byte 7, so name83 is where the string begins in the file, not
    // its first letter.
    const std::size_t name83 = bytes.find("\x07Layer83");
    ASSERT_NE(name83, std::string::npos);
    // After the memo "memo" every offset lies 4 bytes further than with an empty memo.
    const std::size_t state83 = 525 + 4;
    struct Cut {
        std::size_t length;
        std::size_t failsAt;
    };
    // A failure is reported at the start of the field that does not fit, not at the cut. The memo
    // ends at 8 + 4 + 1 + 4 = 17. Cutting before or just behind the length byte of the name gives
    // the same offset, because a string begins at its length byte.
    const Cut cuts[] = {
        {17, 17},                       // right after the memo
        {state83 + 1, state83},         // inside layerState[83]
        {name83 + 1, name83},           // inside the payload of a layer name
        {name83, name83},               // before its length byte
        {bytes.size() - 1, bytes.size() - 8},  // inside the last offset
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.length);
        JwwHeader header = DefaultHeader();
        // These marks differ from both the defaults and the sample, so a field left alone can be
        // told from one overwritten.
        header.layerState[83] = 99;
        header.layerName[83] = JwwString::FromUtf8("before");
        const ReadBack read = ReadWholeHeader(std::string_view(bytes).substr(0, cut.length), header);
        EXPECT_EQ(read.failedAt, cut.failsAt);
        // What lies before the cut has been read; what lies after keeps its old value.
        EXPECT_EQ(header.memo.utf8(), "memo");
        EXPECT_EQ(header.layerState[83], cut.failsAt > state83 ? 2 : 99);
        EXPECT_EQ(header.layerName[83].utf8(), cut.failsAt > name83 ? "Layer83" : "before");
        // This name stands directly before name 83 in the file, so it is complete even when the
        // failure lies at name83; hence >= here and > above.
        EXPECT_EQ(header.layerName[LayerIndex(3, 4)].utf8(), cut.failsAt >= name83 ? "L34" : "");
    }
}

TEST(HeaderSection, EveryCutOfAHeaderFailsInsideIt) {
    const std::string bytes = SampleHeaderBytes();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        JwwHeader header = DefaultHeader();
        const ReadBack read = ReadWholeHeader(std::string_view(bytes).substr(0, length), header);
        ASSERT_TRUE(read.failedAt) << "cut at " << length;
        ASSERT_LE(*read.failedAt, length) << "cut at " << length;
        // Up to 17 bytes the cut may fall in the signature, version or memo, which take 8, 4 and 5
        // bytes.
        if (length > 17) {
            // The field that failed begins after the memo and no later than the cut.
            ASSERT_GT(*read.failedAt, 12u) << "cut at " << length;
        }
    }
}

}  // namespace
}  // namespace kestrin::jww

// The object records on disk, the object list framing, block definitions and their numbers.
#include <bit>

#include <gtest/gtest.h>

#include "jww/archive_primitives.h"
#include "jww/jww_file.h"
#include "jww/object_section.h"
#include "jww/record_io.h"
#include "model/store_operations.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

// Takes ints, not chars, so that braced values such as 0xFF compile without a narrowing error
// where char is signed; the cast keeps the low eight bits.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Low byte first: 0x8001 comes out as 01 80. The expected counts, class tags, schema numbers and
// name lengths below are built from it.
std::string Le16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }

// Sets only the layer and startX, so two lines made here differ in nothing but x, and a swapped
// order shows in the bytes.
CDataSen Line(double x) {
    CDataSen s;
    s.common.layer = 1;
    s.startX = x;
    return s;
}

// A record's fields as the writer writes them, without class tag.
template <class Record>
std::string Fields(const Record& record, std::int32_t version = 600, const BlockIndex& blockIndex = {}) {
    // The writer appends to the string it is given. With the default empty block index no block
    // number has an entry, so a test that cares about the number of an insert or a definition must
    // pass its own index.
    std::string out;
    ByteWriter writer(out);
    WriteRecord(writer, record, version, blockIndex);
    return out;
}

std::string LineBody(const CDataSen& line) { return Fields(line); }

// Reads a record from `bytes`, which it must take whole.
template <class Record>
Record ReadExactly(std::string_view bytes, std::int32_t version = 600) {
    // Both checks are needed: ok() catches a reader that wants more bytes than the record has,
    // remaining() one that stops early. They are EXPECTs because an ASSERT cannot be used in a
    // function that returns a value.
    ByteReader reader(bytes);
    Record read{};
    ReadRecord(reader, read, version);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.remaining(), 0u);
    return read;
}

// The tag for a class met for the first time: FF FF, the drawing version, the length of the class
// name (8) and the name without a terminator. Later objects of the class carry a two-byte
// reference instead.
std::string SenHeader(int version) { return Bytes({0xFF, 0xFF}) + Le16(version) + Le16(8) + "CDataSen"; }

TEST(ObjectRecords, SizesFollowTheVariantFields) {
    struct Case {
        const char* what;
        std::string fields;
        std::size_t bytes;
    };
    CDataTen markedPoint;
    markedPoint.common.penStyle = kPointWithExtras;
    CDataTen nearlyMarked;
    // The neighbour of 100 shows that the extra fields depend on that exact pen style and not on a
    // threshold. They add 20 bytes: a four-byte code and two doubles, angle and scale.
    nearlyMarked.common.penStyle = 101;
    CDataSolid solid;
    solid.rgbColor = 0x123456;  // not written: the colour number is not 10
    CDataSolid ownColor;
    ownColor.common.penColor = kSolidOwnColor;
    CDataSunpou dimension;
    // Marks one of the four points nested in the dimension, to show that a nested point follows
    // its own pen style: its part takes 55 bytes where the others take 35.
    dimension.point2.common.penStyle = kPointWithExtras;
    // In file order: common fields, line, text, a two-byte number, two more lines, then four
    // points, 403 bytes in all. Version 351 stops after the text, at 147.
    const std::size_t dimension420 = 15 + 47 + 85 + 2 + 47 + 47 + 35 + 55 + 35 + 35;
    // An empty string still takes one byte for its length, which is the final 1 in the
    // definition's 15 + 12 + 1; the 12 are its three four-byte numbers. A definition's members are
    // not part of its record.
    const std::vector<Case> cases = {
        {"line", Fields(CDataSen{}), 47},
        {"arc", Fields(CDataEnko{}), 75},
        {"point", Fields(CDataTen{}), 35},
        {"point with pen style 101", Fields(nearlyMarked), 35},
        {"point with pen style 100", Fields(markedPoint), 55},
        {"text with empty strings", Fields(CDataMoji{}), 85},
        {"solid", Fields(solid), 79},
        {"solid with its own colour", Fields(ownColor), 83},
        {"block insert", Fields(CDataBlock{}), 59},
        {"block definition without name", Fields(CDataList{}), 15 + 12 + 1},
        {"dimension in 351", Fields(dimension, 351), 15 + 47 + 85},
        {"dimension in 420", Fields(dimension, 420), dimension420},
        {"dimension in 600", Fields(dimension, 600), dimension420},
        {"dimension in 700", Fields(dimension, 700), dimension420},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fields.size(), c.bytes) << c.what;
}

// The layout written out by hand, field by field in its width, against what the walk writes.
TEST(ObjectRecords, FieldsLieInFileOrderInTheirWidths) {
    auto le = [](std::uint64_t value, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return s;
    };
    // A double is stored as its 64-bit pattern, low byte first, so the comparison is exact and
    // involves no rounding.
    auto f64 = [&](double v) { return le(std::bit_cast<std::uint64_t>(v), 8); };
    CDataTen point;
    // The values differ from field to field, and the wider ones from byte to byte, so swapped
    // fields, a wrong width or a reversed byte order would change the result. The widths are 4, 1
    // and five times 2, 15 bytes together.
    point.common = EntityCommon{0x01020304, kPointWithExtras, 0x0506, 0x0708, 0x0009, 0x000A, 0x0B0C};
    point.x = 1.5;
    point.y = -2.5;
    point.temporary = 1;
    point.code = 7;
    point.angle = 0.25;
    point.scale = 4;
    const std::string common = le(0x01020304, 4) + le(100, 1) + le(0x0506, 2) + le(0x0708, 2) + le(9, 2) +
                               le(10, 2) + le(0x0B0C, 2);
    EXPECT_EQ(Fields(point), common + f64(1.5) + f64(-2.5) + le(1, 4) + le(7, 4) + f64(0.25) + f64(4));

    // A block number is written as the 0-based position of the definition that carries it.
    CDataBlock insert;
    insert.common = point.common;
    insert.refX = 3;
    insert.scaleY = 2;
    insert.rotation = 0.5;
    insert.number = 40;
    BlockIndex blockIndex;
    // Entries in the index count from 1, so number 40 with entry 3 goes to disk as 2.
    blockIndex.set(40, 3);
    EXPECT_EQ(Fields(insert, 600, blockIndex),
              common + f64(3) + f64(0) + f64(0) + f64(2) + f64(0.5) + le(2, 4));
    // The translation to a position happens only on the way out; the record in memory keeps its
    // number.
    EXPECT_EQ(insert.number, 40);
}

// Every record written with values in all its fields reads back equal, from exactly its bytes.
TEST(ObjectRecords, ReadBackEqualFromExactlyTheirBytes) {
    // This pen style and colour switch on the optional fields of the point and the solid, so those
    // take part in the round trip too.
    EntityCommon common{12, kPointWithExtras, kSolidOwnColor, 3, 4, 5, 6};
    CDataSen line{common, 1, 2, 3, 4};
    CDataEnko arc{common, 1, 2, 3, 4, 5, 6, 7, 1};
    CDataTen point{common, 1, 2, 0, 9, 0.5, 2};
    CDataMoji text{common, 1, 2, 3, 4, 5, 6, 7, 8, 9, JwwString::FromUtf8("ＭＳ ゴシック"), JwwString::FromUtf8("壁")};
    CDataSolid solid{common, 1, 2, 3, 4, 5, 6, 7, 8, 0x00FF8040};
    CDataSunpou dimension{common, line, text, 2, line, line, point, point, point, point};
    CDataBlock insert{common, 1, 2, 3, 4, 5, 0};
    CDataList definition{common, 0, 1, 2, JwwString::FromUtf8("窓"), {}};
    BlockIndex blockIndex;
    // Without this entry the insert and the definition would be written with -1 and would not read
    // back equal.
    blockIndex.set(0, 1);  // number 0 is the first definition, and is written as 0
    // Deduces the record type from its argument, so one lambda serves all the types. The same
    // version must go to writing and reading, since it decides which fields are there.
    auto roundTrip = [&]<class Record>(const Record& record, std::int32_t version) {
        return ReadExactly<Record>(Fields(record, version, blockIndex), version) == record;
    };
    for (std::int32_t version : {351, 420, 600, 700}) {
        SCOPED_TRACE(version);
        EXPECT_TRUE(roundTrip(line, version));
        EXPECT_TRUE(roundTrip(arc, version));
        EXPECT_TRUE(roundTrip(point, version));
        EXPECT_TRUE(roundTrip(text, version));
        EXPECT_TRUE(roundTrip(solid, version));
        EXPECT_TRUE(roundTrip(insert, version));
        EXPECT_TRUE(roundTrip(definition, version));
        // Version 351 has no place for a dimension's later parts.
        EXPECT_EQ(roundTrip(dimension, version), version >= 420);
    }
}

TEST(ObjectRecords, ShortPointAndSolidReadWithZeroedExtras) {
    CDataTen point;
    point.common.penStyle = 99;
    point.code = 7;  // held in memory, not written
    CDataSolid solid;
    solid.common.penColor = 9;
    solid.rgbColor = 0x123456;
    // Reading starts from a fresh record, so a 7 here could only have come from the bytes.
    EXPECT_EQ(ReadExactly<CDataTen>(Fields(point)).code, 0);
    EXPECT_EQ(ReadExactly<CDataSolid>(Fields(solid)).rgbColor, 0);
}

// A record cut short fails the reader at the first field that does not fit.
TEST(ObjectRecords, CutShortFailsTheReader) {
    CDataMoji text;
    text.text = JwwString::FromUtf8("文字列");
    const std::string bytes = Fields(text);
    // The cuts leave nothing at all, one byte less than the common fields, one byte less than a
    // text with empty strings, and one byte less than the whole record.
    for (std::size_t cut : {std::size_t{0}, std::size_t{14}, std::size_t{84}, bytes.size() - 1}) {
        ByteReader reader(std::string_view(bytes).substr(0, cut));
        CDataMoji read;
        ReadRecord(reader, read, 600);
        EXPECT_FALSE(reader.ok()) << cut;
    }
}

// A cut inside a run of numbers fails where the field it cuts begins; the fields before it are
// read, the ones from it on are zeros.
TEST(ObjectRecords, CutInsideARunOfNumbersFailsAtTheFieldItCuts) {
    CDataSen line = Line(1.5);
    line.common.flags = 7;
    line.startY = 2.5;
    line.endX = 3.5;
    const std::string bytes = Fields(line);
    struct Cut {
        std::size_t length;
        std::size_t failsAt;
        double startY;  // as read
    };
    // The common fields take 15 bytes (flags at 13), then startX, startY, endX, endY.
    for (const Cut cut : {Cut{14, 13, 0}, Cut{15, 15, 0}, Cut{30, 23, 0}, Cut{38, 31, 2.5}, Cut{46, 39, 2.5}}) {
        SCOPED_TRACE(cut.length);
        ByteReader reader(std::string_view(bytes).substr(0, cut.length));
        CDataSen read{};
        ReadRecord(reader, read, 600);
        ASSERT_FALSE(reader.ok());
        EXPECT_EQ(reader.failPosition(), cut.failsAt);
        // The thresholds are the ends of the fields: flags ends at 15, startX at 23, endX at 39.
        EXPECT_EQ(read.common.flags, cut.length >= 15 ? 7 : 0);
        EXPECT_EQ(read.startX, cut.length >= 23 ? 1.5 : 0);
        EXPECT_EQ(read.startY, cut.startY);
        EXPECT_EQ(read.endX, cut.length >= 39 ? 3.5 : 0);
        EXPECT_EQ(read.endY, 0);
    }
}

TEST(ObjectList, TwoLinesInAFreshSection) {
    EntityList list;
    AddObject(list, Line(1));
    AddObject(list, Line(2));
    JwwEntityStore store;
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectList(writer, list, store, 600, tags);
    EXPECT_EQ(out, Le16(2) + SenHeader(600) + LineBody(Line(1)) + Le16(0x8001) + LineBody(Line(2)));

    ByteReader reader(out);
    // Reading needs a fresh tag state of its own: it rebuilds the numbering from the tags it
    // meets, as the writer did from an empty state.
    ArchiveTagState readTags;
    EntityList read;
    EXPECT_TRUE(ReadObjectList(reader, 600, read, readTags));
    EXPECT_EQ(read, list);
}

TEST(ObjectSection, LineAndOneBlockDefinitionLayout) {
    JwwEntityStore store;
    AddObject(store.entities, Line(1));
    CDataList definition;
    definition.number = 0;
    AddObject(definition.members, Line(2));
    store.blockDefinitions.append(definition);
    store.blockDefinitions.append(definition);
    store.blockIndexByNumber.set(0, 2);  // as reading leaves it: the later definition of a number wins
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectSection(writer, store, 600, tags);

    // The record is assembled by hand here, starting with its 15 common bytes; the writer below
    // appends the rest to the same string.
    std::string definitionFields = Fields(definition.common);
    ByteWriter fields(definitionFields);
    fields.i32(1);  // both definitions carry number 0, whose entry is the second definition
    fields.i32(0);
    fields.i32(0);
    WriteString(fields, definition.name);
    const std::string expected = Le16(1) + SenHeader(600) + LineBody(Line(1)) + Le16(2) +
                                 Bytes({0xFF, 0xFF}) + Le16(600) + Le16(9) + "CDataList" + definitionFields +
                                 Le16(1) + Le16(0x8001) + LineBody(Line(2)) + Le16(0x8003) + definitionFields +
                                 Le16(1) + Le16(0x8001) + LineBody(Line(2));
    EXPECT_EQ(out, expected);
}

TEST(ObjectSection, BlockNumbersBecomePositionsAndUnknownNumbersMinusOne) {
    JwwData drawing;
    ResetDrawing(drawing);
    drawing.header.version = 600;
    for (std::int32_t number : {10, 20, 2000000000, -4}) {
        CDataList definition;
        definition.number = number;
        drawing.store.blockDefinitions.append(definition);
        // Right after the append, upperBound() is the 1-based index of the new definition, so this
        // must come second. The numbers 10, 20 and 2000000000 get the entries 1, 2 and 3.
        drawing.store.blockIndexByNumber.set(number, drawing.store.blockDefinitions.upperBound());
    }
    for (std::int32_t number : {20, 10, 99, -4, 2000000000}) {
        CDataBlock insert;
        insert.number = number;
        AddObject(drawing.store.entities, insert);
    }
    ArchiveTagState tags;
    const std::string bytes = EncodeJwwDrawing(drawing, 600, tags);
    JwwData read;
    ResetDrawing(read);
    ArchiveTagState readTags;
    ASSERT_TRUE(ReadJwwBytes(bytes, read, readTags));
    std::vector<std::int32_t> inserts, definitions;
    for (const CDataBlock& b : read.store.entities.block) inserts.push_back(b.number);
    for (const CDataList& d : read.store.blockDefinitions) definitions.push_back(d.number);
    // Insert 20 names the second definition and becomes 1, 10 becomes 0 and 2000000000 becomes 2.
    // Number 99 has no definition, and a negative number finds no entry even though a definition
    // carries -4, so both become -1.
    EXPECT_EQ(inserts, (std::vector<std::int32_t>{1, 0, -1, -1, 2}));
    EXPECT_EQ(definitions, (std::vector<std::int32_t>{0, 1, 2, -1}));
    // After reading, the table maps each number that was read to its definition.
    EXPECT_EQ(read.store.blockIndexByNumber.at(0), 1);
    EXPECT_EQ(read.store.blockIndexByNumber.at(2), 3);
    // The definition read back as -1 adds no entry, so the highest number in the table is 2.
    EXPECT_EQ(read.store.blockIndexByNumber.upperBound(), 2);

    // Read before writing, definitions 10 and 20 fill the table sparsely.
    EXPECT_EQ(drawing.store.blockIndexByNumber.upperBound(), 2000000000);
    EXPECT_EQ(drawing.store.blockIndexByNumber.at(10), 1);
    // An unset number inside the range gives 0, which cannot be confused with a definition because
    // entries start at 1.
    EXPECT_EQ(drawing.store.blockIndexByNumber.at(15), 0);
}

TEST(ObjectSection, EmptySectionIsTwoZeroCounts) {
    JwwEntityStore store;
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectSection(writer, store, 600, tags);
    EXPECT_EQ(out, Bytes({0, 0, 0, 0}));
    // The writer keeps appending to the same string, so clearing it is enough to start over. The
    // tag state can be reused because empty lists register no class or object.
    out.clear();
    WriteObjectSection(writer, store, 700, tags);
    EXPECT_EQ(out, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));  // and the image count
}

// Has no members of its own; it only carries the version to the test as its parameter.
class VersionRoundTrip : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(VersionRoundTrip, SampleDrawingReadsBackEqual) {
    const std::int32_t version = GetParam();
    JwwData drawing = tools::MakeSampleDrawing(version, true);
    JwwData original = drawing;
    ArchiveTagState tags;
    const std::string bytes = EncodeJwwDrawing(drawing, version, tags);
    JwwData read;
    ResetDrawing(read);
    ArchiveTagState readTags;
    const ReadResult result = ReadJwwBytes(bytes, read, readTags);
    ASSERT_TRUE(result);
    // A successful read returns how far it got, so this shows that no bytes are left over after
    // the last section.
    EXPECT_EQ(result.value(), bytes.size());
    EXPECT_EQ(read.header, drawing.header);
    EXPECT_EQ(read.store.entities.drawOrder, original.store.entities.drawOrder);
    EXPECT_EQ(read.store.blockDefinitions, drawing.store.blockDefinitions);

    if (version == 351) {
        // Dimension parts of later versions are not stored; colours were reduced before writing.
        EXPECT_EQ(read.store.entities.sunpou[1].sxfMode, 0);
        EXPECT_EQ(read.store.entities.sunpou[1].point3, CDataTen{});
        EXPECT_EQ(read.store.entities.sen, drawing.store.entities.sen);
    } else {
        EXPECT_EQ(read.store.entities, original.store.entities);
    }
    if (version >= 700) {
        ASSERT_EQ(read.store.images.upperBound(), 2);
        EXPECT_EQ(read.store.images[1].name.utf8(), "a.bmp");  // written uncompressed, without ".gz"
        EXPECT_EQ(read.store.images[1].data, original.store.images[1].data);
    } else {
        // The sample is made with images in all four versions, but below 700 there is no image
        // section, so none come back.
        EXPECT_EQ(read.store.images.upperBound(), 0);
    }
}

// The versions cover the differences in layout: 351 without the later dimension parts, 420 and 600
// with them but without images, 700 with both.
INSTANTIATE_TEST_SUITE_P(Versions, VersionRoundTrip, ::testing::Values(351, 420, 600, 700));

}  // namespace
}  // namespace kestrin::jww

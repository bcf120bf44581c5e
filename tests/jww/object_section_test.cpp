// The object records on disk, the object list framing, block definitions and their numbers.
#include <gtest/gtest.h>

#include "jww/archive_primitives.h"
#include "jww/jww_file.h"
#include "jww/object_section.h"
#include "jww/record_io.h"
#include "model/store_operations.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

std::string Le16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }

CDataSen Line(double x) {
    CDataSen s;
    s.common.layer = 1;
    s.startX = x;
    return s;
}

std::string LineBody(const CDataSen& line) {
    std::string out;
    ByteWriter writer(out);
    WriteSenBody(writer, line);
    return out;
}

std::string SenHeader(int version) { return Bytes({0xFF, 0xFF}) + Le16(version) + Le16(8) + "CDataSen"; }

TEST(ObjectRecords, SizesFollowTheVariantFields) {
    struct Case {
        const char* what;
        std::function<void(ByteWriter&)> write;
        std::size_t bytes;
    };
    CDataTen point;
    CDataTen markedPoint;
    markedPoint.common.penStyle = kPointWithExtras;
    CDataTen nearlyMarked;
    nearlyMarked.common.penStyle = 101;
    CDataSolid solid;
    solid.rgbColor = 0x123456;  // not written: the colour number is not 10
    CDataSolid ownColor;
    ownColor.common.penColor = kSolidOwnColor;
    CDataSunpou dimension;
    dimension.point2.common.penStyle = kPointWithExtras;
    const std::vector<Case> cases = {
        {"line", [](ByteWriter& w) { WriteSenBody(w, CDataSen{}); }, 47},
        {"arc", [](ByteWriter& w) { WriteEnkoBody(w, CDataEnko{}); }, 75},
        {"point", [&](ByteWriter& w) { WriteTenBody(w, point); }, 35},
        {"point with pen style 101", [&](ByteWriter& w) { WriteTenBody(w, nearlyMarked); }, 35},
        {"point with pen style 100", [&](ByteWriter& w) { WriteTenBody(w, markedPoint); }, 55},
        {"text with empty strings", [](ByteWriter& w) { WriteMojiBody(w, CDataMoji{}); }, 85},
        {"solid", [&](ByteWriter& w) { WriteSolidBody(w, solid); }, 79},
        {"solid with its own colour", [&](ByteWriter& w) { WriteSolidBody(w, ownColor); }, 83},
        {"block insert", [](ByteWriter& w) { WriteBlockBody(w, CDataBlock{}, BlockIndex{}); }, 59},
        {"dimension in 351", [&](ByteWriter& w) { WriteSunpouBody(w, dimension, 351); }, 15 + 47 + 85},
        {"dimension in 420", [&](ByteWriter& w) { WriteSunpouBody(w, dimension, 420); },
         15 + 47 + 85 + 2 + 47 + 47 + 35 + 55 + 35 + 35},
    };
    for (const Case& c : cases) {
        std::string out;
        ByteWriter writer(out);
        c.write(writer);
        EXPECT_EQ(out.size(), c.bytes) << c.what;
    }
}

TEST(ObjectRecords, ShortPointAndSolidReadWithZeroedExtras) {
    CDataTen point;
    point.common.penStyle = 99;
    point.code = 7;  // held in memory, not written
    std::string out;
    ByteWriter writer(out);
    WriteTenBody(writer, point);
    ByteReader reader(out);
    CDataTen read;
    ReadTen(reader, read);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(read.code, 0);
}

TEST(ObjectList, TwoLinesInAFreshSection) {
    EntityList list;
    AddSen(list, Line(1));
    AddSen(list, Line(2));
    JwwEntityStore store;
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectList(writer, list, store, 600, tags);
    EXPECT_EQ(out, Le16(2) + SenHeader(600) + LineBody(Line(1)) + Le16(0x8001) + LineBody(Line(2)));

    ByteReader reader(out);
    ArchiveTagState readTags;
    EntityList read;
    EXPECT_TRUE(ReadObjectList(reader, 600, read, readTags));
    EXPECT_EQ(read, list);
}

TEST(ObjectSection, LineAndOneBlockDefinitionLayout) {
    JwwEntityStore store;
    AddSen(store.entities, Line(1));
    CDataList definition;
    definition.number = 0;
    AddSen(definition.members, Line(2));
    store.blockDefinitions.append(definition);
    store.blockDefinitions.append(definition);
    store.blockIndexByNumber.set(0, 2);  // as reading leaves it: the later definition of a number wins
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectSection(writer, store, 600, tags);

    std::string definitionFields;
    ByteWriter fields(definitionFields);
    WriteEntityCommon(fields, definition.common);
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
        drawing.store.blockIndexByNumber.set(number, drawing.store.blockDefinitions.upperBound());
    }
    for (std::int32_t number : {20, 10, 99, -4, 2000000000}) {
        CDataBlock insert;
        insert.number = number;
        AddBlock(drawing.store.entities, insert);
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
    EXPECT_EQ(inserts, (std::vector<std::int32_t>{1, 0, -1, -1, 2}));
    EXPECT_EQ(definitions, (std::vector<std::int32_t>{0, 1, 2, -1}));
    // After reading, the table maps each number that was read to its definition.
    EXPECT_EQ(read.store.blockIndexByNumber.at(0), 1);
    EXPECT_EQ(read.store.blockIndexByNumber.at(2), 3);
    EXPECT_EQ(read.store.blockIndexByNumber.upperBound(), 2);

    // Read before writing, definitions 10 and 20 fill the table sparsely.
    EXPECT_EQ(drawing.store.blockIndexByNumber.upperBound(), 2000000000);
    EXPECT_EQ(drawing.store.blockIndexByNumber.at(10), 1);
    EXPECT_EQ(drawing.store.blockIndexByNumber.at(15), 0);
}

TEST(ObjectSection, EmptySectionIsTwoZeroCounts) {
    JwwEntityStore store;
    std::string out;
    ByteWriter writer(out);
    ArchiveTagState tags;
    WriteObjectSection(writer, store, 600, tags);
    EXPECT_EQ(out, Bytes({0, 0, 0, 0}));
    out.clear();
    WriteObjectSection(writer, store, 700, tags);
    EXPECT_EQ(out, Bytes({0, 0, 0, 0, 0, 0, 0, 0}));  // and the image count
}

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
        EXPECT_EQ(read.store.images.upperBound(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionRoundTrip, ::testing::Values(351, 420, 600, 700));

}  // namespace
}  // namespace kestrin::jww

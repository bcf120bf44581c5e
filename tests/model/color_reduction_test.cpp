/*
 * Checks how colour numbers beyond the basic ones are replaced by the nearest of pens 1 to 8,
 * first for single numbers, then for an object list, then for a whole drawing. The single-number
 * tests set up a header's colour table and ask NearestPenColor directly. The list and drawing
 * tests share ColouredList, ReductionHeader and ExpectReduced, so objects inside a block
 * definition are held to the same results as top-level ones. Both also compare the source
 * afterwards, since reduction must return a copy and leave its input as it was.
 */
#include "model/color_reduction.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "model/store_operations.h"

namespace kestrin {
namespace {

// A white background and eight candidates far apart; entry 2 is black and entry 1 is not.
JwwHeader ColourHeader() {
    JwwHeader header;
    header.penColorRgb[0] = 0xFFFFFF;
    header.penColorRgb[1] = 0x808080;
    header.penColorRgb[2] = 0x000000;
    header.penColorRgb[3] = 0x0000FF;
    header.penColorRgb[4] = 0x00FF00;
    header.penColorRgb[5] = 0xFF0000;
    header.penColorRgb[6] = 0x00FFFF;
    header.penColorRgb[7] = 0xFF00FF;
    header.penColorRgb[8] = 0xFFFF00;
    // Same colour as entry 1, so a search that wrongly took in number 9 would change it to 1.
    header.penColorRgb[9] = 0x808080;
    return header;
}

// The name becomes the test's suffix, so it has to be unique and made of characters valid in an
// identifier.
struct NearestCase {
    const char* name;
    std::int16_t colorNumber;
    std::optional<std::int32_t> tableColor;  // written at the colour number's entry when in range
    std::int16_t expected;
};

class NearestPenColorTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPenColorTest, ChoosesAmongOneToEight) {
    const NearestCase& c = GetParam();
    JwwHeader header = ColourHeader();
    // The number is used as an index here, so cases that are negative or past the table must leave
    // tableColor empty.
    if (c.tableColor) header.penColorRgb[c.colorNumber] = *c.tableColor;
    EXPECT_EQ(NearestPenColor(header, c.colorNumber), c.expected);
}

// Numbers 0 to 9, negative ones and those from 357 up come back unchanged. 0x1010E0 differs from
// entry 3 by 16, 16 and 31 per channel, less than from any other candidate. A colour equal to the
// background, 0xFFFFFF, would be invisible on it, so it is inverted to 0x000000 and finds entry 2.
// The high byte is dropped before both comparisons: 0x7FFFFFFF counts as background and 0x7F0000FF
// matches entry 3 exactly.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NearestPenColorTest,
    ::testing::Values(NearestCase{"Background", 0, std::nullopt, 0},
                      NearestCase{"NineKeptThoughNearestIsOne", 9, std::nullopt, 9},
                      NearestCase{"FiveKeptThoughItsColourChanged", 5, 0x0000FF, 5},
                      NearestCase{"Negative", -4, std::nullopt, -4},
                      NearestCase{"MostNegative", -32768, std::nullopt, -32768},
                      NearestCase{"BeyondTheTable", 357, std::nullopt, 357},
                      NearestCase{"FarBeyondTheTable", 32767, std::nullopt, 32767},
                      NearestCase{"ExactMatch", 150, 0x808080, 1},
                      NearestCase{"Nearest", 10, 0x1010E0, 3},
                      NearestCase{"LastCandidate", 356, 0xF0F010, 8},
                      NearestCase{"BackgroundMatchedInverted", 120, 0xFFFFFF, 2},
                      NearestCase{"BackgroundComparedWithoutHighByte", 121, 0x7FFFFFFF, 2},
                      NearestCase{"HighByteIgnoredInDistance", 122, 0x7F0000FF, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NearestPenColorTest, TieGoesToTheLowestNumber) {
    JwwHeader header = ColourHeader();
    header.penColorRgb[2] = 0x000010;
    header.penColorRgb[5] = 0x000030;
    header.penColorRgb[200] = 0x000020;
    // 0x20 lies 16 from both 0x10 and 0x30, so entries 2 and 5 tie.
    EXPECT_EQ(NearestPenColor(header, 200), 2);
    header.penColorRgb[2] = 0x000030;
    header.penColorRgb[5] = 0x000010;
    // With the two colours swapped the answer stays 2, which shows that the number decides and not
    // the darker or lighter side.
    EXPECT_EQ(NearestPenColor(header, 200), 2);
    header.penColorRgb[5] = 0x000021;
    // At 0x21 entry 5 is 1 away and entry 2 is 15, so a strictly nearer colour beats a lower
    // number.
    EXPECT_EQ(NearestPenColor(header, 200), 5);
}

EntityCommon Coloured(std::int16_t penColor) {
    EntityCommon common;
    common.penColor = penColor;
    return common;
}

// Works for the record types that keep their shared attributes in a member called common. The rest
// of the record stays at its defaults.
template <class Record>
Record Object(EntityCommon common) {
    Record record;
    record.common = common;
    return record;
}

// One object of every kind with colour 150 (table colour 0x808080, nearest 1) and a dimension
// whose nine colour numbers are 120 (the background colour, nearest 2 inverted).
EntityList ColouredList() {
    EntityList list;
    AddObject(list, Object<CDataSen>(Coloured(150)));
    AddObject(list, Object<CDataEnko>(Coloured(150)));
    AddObject(list, Object<CDataTen>(Coloured(150)));
    AddObject(list, Object<CDataMoji>(Coloured(150)));
    AddObject(list, Object<CDataSolid>(Coloured(150)));
    AddObject(list, Object<CDataBlock>(Coloured(150)));
    CDataSunpou dimension;
    // The dimension's own attributes and those of its eight parts are separate, so a reduction
    // that changed only the outer one would leave parts behind.
    for (EntityCommon* common :
         {&dimension.common, &dimension.line.common, &dimension.label.common, &dimension.auxLine1.common,
          &dimension.auxLine2.common, &dimension.point1.common, &dimension.point2.common, &dimension.point3.common,
          &dimension.point4.common}) {
        *common = Coloured(120);
    }
    AddObject(list, dimension);
    // A second line whose number is already basic. It must keep its 7 and its place after the
    // first line.
    AddObject(list, Object<CDataSen>(Coloured(7)));
    return list;
}

JwwHeader ReductionHeader() {
    // Starts from the candidate colours and adds the two table entries that the colours in
    // ColouredList refer to.
    JwwHeader header = ColourHeader();
    header.penColorRgb[150] = 0x808080;
    header.penColorRgb[120] = 0xFFFFFF;
    return header;
}

void ExpectReduced(const EntityList& reduced) {
    // The lists are indexed from 1, in the order objects of one kind were added.
    EXPECT_EQ(reduced.sen[1].common.penColor, 1);
    EXPECT_EQ(reduced.sen[2].common.penColor, 7);
    EXPECT_EQ(reduced.enko[1].common.penColor, 1);
    EXPECT_EQ(reduced.ten[1].common.penColor, 1);
    EXPECT_EQ(reduced.moji[1].common.penColor, 1);
    EXPECT_EQ(reduced.block[1].common.penColor, 1);
    EXPECT_EQ(reduced.solid[1].common.penColor, 150);  // a solid keeps its colour number
    const CDataSunpou& d = reduced.sunpou[1];
    for (std::int16_t penColor :
         {d.common.penColor, d.line.common.penColor, d.label.common.penColor, d.auxLine1.common.penColor,
          d.auxLine2.common.penColor, d.point1.common.penColor, d.point2.common.penColor, d.point3.common.penColor,
          d.point4.common.penColor}) {
        EXPECT_EQ(penColor, 2);
    }
}

TEST(ReducePenColorsTest, ReducesEveryKindButSolidsAndLeavesTheSourceAlone) {
    const JwwHeader header = ReductionHeader();
    const EntityList source = ColouredList();
    const EntityList reduced = ReducePenColors(header, source);
    ExpectReduced(reduced);
    // Only colours change, so the order in which objects of different kinds are drawn has to
    // survive.
    EXPECT_EQ(reduced.drawOrder, source.drawOrder);
    // A freshly built list serves as the reference for the untouched source.
    EXPECT_EQ(source, ColouredList());
}

TEST(ReduceDrawingColorsTest, ReducesObjectsAndBlockDefinitionsOnly) {
    JwwData source;
    source.path = "out.jww";
    source.header = ReductionHeader();
    source.header.version = 351;
    source.store.entities = ColouredList();
    CDataList definition;
    // The definition carries a colour of its own besides those of its members, and both levels are
    // reduced.
    definition.common = Coloured(150);
    definition.number = 3;
    definition.members = ColouredList();
    source.store.blockDefinitions.append(definition);
    // Maps block number 3 to position 1, where the definition was just appended. The reduced
    // drawing must keep this link or its block could not be found.
    source.store.blockIndexByNumber.set(3, 1);
    AddImage(source.store, EmbeddedImage{JwwString::FromUtf8("a.bmp.gz"), "BM"});
    const JwwData original = source;

    const JwwData reduced = ReduceDrawingColors(source);
    ExpectReduced(reduced.store.entities);
    EXPECT_EQ(reduced.store.blockDefinitions[1].common.penColor, 1);
    ExpectReduced(reduced.store.blockDefinitions[1].members);
    // The colour table stays whole: entry 150 is still there although only solids refer to it now.
    EXPECT_EQ(reduced.header, source.header);
    EXPECT_EQ(reduced.path, source.path);
    EXPECT_EQ(reduced.store.blockIndexByNumber, source.store.blockIndexByNumber);
    EXPECT_EQ(reduced.store.images, source.store.images);
    EXPECT_EQ(source, original);
}

}  // namespace
}  // namespace kestrin

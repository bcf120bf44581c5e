/*
 * Pins the values ApplyHeaderDefaults writes into a drawing header and, just as firmly, the fields
 * it must not touch. The first tests start from a new header through Defaults and sample settings,
 * colours and line types, mostly at the ends of runs of equal values. A further test fills the
 * excluded fields with marker values beforehand and looks for them afterwards. The last one shows
 * ResetDrawing giving the same header as ApplyHeaderDefaults followed by ResetLayerTables, which
 * supplies the layer tables the first call leaves out.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/store_operations.h"

namespace kestrin {
namespace {

// Each caller gets a header of its own, so no test sees another's changes.
JwwHeader Defaults() {
    JwwHeader header;
    ApplyHeaderDefaults(header);
    return header;
}

TEST(HeaderDefaults, DrawingSettingsOfANewDrawing) {
    const JwwHeader h = Defaults();
    // The view is given its length because the signature is a character array that need not end in
    // a null.
    EXPECT_EQ(std::string_view(h.signature.data(), 8), "JwwData.");
    EXPECT_EQ(h.version, 600);
    EXPECT_TRUE(h.memo.isEmpty());
    EXPECT_EQ(h.dimensionSetting3, 50150030);
    EXPECT_EQ(h.markJumpGroup[1], -1);
    EXPECT_EQ(h.markJumpGroup[8], -1);
    EXPECT_EQ(h.reservedD2, 1);
    // Entries counted from 1 reach index 9 here, and index 10 for the text styles below.
    EXPECT_EQ(h.parallelSpacing[9], 5000.0);
    EXPECT_EQ(h.birdsEyeAngleH, -4500);
    EXPECT_EQ(h.isometricAngleV, 35.2643896827547);
    EXPECT_EQ(h.perspectiveHeight, 2000.0);
    EXPECT_EQ(h.solidColor, 0x808080);
    EXPECT_EQ(h.writeTextStyle, 3);
    EXPECT_EQ(h.textOffsetX[0], -1.0);
    EXPECT_EQ(h.textOffsetY[2], 1.0);
    EXPECT_EQ(h.textStyleWidth[1], 2.0);
    EXPECT_EQ(h.textStyleHeight[10], 10.0);
    EXPECT_EQ(h.textStyleSpacing[3], 0.5);
    EXPECT_EQ(h.textStyleColor[10], 5);
}

TEST(HeaderDefaults, ColourTable) {
    const JwwHeader h = Defaults();
    struct Colour {
        int number;
        std::int32_t screenRgb, screenWidth, printRgb, printWidth;
        double printPointRadius;
    };
    // Samples both sides of the places where the table changes: 8 and 9, 116 and 117, 132 and 133,
    // and the last entry, 356. Screen and print values are listed apart because they can differ,
    // as in entry 8, whose print width is 8 against 1 on screen.
    const Colour colours[] = {
        {0, 0xFFFFFF, 1, 0xFFFFFF, 1, 1.0},   {1, 0xC0C000, 1, 0xFFFF00, 1, 0.2},
        {8, 0x8000FF, 1, 0x0000FF, 8, 0.5},   {9, 0xC0C0C0, 1, 0xC0C0C0, 1, 1.0},
        {100, 0x000000, 18, 0x000000, 18, 0.18}, {102, 0x0000FF, 18, 0x0000FF, 18, 0.18},
        {116, 0x808080, 18, 0x808080, 18, 0.18}, {117, 0xC0C0C0, 18, 0xC0C0C0, 18, 0.18},
        {132, 0xC0C0C0, 18, 0xC0C0C0, 18, 0.18}, {133, 0x000000, 18, 0x000000, 18, 0.18},
        {356, 0x000000, 18, 0x000000, 18, 0.18},
    };
    for (const Colour& c : colours) {
        // Adds the colour number to any failure inside the loop, since the expectations alone
        // would not tell which entry was wrong.
        SCOPED_TRACE(c.number);
        EXPECT_EQ(h.penColorRgb[c.number], c.screenRgb);
        EXPECT_EQ(h.penColorWidth[c.number], c.screenWidth);
        EXPECT_EQ(h.printColorRgb[c.number], c.printRgb);
        EXPECT_EQ(h.printColorWidth[c.number], c.printWidth);
        EXPECT_EQ(h.printPointRadius[c.number], c.printPointRadius);
    }
    EXPECT_TRUE(h.colorName[0].isEmpty());
    EXPECT_EQ(h.colorName[1].utf8(), "black");
    EXPECT_EQ(h.colorName[1].form(), StringForm::cp932);
    // The encoded form is a length byte, 5, followed by the text. The literal is split because the
    // b and a of black are hexadecimal digits, and joined up the b would be read as part of the
    // escape.
    EXPECT_EQ(h.colorName[1].encoded(), std::string("\x05" "black"));
    EXPECT_EQ(h.colorName[16].utf8(), "darkgray");
    EXPECT_TRUE(h.colorName[17].isEmpty());
    // Only numbers 1 to 16 have names, and the checks at 17 and 256 cover both ends of the unnamed
    // rest.
    EXPECT_TRUE(h.colorName[256].isEmpty());
}

TEST(HeaderDefaults, LineTypes) {
    const JwwHeader h = Defaults();
    struct LineType {
        int number;
        std::uint32_t pattern;
        std::int32_t unitDots, pitch, printPitch;
    };
    const LineType types[] = {
        {2, 0x99999999, 4, 1, 10},  {9, 0x22222222, 4, 1, 10},  {16, 0xFFF99FFF, 32, 2, 20},
        {19, 0xFFFE7FFF, 32, 4, 40}, {30, 0, 0, 0, 0},           {31, 0xFFFFFFFF, 32, 1, 10},
        {37, 0x10101010, 8, 1, 7},  {45, 0xF9FF249F, 32, 1, 20}, {46, 0xFFFFFFFF, 32, 1, 10},
        {47, 0, 32, 1, 10},          {48, 0, 16, 1, 10},          {53, 0, 8, 1, 10},
        {62, 0, 32, 1, 10},
    };
    for (const LineType& t : types) {
        SCOPED_TRACE(t.number);
        // The cast makes patterns with the top bit set, such as 0x99999999, compare by their bits
        // and not as negative numbers.
        EXPECT_EQ(static_cast<std::uint32_t>(h.lineTypePattern[t.number]), t.pattern);
        EXPECT_EQ(h.lineTypeUnitDots[t.number], t.unitDots);
        EXPECT_EQ(h.lineTypePitch[t.number], t.pitch);
        EXPECT_EQ(h.lineTypePrintPitch[t.number], t.printPitch);
    }
    // Types 47 to 62 repeat the unit dots of 31 to 46, for example 53 those of 37, which are 8.
    // Their patterns are not repeated: 47 has 0 where 31 has all bits set.
    for (int n = 47; n <= 62; ++n) EXPECT_EQ(h.lineTypeUnitDots[n], h.lineTypeUnitDots[n - 16]) << n;

    // The random lines carry an amplitude where the other line types have unit dots.
    EXPECT_EQ(static_cast<std::uint32_t>(h.lineTypePattern[11]), 0xCCB2B32A);
    // The defaults do not write this field for the random lines, so it keeps the zero of a new
    // header.
    EXPECT_EQ(h.lineTypeUnitDots[11], 0);
    EXPECT_EQ(h.lineTypePitch[15], 7);
    EXPECT_EQ(h.lineTypePrintPitch[13], 15);
    EXPECT_EQ(h.randomLineAmplitude[12], 1);
    EXPECT_EQ(h.randomLinePrintAmplitude[15], 2);

    EXPECT_TRUE(h.lineTypeName[0].isEmpty());
    EXPECT_EQ(h.lineTypeName[1].utf8(), "continuous");
    EXPECT_EQ(h.lineTypeSegmentCount[1], 0);
    EXPECT_EQ(h.lineTypeName[5].utf8(), "long dashed double-dotted");
    EXPECT_EQ(h.lineTypeSegmentCount[5], 6);
    const double dashDotDot[] = {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.0, 0.0, 0.0, 0.0};
    // Segments are stored from index 1, hence k - 1 into the plain array. Type 5 uses six of the
    // ten places, and the other four must be zero.
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(h.lineTypeSegment[5][k], dashDotDot[k - 1]) << k;
    EXPECT_EQ(h.lineTypeSegmentCount[15], 10);
    EXPECT_EQ(h.lineTypeSegment[15][10], 1.5);
    EXPECT_EQ(h.lineTypeName[16].utf8(), "undefined");
    EXPECT_TRUE(h.lineTypeName[17].isEmpty());
    EXPECT_TRUE(h.lineTypeName[32].isEmpty());
}

// The layer tables belong to ResetLayerTables; reservedC4 and the entries no file holds are
// carried as they are.
TEST(HeaderDefaults, LeavesLayerTablesReservedC4AndUnusedEntriesAlone) {
    // Markers such as 9, 77 and -4.0 are chosen to be unlike the defaults, so a field that was
    // overwritten shows up.
    JwwHeader h;
    const JwwString name = JwwString::FromUtf8("kept");
    h.writeGroup = 7;
    h.groupState.fill(9);
    h.groupWriteLayer.fill(9);
    h.groupScale.fill(-4.0);
    h.groupProtect.fill(9);
    h.layerState.fill(9);
    h.layerProtect.fill(9);
    h.layerName.fill(name);
    h.groupName.fill(name);
    h.reservedC4 = 77;
    // Colour numbers 10 to 99 lie between the two ranges that receive defaults, 0 to 9 and 100 to
    // 356.
    for (int n = 10; n < 100; ++n) h.penColorRgb[n] = h.printColorRgb[n] = 77;
    h.printPointRadius[50] = 7.0;
    h.lineTypePattern[0] = h.lineTypePattern[10] = h.lineTypePattern[25] = 77;
    h.lineTypeUnitDots[13] = 77;
    // Amplitudes belong to the random lines from 11 to 15, so 2 and 19 stand for the entries on
    // either side.
    h.randomLineAmplitude[2] = h.randomLinePrintAmplitude[19] = 77;
    // These tables are used from index 1, and their entry 0 must come through unchanged.
    h.markJumpScale[0] = 7.0;
    h.textStyleWidth[0] = 7.0;
    h.textStyleColor[0] = 77;
    h.lineTypeSegment[4][0] = 7.0;

    ApplyHeaderDefaults(h);

    EXPECT_EQ(h.writeGroup, 7);
    for (int g = 0; g < kGroupCount; ++g) {
        EXPECT_EQ(h.groupState[g], 9);
        EXPECT_EQ(h.groupWriteLayer[g], 9);
        EXPECT_EQ(h.groupScale[g], -4.0);
        EXPECT_EQ(h.groupProtect[g], 9);
        EXPECT_TRUE(h.groupName[g] == name);
    }
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_EQ(h.layerState[i], 9);
        EXPECT_EQ(h.layerProtect[i], 9);
        EXPECT_TRUE(h.layerName[i] == name);
    }
    EXPECT_EQ(h.reservedC4, 77);
    // Both tables still hold 77, which gives 154. The pattern check below adds three markers the
    // same way, for 231.
    for (int n = 10; n < 100; ++n) EXPECT_EQ(h.penColorRgb[n] + h.printColorRgb[n], 154) << n;
    EXPECT_EQ(h.printPointRadius[50], 7.0);
    EXPECT_EQ(h.lineTypePattern[0] + h.lineTypePattern[10] + h.lineTypePattern[25], 231);
    EXPECT_EQ(h.lineTypeUnitDots[13], 77);
    EXPECT_EQ(h.randomLineAmplitude[2] + h.randomLinePrintAmplitude[19], 154);
    EXPECT_EQ(h.markJumpScale[0], 7.0);
    EXPECT_EQ(h.textStyleWidth[0], 7.0);
    EXPECT_EQ(h.textStyleColor[0], 77);
    EXPECT_EQ(h.lineTypeSegment[4][0], 7.0);
}

TEST(HeaderDefaults, ResetDrawingGivesTheDefaultHeaderWithItsLayerTables) {
    JwwData drawing;
    drawing.header.version = 351;
    // Leaves traces of an earlier drawing in three unrelated fields, so a reset that skipped one
    // would fail the comparison.
    drawing.header.memo = JwwString::FromUtf8("old");
    drawing.header.penColorRgb[5] = 0;
    ResetDrawing(drawing);
    JwwHeader expected;
    ApplyHeaderDefaults(expected);
    ResetLayerTables(expected);
    // Comparing whole headers also covers the fields that no test here names.
    EXPECT_TRUE(drawing.header == expected);
    EXPECT_EQ(drawing.header.version, 600);
    EXPECT_EQ(drawing.header.colorName[1].utf8(), "black");
}

}  // namespace
}  // namespace kestrin

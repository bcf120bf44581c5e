// The settings of a new Jw_cad drawing: what a header holds before, or instead of, a file read.
// The layer group and layer tables are left to ResetLayerTables; reservedC4 and the table entries
// no file holds are never touched.
#include <array>
#include <cstdint>
#include <string_view>

#include "model/store_operations.h"

namespace kestrin {
namespace {

// Dot patterns are 32-bit masks; the header keeps them as signed int32.
constexpr std::int32_t Pattern(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

// One row of kPenColors, filled by position: the screen pair comes before the print pair. Colours
// have blue in the high byte, so 0xFF0000 in row 6 is blue and 0x0000FF in row 8 is red.
struct PenColor {
    std::int32_t screenRgb, screenWidth, printRgb, printWidth;
    double printPointRadius;
};

// Colour 0 is the background, 1 to 9 the pen colours.
constexpr std::array<PenColor, 10> kPenColors{{
    {0xFFFFFF, 1, 0xFFFFFF, 1, 1.0},
    {0xC0C000, 1, 0xFFFF00, 1, 0.2},
    {0x000000, 1, 0x000000, 2, 0.3},
    {0x00C000, 1, 0x00FF00, 3, 0.4},
    {0x00C0C0, 1, 0x00FFFF, 4, 0.5},
    {0xC000C0, 1, 0xFF00FF, 5, 0.5},
    {0xFF0000, 1, 0xFF0000, 6, 0.5},
    {0x808000, 1, 0x808000, 7, 0.5},
    {0x8000FF, 1, 0x0000FF, 8, 0.5},
    {0xC0C0C0, 1, 0xC0C0C0, 1, 1.0},
}};

// One row of kNamedColors. The single colour value serves both screen and print, and an empty name
// stays an empty JwwString.
struct NamedColor {
    std::string_view name;
    std::int32_t rgb;
};

// Extended colours 100 to 116; 117 to 132 are light grey and the rest black, all unnamed.
constexpr std::array<NamedColor, 17> kNamedColors{{
    {"", 0x000000},          {"black", 0x000000},    {"red", 0x0000FF},
    {"green", 0x00FF00},     {"blue", 0xFF0000},     {"yellow", 0x00FFFF},
    {"magenta", 0xFF00FF},   {"cyan", 0xFFFF00},     {"white", 0xFFFFFF},
    {"deeppink", 0x8000C0},  {"brown", 0x4080C0},    {"orange", 0x0080FF},
    {"lightgreen", 0x80C080}, {"lightblue", 0xFF8000}, {"lavender", 0xFF4080},
    {"lightgray", 0xC0C0C0}, {"darkgray", 0x808080},
}};

// The four values SetLineType copies for one line type number. Rows and braced arguments are
// filled by position, so reordering the fields would silently change every table.
struct LineType {
    std::int32_t pattern, unitDots, pitch, printPitch;
};

// Line types 2 to 9.
constexpr std::array<LineType, 8> kLineTypes{{
    {Pattern(0x99999999), 4, 1, 10},
    {Pattern(0xC3C3C3C3), 8, 1, 10},
    {Pattern(0xE7E7E7E7), 8, 1, 10},
    {Pattern(0xF99FF99F), 16, 1, 10},
    {Pattern(0xFFF99FFF), 32, 1, 10},
    {Pattern(0xF24FF24F), 16, 1, 10},
    {Pattern(0xFFF24FFF), 32, 1, 10},
    {Pattern(0x22222222), 4, 1, 10},
}};

// The double-length line types 6 to 9, numbers 16 to 19.
constexpr std::array<LineType, 4> kDoubleLengthLineTypes{{
    {Pattern(0xFFF99FFF), 32, 2, 20},
    {Pattern(0xFFF24FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 2, 20},
    {Pattern(0xFFFE7FFF), 32, 4, 40},
}};

// Random lines carry no unit dots of their own, and their one amplitude is used for both screen
// and print.
struct RandomLine {
    std::int32_t pitch, printPitch, amplitude;
};

// The random lines 1 to 5, numbers 11 to 15; they share one pattern.
constexpr std::int32_t kRandomLinePattern = Pattern(0xCCB2B32A);
constexpr std::array<RandomLine, 5> kRandomLines{{
    {3, 5, 1}, {4, 10, 1}, {5, 15, 2}, {6, 20, 2}, {7, 25, 2},
}};

// Extended line types 31 to 46; number 30 is empty and 47 to 62 borrow the unit dots of the
// number 16 below them.
constexpr std::array<LineType, 16> kExtendedLineTypes{{
    {Pattern(0xFFFFFFFF), 32, 1, 10},
    {Pattern(0xFE3FFE3F), 16, 1, 15},
    {Pattern(0xF00FF00F), 16, 1, 24},
    {Pattern(0xFFFBBFFF), 32, 1, 15},
    {Pattern(0xFFEEEFFF), 32, 1, 17},
    {Pattern(0xFFBBBBFF), 32, 1, 19},
    {Pattern(0x10101010), 8, 1, 7},
    {Pattern(0xFFFDBFFF), 32, 1, 19},
    {Pattern(0xFFF6DFFF), 32, 1, 24},
    {Pattern(0xFFE083FF), 32, 1, 9},
    {Pattern(0xFC7FF11F), 32, 1, 17},
    {Pattern(0xFF8421FF), 32, 1, 11},
    {Pattern(0xF8FF888F), 32, 1, 19},
    {Pattern(0xFE10843F), 32, 1, 13},
    {Pattern(0xF9FF249F), 32, 1, 20},
    {Pattern(0xFFFFFFFF), 32, 1, 10},
}};

// The segment count must agree with the values listed, at most ten. Values left out are zero:
// "dashed" has a count of 2, then 6.0, 1.5 and eight zeros.
struct NamedLineType {
    std::string_view name;
    std::int32_t segmentCount;
    std::array<double, 10> segments;
};

// Named line types 0 to 16; 17 to 32 are unnamed and without segments.
constexpr std::array<NamedLineType, 17> kNamedLineTypes{{
    {"", 0, {}},
    {"continuous", 0, {}},
    {"dashed", 2, {6.0, 1.5}},
    {"dashed spaced", 2, {6.0, 6.0}},
    {"long dashed dotted", 4, {12.0, 1.5, 0.25, 1.5}},
    {"long dashed double-dotted", 6, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"long dashed triplicate-dotted", 8, {12.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dotted", 2, {0.25, 1.5}},
    {"chain", 4, {12.0, 1.5, 3.5, 1.5}},
    {"chain double dash", 6, {12.0, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {"dashed dotted", 4, {6.0, 1.5, 0.25, 1.5}},
    {"double-dashed dotted", 6, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5}},
    {"dashed double-dotted", 6, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed double-dotted", 8, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"dashed triplicate-dotted", 8, {6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"double-dashed triplicate-dotted", 10, {6.0, 1.5, 6.0, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {"undefined", 0, {}},
}};

// Used for numbers beyond the named table, so that the same loop writes a zero count and zero
// segments there.
constexpr NamedLineType kUnnamedLineType{"", 0, {}};

// One row of kTextStyles; the size is written to both the width and the height of the style.
struct TextStyle {
    double size, spacing;
    std::int32_t color;
};

// Text styles 1 to 10; width and height are equal.
constexpr std::array<TextStyle, 10> kTextStyles{{
    {2.0, 0.0, 1}, {2.5, 0.0, 1}, {3.0, 0.5, 2}, {4.0, 0.5, 2}, {5.0, 0.5, 3},
    {6.0, 0.5, 3}, {7.0, 1.0, 4}, {8.0, 1.0, 4}, {9.0, 1.0, 5}, {10.0, 1.0, 5},
}};

// The encoded names, built once: encoding goes through the platform's converter, and the
// defaults are applied before every file is read. They are never destroyed, so that a read on a
// thread the program does not wait for at its end (the window's insight) never meets them gone.
template <std::size_t N, class Entry>
std::array<JwwString, N> EncodeNames(const std::array<Entry, N>& entries) {
    // Element i belongs to row i of the table. Rows with an empty name are skipped and keep the
    // default-constructed string.
    std::array<JwwString, N> names;
    for (std::size_t i = 0; i < N; ++i) {
        if (!entries[i].name.empty()) names[i] = JwwString::FromUtf8(entries[i].name);
    }
    return names;
}

// The names are encoded on the first call, and the language makes other threads wait for that
// initialisation. The reference stays valid until the process ends; callers copy single strings
// out of it.
const std::array<JwwString, kNamedColors.size()>& ColorNames() {
    static const auto& names = *new const auto(EncodeNames(kNamedColors));
    return names;
}

const std::array<JwwString, kNamedLineTypes.size()>& LineTypeNames() {
    static const auto& names = *new const auto(EncodeNames(kNamedLineTypes));
    return names;
}

// Writes the four parallel tables at one number, which must lie in 0 to 62 because the arrays have
// 63 entries. The random line amplitudes are separate and are not touched.
void SetLineType(JwwHeader& h, int n, const LineType& type) {
    h.lineTypePattern[n] = type.pattern;
    h.lineTypeUnitDots[n] = type.unitDots;
    h.lineTypePitch[n] = type.pitch;
    h.lineTypePrintPitch[n] = type.printPitch;
}

// Fills colours 0 to 9 and 100 to 356 in the tables that share the colour number as index. Entries
// 10 to 99 are passed over and keep what they held.
void ApplyColorDefaults(JwwHeader& h) {
    for (int n = 0; n <= 9; ++n) {
        const PenColor& color = kPenColors[n];
        h.penColorRgb[n] = color.screenRgb;
        h.penColorWidth[n] = color.screenWidth;
        h.printColorRgb[n] = color.printRgb;
        h.printColorWidth[n] = color.printWidth;
        h.printPointRadius[n] = color.printPointRadius;
    }
    for (int n = 100; n <= 356; ++n) {
        // Names are indexed from colour 100: colour 116 gives 16, the last named row, and colour
        // 356 gives 256, the last entry of colorName.
        const int index = n - 100;
        // This test also guards the subscripts into kNamedColors and ColorNames(), which have only
        // 17 entries.
        const bool named = index < static_cast<int>(kNamedColors.size());
        std::int32_t rgb = 0x000000;
        if (named) rgb = kNamedColors[index].rgb;
        else if (n <= 132) rgb = 0xC0C0C0;
        h.penColorRgb[n] = rgb;
        h.printColorRgb[n] = rgb;
        h.penColorWidth[n] = 18;
        h.printColorWidth[n] = 18;
        h.printPointRadius[n] = 0.18;
        // Unnamed colours are assigned an empty string rather than skipped, so a name left from an
        // earlier drawing in the same header is cleared.
        h.colorName[index] = named ? ColorNames()[index] : JwwString();
    }
}

// Fills the line types by number, then the named types by their own index. Numbers 0, 1, 10 and 20
// to 29 are left alone.
void ApplyLineTypeDefaults(JwwHeader& h) {
    for (int n = 2; n <= 9; ++n) SetLineType(h, n, kLineTypes[n - 2]);
    // Written field by field, since a random line has no unit dots to set; lineTypeUnitDots keeps
    // its value at 11 to 15.
    for (int n = 11; n <= 15; ++n) {
        const RandomLine& line = kRandomLines[n - 11];
        h.lineTypePattern[n] = kRandomLinePattern;
        h.lineTypePitch[n] = line.pitch;
        h.lineTypePrintPitch[n] = line.printPitch;
        h.randomLineAmplitude[n] = line.amplitude;
        h.randomLinePrintAmplitude[n] = line.amplitude;
    }
    for (int n = 16; n <= 19; ++n) SetLineType(h, n, kDoubleLengthLineTypes[n - 16]);
    SetLineType(h, 30, {0, 0, 0, 0});
    for (int n = 31; n <= 46; ++n) SetLineType(h, n, kExtendedLineTypes[n - 31]);
    // Must follow the loop above, because it reads unit dots that loop has just written: 48 takes
    // the 16 dots of 32, and 47 the 32 dots of 31. The pattern is 0 in all sixteen.
    for (int n = 47; n <= 62; ++n) SetLineType(h, n, {0, h.lineTypeUnitDots[n - 16], 1, 10});

    // All 33 entries are written, the unnamed ones too, so that nothing from an earlier drawing
    // remains in them.
    for (int n = 0; n <= 32; ++n) {
        const bool named = n < static_cast<int>(kNamedLineTypes.size());
        const NamedLineType& type = named ? kNamedLineTypes[n] : kUnnamedLineType;
        h.lineTypeName[n] = named ? LineTypeNames()[n] : JwwString();
        h.lineTypeSegmentCount[n] = type.segmentCount;
        // The header counts segments from 1 and the table from 0: for type 2, segment 1 becomes
        // 6.0 and segment 2 becomes 1.5. Writing all ten clears the unused ones; index 0 is not
        // written.
        for (int k = 1; k <= 10; ++k) h.lineTypeSegment[n][k] = type.segments[k - 1];
    }
}

}  // namespace

// Assigns into the header it is given instead of building a new one, so a field that is not set
// here keeps its previous value. The only step that reads the header back is the borrowing of unit
// dots in ApplyLineTypeDefaults; the other assignments do not depend on their order.
void ApplyHeaderDefaults(JwwHeader& h) {
    // Exactly eight characters fill the array, with no terminating zero, so it must not be used as
    // a C string.
    h.signature = {'J', 'w', 'w', 'D', 'a', 't', 'a', '.'};
    // By the version rules, 600 includes the extended tables and the dimension parts that start at
    // 420, but not the embedded images that start at 700.
    h.version = 600;
    h.memo = JwwString();
    h.paperSize = 1;
    h.dimensionSetting1 = 2002111;
    h.dimensionSetting2 = 5;
    h.dimensionSetting3 = 50150030;
    h.dimensionSetting4 = 11000000;
    h.dimensionSetting5 = 4100;
    h.reservedA.fill(0);
    h.reservedB = 0;
    h.maxDrawWidth = 100;
    h.printOriginX = 0.0;
    h.printOriginY = 0.0;
    h.printScale = 1.0;
    h.printSetting = 0;
    h.gridMode = 0;
    h.gridMinSpacing = 15.0;
    h.gridSpacingX = 5.0;
    h.gridSpacingY = 5.0;
    h.gridOriginX = 0.0;
    h.gridOriginY = 0.0;

    h.shadowLevel = 1.5;
    h.shadowLatitude = 36.0;
    h.shadowTimeFlag = 0;
    h.wallShadowLevel = 0.0;
    h.skyMapLevel = 0.0;
    h.skyMapDiameter = 50.0;
    h.mmUnit3d = 0;
    h.viewScale = 1.0;
    h.viewOriginX = 0.0;
    h.viewOriginY = 0.0;
    h.rangeScale = 1.0;
    h.rangeOriginX = 0.0;
    h.rangeOriginY = 0.0;
    // Entry 0 of these nine-element arrays is unused and stays as it was.
    for (int n = 1; n <= 8; ++n) {
        h.markJumpScale[n] = 1.0;
        h.markJumpX[n] = 0.0;
        h.markJumpY[n] = 0.0;
        h.markJumpGroup[n] = -1;
    }
    h.reservedC1 = h.reservedC2 = h.reservedC3 = h.reservedC5 = h.reservedC6 = 0.0;
    h.reservedD1 = 1.0;
    h.reservedD2 = 1;
    // Unlike the tables counted from 1, this one uses all ten elements from index 0.
    h.parallelSpacing = {100, 200, 300, 400, 500, 1000, 2000, 3000, 4000, 5000};
    h.parallelEndExtension = 0.0;

    ApplyColorDefaults(h);
    ApplyLineTypeDefaults(h);

    // A chained assignment passes its value from right to left. Each chain here joins fields of
    // one type, so no value is converted on the way; a field added to a chain should have that
    // type too.
    h.pointRadiusOnScreen = h.pointRadiusOnPrint = h.bitmapFirst = h.reverseDraw = h.reverseSearch = 0;
    h.colorPrint = h.printByLayer = h.printByColor = h.printContinuous = h.printCommonGray = 0;
    h.printSkipDisplayOnly = 0;
    h.drawingTime = 0;
    h.eyeInitFlag = 0;
    h.perspectiveAngleH = h.birdsEyeAngleH = h.isometricAngleH = -4500;
    h.perspectiveHeight = 2000.0;
    h.perspectiveDistance = 1000000.0;
    h.birdsEyeHeight = 1000000.0;
    h.birdsEyeDistance = 1000000.0;
    // The isometric view's vertical eye angle: arctan(1 / sqrt(2)) in degrees.
    h.isometricAngleV = 35.2643896827547;
    h.lastLineLength = 0.0;
    h.lastBoxWidth = 0.0;
    h.lastBoxHeight = 0.0;
    h.lastCircleRadius = 0.0;
    h.solidAnyColor = 0;
    h.solidColor = 0x808080;

    // Style n comes from row n - 1: style 3 gets width and height 3.0, spacing 0.5 and colour 2.
    // Entry 0 is not written.
    for (int n = 1; n <= 10; ++n) {
        const TextStyle& style = kTextStyles[n - 1];
        h.textStyleWidth[n] = style.size;
        h.textStyleHeight[n] = style.size;
        h.textStyleSpacing[n] = style.spacing;
        h.textStyleColor[n] = style.color;
    }
    // These five values repeat text style 3 of kTextStyles, which writeTextStyle names. They are
    // separate constants, so a change to that row has to be made here as well to keep the two
    // equal.
    h.writeTextWidth = 3.0;
    h.writeTextHeight = 3.0;
    h.writeTextSpacing = 0.5;
    h.writeTextColor = 2;
    h.writeTextStyle = 3;
    h.textArrangePitch = 0.0;
    h.textArrangeCount = 0.0;
    h.textOffsetEnabled = 0;
    h.textOffsetX = {-1.0, 0.0, 1.0};
    h.textOffsetY = {-1.0, 0.0, 1.0};
}

}  // namespace kestrin

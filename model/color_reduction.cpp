/*
 * Replaces the colour numbers 10 to 356 in a copy of a list or of a whole drawing, leaving the
 * input as it was. Both copying functions pass their lists to ReduceInPlace, where the record's
 * type selects a ReduceObject overload, and NearestPenColor settles each number. The colour table
 * is only read, so the order in which objects are visited does not affect the result.
 */
#include "model/color_reduction.h"

#include <cstdlib>

#include "model/object_kinds.h"

namespace kestrin {
namespace {

// A colour value keeps red, green and blue in its low three bytes; the high byte is not part
// of the colour.
constexpr std::int32_t kRgbMask = 0xFFFFFF;

int ChannelDistance(std::int32_t a, std::int32_t b) {
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8) distance += std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF));
    return distance;
}

void Reduce(const JwwHeader& header, EntityCommon& common) {
    common.penColor = NearestPenColor(header, common.penColor);
}

// A solid keeps its colour number: 10 on a solid announces a colour value of its own.
void ReduceObject(const JwwHeader&, CDataSolid&) {}

// This overload and the one for solids win over the template below because a non-template exact
// match is preferred; without it the parts would keep their old numbers.
void ReduceObject(const JwwHeader& header, CDataSunpou& dimension) {
    for (EntityCommon* common :
         {&dimension.common, &dimension.line.common, &dimension.label.common, &dimension.auxLine1.common,
          &dimension.auxLine2.common, &dimension.point1.common, &dimension.point2.common, &dimension.point3.common,
          &dimension.point4.common}) {
        Reduce(header, *common);
    }
}

template <class Record>
void ReduceObject(const JwwHeader& header, Record& object) {
    Reduce(header, object.common);
}

void ReduceInPlace(const JwwHeader& header, EntityList& list) {
    ForEachObject(list, [&](auto& object) { ReduceObject(header, object); });
}

}  // namespace

std::int16_t NearestPenColor(const JwwHeader& header, std::int16_t colorNumber) {
    if (colorNumber <= 9 || colorNumber >= kColorTableSize) return colorNumber;
    std::int32_t color = header.penColorRgb[colorNumber] & kRgbMask;
    // Subtracting from the full mask inverts each channel without a borrow. With the default
    // table, colour 108 is white like the background, becomes 0x000000 and comes out as 2.
    if (color == (header.penColorRgb[0] & kRgbMask)) color = kRgbMask - color;
    std::int16_t nearest = 1;
    int nearestDistance = ChannelDistance(header.penColorRgb[1], color);
    for (std::int16_t candidate = 2; candidate <= 8; ++candidate) {
        const int distance = ChannelDistance(header.penColorRgb[candidate], color);
        // The strict comparison keeps the lower number on a tie. By the default table, colour 109
        // (0x8000C0) lies 64 from colour 5 and 63 from colour 8, so 8 wins.
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

EntityList ReducePenColors(const JwwHeader& header, const EntityList& list) {
    EntityList reduced = list;
    ReduceInPlace(header, reduced);
    return reduced;
}

JwwData ReduceDrawingColors(const JwwData& drawing) {
    JwwData reduced = drawing;
    ReduceInPlace(drawing.header, reduced.store.entities);
    // Inserts name their definition by number, so members are reduced here, once per definition,
    // and not through the inserts.
    for (CDataList& definition : reduced.store.blockDefinitions) {
        Reduce(drawing.header, definition.common);
        ReduceInPlace(drawing.header, definition.members);
    }
    return reduced;
}

}  // namespace kestrin

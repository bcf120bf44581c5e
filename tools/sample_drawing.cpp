/*
 * Builds one fixed drawing in memory from constants alone, so the same version and image flag give
 * the same drawing each time. Small helpers return filled-in entities by value, and
 * MakeSampleDrawing resets the drawing, sets its header, then adds entities to the store in order.
 * Block definitions refer to each other by number, and an insert in the main list pulls in the
 * outer one. Images, when asked for, come last, with the texts that name them.
 */
#include "tools/sample_drawing.h"

#include "model/store_operations.h"
#include "platform/gzip_inflate.h"

namespace kestrin::tools {
namespace {

// The group comes before the layer: On(0, 1, 3) is layer 1 of group 0 in pen colour 3.
EntityCommon On(int layerGroup, int layer, int color = 1) {
    EntityCommon c;
    c.penStyle = 1;
    c.penColor = static_cast<std::int16_t>(color);
    c.penWidth = 1;
    c.layer = static_cast<std::int16_t>(layer);
    c.layerGroup = static_cast<std::int16_t>(layerGroup);
    return c;
}

CDataSen Line(EntityCommon c, double x1, double y1, double x2, double y2) {
    CDataSen s;
    s.common = c;
    s.startX = x1;
    s.startY = y1;
    s.endX = x2;
    s.endY = y2;
    return s;
}

// The end point lies 3.0 units on for each byte of the UTF-8 text: "100" placed at x 45 ends at
// 54.
CDataMoji Text(EntityCommon c, double x, double y, std::string_view text) {
    CDataMoji m;
    m.common = c;
    m.startX = x;
    m.startY = y;
    m.endX = x + 3.0 * static_cast<double>(text.size());
    m.endY = y;
    m.textType = 3;
    m.sizeX = 3.0;
    m.sizeY = 3.0;
    m.spacing = 0.5;
    m.fontName = JwwString::FromUtf8("ＭＳ ゴシック");
    m.text = JwwString::FromUtf8(text);
    return m;
}

CDataTen Point(EntityCommon c, double x, double y) {
    CDataTen t;
    t.common = c;
    t.x = x;
    t.y = y;
    return t;
}

}  // namespace

JwwData MakeSampleDrawing(std::int32_t version, bool withImages) {
    JwwData drawing;
    // Must come first, so that the header values and entities below are set on top of what it
    // leaves.
    ResetDrawing(drawing);
    JwwHeader& h = drawing.header;
    h.version = version;
    h.memo = JwwString::FromUtf8("Kestrin sample drawing サンプル");
    h.layerName[LayerIndex(0, 0)] = JwwString::FromUtf8("通り芯");
    h.layerName[LayerIndex(0, 1)] = JwwString::FromUtf8("壁");
    h.layerName[LayerIndex(0, 2)] = JwwString::FromUtf8("寸法");
    h.groupName[1] = JwwString::FromUtf8("詳細");
    h.layerState[LayerIndex(0, 2)] = 1;   // display-only
    h.layerProtect[LayerIndex(1, 0)] = 1;  // protected

    EntityList& e = drawing.store.entities;
    AddObject(e, Line(On(0, 0), 0, 0, 100, 0));
    AddObject(e, Line(On(0, 1, 2), 0, 0, 0, 80));
    CDataEnko arc;
    arc.common = On(0, 1, 3);
    arc.centerX = 50;
    arc.centerY = 40;
    arc.radius = 20;
    // Arc angles are in radians: pi / 2 is a quarter turn, and the full circle below takes 2 pi
    // along with its flag.
    arc.arcAngle = 3.14159265358979 / 2;
    arc.flatness = 1;
    AddObject(e, arc);
    CDataEnko circle = arc;
    circle.arcAngle = 2 * 3.14159265358979;
    circle.fullCircle = 1;
    circle.radius = 5;
    AddObject(e, circle);
    AddObject(e, Point(On(0, 0), 10, 10));
    CDataTen marker = Point(On(0, 2), 20, 20);
    // This pen style goes with the code, angle and scale set below; plain points leave all four
    // alone. The dimension reuses the marker as its third point.
    marker.common.penStyle = kPointWithExtras;
    marker.code = 3;
    marker.angle = 45;
    marker.scale = 1.5;
    AddObject(e, marker);
    AddObject(e, Text(On(0, 0), 5, 90, "平面図 1:100"));
    CDataSolid solid;
    solid.common = On(0, 1, 4);
    solid.x2 = 10;
    solid.x3 = 10;
    solid.y3 = 10;
    solid.y4 = 10;
    AddObject(e, solid);
    CDataSolid ownColor = solid;
    // The pen colour gives way to a marker value here, and the colour itself moves to rgbColor.
    ownColor.common.penColor = kSolidOwnColor;
    ownColor.rgbColor = 0x3366CC;
    AddObject(e, ownColor);
    CDataSunpou dimension;
    dimension.common = On(0, 2);
    dimension.line = Line(On(0, 2), 0, -10, 100, -10);
    dimension.label = Text(On(0, 2), 45, -9, "100");
    dimension.sxfMode = 1;
    // The auxiliary lines run from y 0 to -12, 2 past the dimension line at -10; points 1 and 2
    // sit on its ends and point 4 at its middle, x 50.
    dimension.auxLine1 = Line(On(0, 2), 0, 0, 0, -12);
    dimension.auxLine2 = Line(On(0, 2), 100, 0, 100, -12);
    dimension.point1 = Point(On(0, 2), 0, -10);
    dimension.point2 = Point(On(0, 2), 100, -10);
    dimension.point3 = marker;
    dimension.point4 = Point(On(0, 2), 50, -10);
    AddObject(e, dimension);

    // Two definitions: a window, and a window pair that inserts the window twice.
    CDataList window;
    window.common = On(0, 0);
    window.number = 0;
    window.name = JwwString::FromUtf8("窓");
    AddObject(window.members, Line(On(0, 1), 0, 0, 10, 0));
    AddObject(window.members, Line(On(0, 1), 0, 1, 10, 1));
    drawing.store.blockDefinitions.append(window);
    CDataList pair;
    pair.common = On(0, 0);
    pair.number = 1;
    pair.name = JwwString::FromUtf8("window pair");
    CDataBlock inner;
    inner.common = On(0, 1);
    inner.scaleX = inner.scaleY = 1;
    inner.number = 0;
    AddObject(pair.members, inner);
    // The same insert again, moved 12 along x: the window is 10 wide, so the second copy leaves a
    // gap of 2.
    inner.refX = 12;
    AddObject(pair.members, inner);
    drawing.store.blockDefinitions.append(pair);
    // Maps a definition's number to its place in the appends above, counted from 1: number 0 gives
    // 1, number 1 gives 2. Keep it in step when definitions are added or reordered.
    drawing.store.blockIndexByNumber.set(0, 1);
    drawing.store.blockIndexByNumber.set(1, 2);

    CDataBlock insert;
    insert.common = On(1, 0);
    insert.refX = 30;
    insert.refY = 60;
    insert.scaleX = insert.scaleY = 1;
    insert.rotation = 3.14159265358979 / 2;
    // Inserts the pair, which in turn inserts definition 0 twice, so a reader has to follow two
    // levels.
    insert.number = 1;
    AddObject(e, insert);
    AddObject(e, Line(On(1, 0, 5), 0, 100, 100, 100));

    if (withImages) {
        const std::string bitmap(1000, 'B');
        const std::string jpeg(600, 'J');
        drawing.store.images.append(EmbeddedImage{JwwString::FromUtf8("a.bmp.gz"), bitmap});
        drawing.store.images.append(EmbeddedImage{JwwString::FromUtf8("b.jpg.gz"), jpeg});
        // The text names the image without its ".gz", so a renamed image needs both places
        // changed.
        AddObject(e, Text(On(0, 1), 0, 0, "^@BM%temp%a.bmp,100,50,0,0,1,0"));
        AddObject(e, Text(On(0, 2), 0, 0, "^@BM%temp%b.jpg,60,40,0,0,1,0"));
    }
    return drawing;
}

}  // namespace kestrin::tools

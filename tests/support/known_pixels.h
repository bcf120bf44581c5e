// The known-pixel cases every painter of the scene answers to: drawings built on the framed
// drawing (test_drawing.h) and, for each, where which colour must show. Each painter's test
// paints them its own way and checks the same pixels.
#pragma once

#include <numbers>
#include <optional>
#include <vector>

#include "tests/support/test_drawing.h"

namespace kestrin::testing {

// One of each kind of object, each away from the others. The block insert and one line lie on
// layer 0-5; a line lies on layer 0-6, hidden in the drawing.
inline JwwData EveryKindDrawing() {
    constexpr double kPi = std::numbers::pi;
    JwwData d = FramedDrawing();
    EntityList& e = d.store.entities;
    AddObject(e, Line(On(0, 1, 2), 0, 75, 200, 75));  // across the frame

    CDataEnko circle = Arc(On(0, 1, 3), 40, 115, 20, 0, 2 * kPi);
    circle.fullCircle = 1;
    AddObject(e, circle);

    CDataSolid solid;
    solid.common = On(0, 1, kSolidOwnColor);
    solid.rgbColor = 0x3366CC;
    solid.x1 = 150, solid.y1 = 10, solid.x2 = 190, solid.y2 = 10;
    solid.x3 = 190, solid.y3 = 40, solid.x4 = 150, solid.y4 = 40;
    AddObject(e, solid);
    CDataSolid tableColored = solid;
    tableColored.common.penColor = 3;
    tableColored.x1 = tableColored.x4 = 150, tableColored.x2 = tableColored.x3 = 190;
    tableColored.y1 = tableColored.y2 = 45, tableColored.y3 = tableColored.y4 = 55;
    AddObject(e, tableColored);

    // A full-width square one character high, upright and turned by 90 degrees.
    AddObject(e, TextAlong(On(0, 1, 4), 100, 100, 10, 0, "■", 10));
    AddObject(e, TextAlong(On(0, 1, 4), 80, 20, 10, 90, "■", 10));

    // A definition of one line along x, inserted turned by 90 degrees and scaled by 1.5.
    CDataList bar;
    bar.number = 7;
    AddObject(bar.members, Line(On(0, 0, 5), 0, 0, 20, 0));
    Define(d, bar);
    CDataBlock insert = InsertOf(7, 120, 20, kPi / 2, 1.5);
    insert.common = On(0, 5, 1);
    AddObject(e, insert);

    AddObject(e, Line(On(0, 1, 120), 10, 10, 60, 10));  // an extended colour number

    CDataSunpou dimension;
    dimension.common = On(0, 1, 7);
    dimension.line = Line(On(0, 1, 7), 10, 30, 60, 30);
    dimension.label = TextAlong(On(0, 1, 7), 30, 31, 3, 0, "50", 3);
    dimension.auxLine1 = Line(On(0, 1, 6), 10, 20, 10, 45);
    AddObject(e, dimension);

    AddObject(e, Line(On(0, 6, 1), 140, 130, 190, 130));
    d.header.layerState[LayerIndex(0, 6)] = 0;
    AddObject(e, Line(On(0, 5, 1), 140, 140, 190, 140));
    return d;
}

struct PixelCase {
    const char* what;
    double x, y;                       // drawing coordinates
    std::optional<ScreenColor> color;  // nullopt: the background must show there
};

// Where EveryKindDrawing shows which colour.
inline std::vector<PixelCase> EveryKindPixels() {
    return {
        {"frame, bottom left corner", 0, 0, kBlack},
        {"frame, top right corner", 200, 150, kBlack},
        {"line across", 30, 75, kRed},
        {"circle, east", 60, 115, kGreen},
        {"circle, north", 40, 135, kGreen},
        {"circle, centre not filled", 40, 115, std::nullopt},
        {"solid in its own colour", 170, 25, ScreenColor{0xCC, 0x66, 0x33}},
        {"solid in a colour of the table", 170, 50, kGreen},
        {"upright text, inside its box", 105, 105, kBlue},
        {"upright text, below its start point", 105, 97, std::nullopt},
        {"upright text, left of its start point", 97, 105, std::nullopt},
        {"turned text, to the left of its line", 75, 25, kBlue},
        {"turned text, not to the right", 85, 25, std::nullopt},
        {"turned insert, along y", 120, 40, kMagenta},
        {"turned insert, scaled by 1.5", 120, 47, kMagenta},
        {"turned insert, ends at 1.5 times its length", 120, 54, std::nullopt},
        {"turned insert, not along x", 135, 20, std::nullopt},
        {"extended colour 120", 35, 10, kTeal},
        {"dimension line", 35, 30, kBrown},
        {"dimension auxiliary line", 10, 40, kCyan},
    };
}

// Layer 0-6 hidden, layer 1-3 shown in the hidden group 1, layer 1-4 hidden in it; a black line
// across each, at y 100, 50 and 25.
inline JwwData HiddenLayersDrawing() {
    JwwData drawing = FramedDrawing();
    EntityList& e = drawing.store.entities;
    AddObject(e, Line(On(0, 6, 1), 20, 100, 180, 100));
    AddObject(e, Line(On(1, 3, 1), 20, 50, 180, 50));
    AddObject(e, Line(On(1, 4, 1), 20, 25, 180, 25));
    drawing.header.layerState[LayerIndex(0, 6)] = 0;
    drawing.header.layerState[LayerIndex(1, 4)] = 0;
    drawing.header.groupState[1] = 0;
    return drawing;
}

// A red line of line type 2 at y 75 and a solid one at y 100, from x 10 to 190.
inline JwwData DashedLineDrawing() {
    JwwData drawing = FramedDrawing();
    AddObject(drawing.store.entities, Line(On(0, 1, 2, 2), 10, 75, 190, 75));
    AddObject(drawing.store.entities, Line(On(0, 1, 2, 1), 10, 100, 190, 100));
    return drawing;
}

struct PixelSpot {
    double x, y;
};

struct ArcCase {
    const char* what;
    double startDegrees, sweepDegrees, tiltDegrees, flatness;
    int fullCircle;
    std::vector<PixelSpot> on, off;  // drawing coordinates around the centre (100, 75), radius 50
};

inline std::vector<ArcCase> ArcCases() {
    const double d = 50 * std::sqrt(0.5);  // 45 degrees on the circle
    const double ex = 50 * std::cos(std::numbers::pi / 4), ey = 25 * std::sin(std::numbers::pi / 4);  // on the flat ellipse
    return {
        {"anticlockwise quarter", 0, 90, 0, 1, 0, {{100 + d, 75 + d}}, {{100 + d, 75 - d}, {100 - d, 75 + d}}},
        {"clockwise quarter", 0, -90, 0, 1, 0, {{100 + d, 75 - d}}, {{100 + d, 75 + d}}},
        {"start beyond a half turn", 180, 90, 0, 1, 0, {{100 - d, 75 - d}}, {{100 + d, 75 + d}, {100 - d, 75 + d}}},
        {"full circle", 0, 360, 0, 1, 1, {{100 - d, 75 - d}, {100 + d, 75 + d}}, {{100, 75}}},
        {"ellipse, flat along y", 0, 360, 0, 0.5, 1, {{150, 75}, {100, 100}}, {{100, 125}}},
        {"ellipse tilted upright", 0, 360, 90, 0.5, 1, {{100, 125}, {75, 75}}, {{150, 75}}},
        {"elliptic arc, angles from the tilted axis", 0, 90, 90, 0.5, 0,
         {{100, 125}, {100 - ey, 75 + ex}}, {{100 + ey, 75 + ex}, {100, 25}}},
    };
}

// The framed drawing with the arc of a case in green.
inline JwwData ArcDrawing(const ArcCase& c) {
    constexpr double kRadians = std::numbers::pi / 180;
    JwwData drawing = FramedDrawing();
    CDataEnko arc = Arc(On(0, 1, 3), 100, 75, 50, c.startDegrees * kRadians, c.sweepDegrees * kRadians, c.flatness,
                        c.tiltDegrees * kRadians);
    arc.fullCircle = c.fullCircle;
    AddObject(drawing.store.entities, arc);
    return drawing;
}

}  // namespace kestrin::testing

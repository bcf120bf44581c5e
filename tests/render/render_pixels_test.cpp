// Known pixels of drawings built in memory: every kind of object where and in the colour it
// belongs, the layer marking, the fitting, the clipping and the view transform.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <numbers>

#include "model/layer_selection.h"
#include "tests/render/test_drawing.h"
#include "tests/support/corpus.h"

namespace kestrin::render::testing {
namespace {

constexpr double kPi = std::numbers::pi;

// One of each kind of object, each away from the others. The block insert and one line lie on
// layer 0-5; a line lies on layer 0-6, hidden in the drawing.
JwwData EveryKindDrawing() {
    JwwData d = FramedDrawing();
    EntityList& e = d.store.entities;
    AddObject(e, Line(On(0, 1, 2), 0, 75, 200, 75));  // across the frame

    CDataEnko circle;
    circle.common = On(0, 1, 3);
    circle.centerX = 40;
    circle.centerY = 115;
    circle.radius = 20;
    circle.arcAngle = 2 * kPi;
    circle.flatness = 1;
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
    AddObject(e, Text(On(0, 1, 4), 100, 100, 10, 0, "■", 10));
    AddObject(e, Text(On(0, 1, 4), 80, 20, 10, 90, "■", 10));

    // A definition of one line along x, inserted turned by 90 degrees and scaled by 1.5.
    CDataList bar;
    bar.number = 7;
    AddObject(bar.members, Line(On(0, 0, 5), 0, 0, 20, 0));
    d.store.blockDefinitions.append(bar);
    d.store.blockIndexByNumber.set(7, 1);
    CDataBlock insert;
    insert.common = On(0, 5, 1);
    insert.refX = 120;
    insert.refY = 20;
    insert.scaleX = insert.scaleY = 1.5;
    insert.rotation = kPi / 2;
    insert.number = 7;
    AddObject(e, insert);

    AddObject(e, Line(On(0, 1, 120), 10, 10, 60, 10));  // an extended colour number

    CDataSunpou dimension;
    dimension.common = On(0, 1, 7);
    dimension.line = Line(On(0, 1, 7), 10, 30, 60, 30);
    dimension.label = Text(On(0, 1, 7), 30, 31, 3, 0, "50", 3);
    dimension.auxLine1 = Line(On(0, 1, 6), 10, 20, 10, 45);
    AddObject(e, dimension);

    AddObject(e, Line(On(0, 6, 1), 140, 130, 190, 130));
    d.header.layerState[LayerIndex(0, 6)] = 0;
    AddObject(e, Line(On(0, 5, 1), 140, 140, 190, 140));
    return d;
}

struct PixelCase {
    const char* what;
    double x, y;   // drawing coordinates
    QColor color;  // invalid: the background must show there
};

TEST(RenderPixels, EveryKindOfObjectLandsWhereAndInTheColourItShould) {
    const QImage image = Picture(EveryKindDrawing());
    const PixelCase cases[] = {
        {"frame, bottom left corner", 0, 0, kBlack},
        {"frame, top right corner", 200, 150, kBlack},
        {"line across", 30, 75, kRed},
        {"circle, east", 60, 115, kGreen},
        {"circle, north", 40, 135, kGreen},
        {"circle, centre not filled", 40, 115, QColor()},
        {"solid in its own colour", 170, 25, QColor(0xCC, 0x66, 0x33)},
        {"solid in a colour of the table", 170, 50, kGreen},
        {"upright text, inside its box", 105, 105, kBlue},
        {"upright text, below its start point", 105, 97, QColor()},
        {"upright text, left of its start point", 97, 105, QColor()},
        {"turned text, to the left of its line", 75, 25, kBlue},
        {"turned text, not to the right", 85, 25, QColor()},
        {"turned insert, along y", 120, 40, kMagenta},
        {"turned insert, scaled by 1.5", 120, 47, kMagenta},
        {"turned insert, ends at 1.5 times its length", 120, 54, QColor()},
        {"turned insert, not along x", 135, 20, QColor()},
        {"extended colour 120", 35, 10, kTeal},
        {"dimension line", 35, 30, kBrown},
        {"dimension auxiliary line", 10, 40, kCyan},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.color.isValid()) {
            EXPECT_TRUE(InkedNear(image, c.x, c.y, c.color)) << image.pixelColor(Device(c.x, c.y)).name().toStdString();
        } else {
            EXPECT_TRUE(BlankNear(image, c.x, c.y));
        }
    }
    // Hidden layers are faint: lighter than their own colour, darker than the background.
    const QColor hidden = image.pixelColor(Device(165, 130));
    EXPECT_GT(hidden.red(), 150);
    EXPECT_LT(hidden.red(), 255);
    EXPECT_EQ(hidden.red(), hidden.green());
}

TEST(RenderPixels, MarkedLayersAreHighlightedOrLeftOut) {
    const JwwData drawing = EveryKindDrawing();
    LayerSelection selection;
    selection.selected[LayerIndex(0, 5)] = 1;
    RenderOptions options = PixelOptions();
    options.selection = &selection;

    const QImage marked = Picture(drawing, options);
    EXPECT_TRUE(InkedNear(marked, 165, 140, options.highlight));
    EXPECT_TRUE(InkedNear(marked, 120, 40, options.highlight)) << "an insert deletes its whole picture";
    EXPECT_TRUE(InkedNear(marked, 30, 75, kRed)) << "unmarked layers keep their colours";
    EXPECT_TRUE(InkedNear(marked, 0, 0, kBlack));

    options.showResultOnly = true;
    const QImage result = Picture(drawing, options);
    EXPECT_TRUE(BlankNear(result, 165, 140));
    EXPECT_TRUE(BlankNear(result, 120, 40));
    EXPECT_TRUE(InkedNear(result, 30, 75, kRed));
    EXPECT_TRUE(InkedNear(result, 0, 0, kBlack)) << "the frame stays where it was";

    // An exemption keeps the marked layer: its objects are drawn as they are.
    const JwwHeader& header = drawing.header;
    ASSERT_EQ(header.layerState[LayerIndex(0, 5)], 2);
    selection.excludeOptions[kExcludeEditable] = 1;
    selection.exclusionMode = true;
    const QImage exempted = Picture(drawing, options);
    EXPECT_TRUE(InkedNear(exempted, 165, 140, kBlack));
    EXPECT_TRUE(InkedNear(exempted, 120, 40, kMagenta));
}

// A layer hidden itself, which "非表示レイヤは除外" exempts, fades more than a shown layer of a
// hidden group, which it does not exempt.
TEST(RenderPixels, AHiddenLayerFadesMoreThanAShownLayerOfAHiddenGroup) {
    JwwData drawing = FramedDrawing();
    EntityList& e = drawing.store.entities;
    AddObject(e, Line(On(0, 6, 1), 20, 100, 180, 100));  // layer 0-6, hidden
    AddObject(e, Line(On(1, 3, 1), 20, 50, 180, 50));    // layer 1-3, shown, in hidden group 1
    AddObject(e, Line(On(1, 4, 1), 20, 25, 180, 25));    // layer 1-4, hidden, in hidden group 1
    drawing.header.layerState[LayerIndex(0, 6)] = 0;
    drawing.header.layerState[LayerIndex(1, 4)] = 0;
    drawing.header.groupState[1] = 0;
    const QImage image = Picture(drawing);
    const QColor hiddenLayer = image.pixelColor(Device(100, 100));
    const QColor inHiddenGroup = image.pixelColor(Device(100, 50));
    EXPECT_EQ(image.pixelColor(Device(100, 25)), hiddenLayer) << "a hidden layer is hidden, whatever its group";
    EXPECT_TRUE(InkedNear(image, 0, 0, kBlack));
    EXPECT_LT(inHiddenGroup.red(), hiddenLayer.red() - 40) << "the two can be told apart";
    EXPECT_GT(inHiddenGroup.red(), 60) << "still fainter than a shown layer";
    EXPECT_LT(hiddenLayer.red(), 255);

    // Marked, with hidden layers exempt: the shown layer of the hidden group is deleted all the same.
    LayerSelection selection;
    selection.selected[LayerIndex(1, 3)] = 1;
    selection.selected[LayerIndex(1, 4)] = 1;
    selection.excludeOptions[kExcludeHidden] = 1;
    selection.exclusionMode = true;
    RenderOptions options = PixelOptions();
    options.selection = &selection;
    const QImage marked = Picture(drawing, options);
    EXPECT_TRUE(InkedNear(marked, 100, 50, options.highlight));
    EXPECT_EQ(marked.pixelColor(Device(100, 25)), hiddenLayer) << "the hidden layer is exempt";
}

TEST(RenderPixels, PatternedLineTypesLeaveGaps) {
    JwwData drawing = FramedDrawing();
    AddObject(drawing.store.entities, Line(On(0, 1, 2, 2), 10, 75, 190, 75));  // line type 2
    AddObject(drawing.store.entities, Line(On(0, 1, 2, 1), 10, 100, 190, 100));
    const QImage image = Picture(drawing);
    auto inkedAlong = [&](double y) {
        int inked = 0;
        for (double x = 20; x <= 180; x += 0.5) inked += image.pixelColor(Device(x, y)) == kRed ? 1 : 0;
        return inked;
    };
    const int samples = 321;
    EXPECT_EQ(inkedAlong(100), samples);
    const int dashed = inkedAlong(75);
    EXPECT_GT(dashed, samples / 5);
    EXPECT_LT(dashed, samples * 4 / 5);
}

struct ArcCase {
    const char* what;
    double startDegrees, sweepDegrees, tiltDegrees, flatness;
    int fullCircle;
    std::vector<QPointF> on, off;  // drawing coordinates around the centre (100, 75), radius 50
};

TEST(RenderPixels, ArcsFollowTheirStartSweepTiltAndFlatness) {
    const double d = 50 * std::sqrt(0.5);  // 45 degrees on the circle
    const double ex = 50 * std::cos(kPi / 4), ey = 25 * std::sin(kPi / 4);  // 45 degrees on the flat ellipse
    const ArcCase cases[] = {
        {"anticlockwise quarter", 0, 90, 0, 1, 0, {{100 + d, 75 + d}}, {{100 + d, 75 - d}, {100 - d, 75 + d}}},
        {"clockwise quarter", 0, -90, 0, 1, 0, {{100 + d, 75 - d}}, {{100 + d, 75 + d}}},
        {"start beyond a half turn", 180, 90, 0, 1, 0, {{100 - d, 75 - d}}, {{100 + d, 75 + d}, {100 - d, 75 + d}}},
        {"full circle", 0, 360, 0, 1, 1, {{100 - d, 75 - d}, {100 + d, 75 + d}}, {{100, 75}}},
        {"ellipse, flat along y", 0, 360, 0, 0.5, 1, {{150, 75}, {100, 100}}, {{100, 125}}},
        {"ellipse tilted upright", 0, 360, 90, 0.5, 1, {{100, 125}, {75, 75}}, {{150, 75}}},
        {"elliptic arc, angles from the tilted axis", 0, 90, 90, 0.5, 0,
         {{100, 125}, {100 - ey, 75 + ex}}, {{100 + ey, 75 + ex}, {100, 25}}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.what);
        JwwData drawing = FramedDrawing();
        CDataEnko arc;
        arc.common = On(0, 1, 3);
        arc.centerX = 100;
        arc.centerY = 75;
        arc.radius = 50;
        arc.startAngle = c.startDegrees * kPi / 180;
        arc.arcAngle = c.sweepDegrees * kPi / 180;
        arc.tiltAngle = c.tiltDegrees * kPi / 180;
        arc.flatness = c.flatness;
        arc.fullCircle = c.fullCircle;
        AddObject(drawing.store.entities, arc);
        const QImage image = Picture(drawing);
        for (const QPointF& p : c.on) EXPECT_TRUE(InkedNear(image, p.x(), p.y(), kGreen)) << p.x() << "," << p.y();
        for (const QPointF& p : c.off) EXPECT_TRUE(BlankNear(image, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST(RenderFit, TheDrawingFillsTheTargetWithinItsMarginAndNothingLeavesTheTarget) {
    const JwwData drawing = EveryKindDrawing();
    const QImage fitted = Picture(drawing);
    QRect inked;
    for (int y = 0; y < fitted.height(); ++y) {
        for (int x = 0; x < fitted.width(); ++x) {
            if (fitted.pixelColor(x, y) != kWhite) inked |= QRect(x, y, 1, 1);
        }
    }
    // The frame is 400 x 300 pixels between the margins; its lines are three pixels wide.
    EXPECT_GE(inked.left(), 17);
    EXPECT_LE(inked.left(), 20);
    EXPECT_GE(inked.top(), 17);
    EXPECT_LE(inked.top(), 20);
    EXPECT_LE(inked.right(), kWidth - 18);
    EXPECT_GE(inked.right(), kWidth - 21);
    EXPECT_LE(inked.bottom(), kHeight - 18);
    EXPECT_GE(inked.bottom(), kHeight - 21);

    // Zoomed in and panned, into a target inside a larger image: the picture overflows the
    // target, and the pixels outside it are left as they were.
    const QColor untouched(1, 2, 3);
    QImage image(640, 540, QImage::Format_RGB32);
    image.fill(untouched);
    const QRect target(100, 100, kWidth, kHeight);
    {
        QPainter painter(&image);
        RenderDrawing(painter, drawing, target, PixelOptions(), ViewTransform{4.0, QPointF(37, -23)});
    }
    int outsideTouched = 0, insideUntouched = 0, insideInked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!target.contains(x, y)) {
                outsideTouched += c != untouched ? 1 : 0;
            } else {
                insideUntouched += c == untouched ? 1 : 0;
                insideInked += c != kWhite ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_EQ(insideUntouched, 0) << "the target is filled with the background";
    EXPECT_GT(insideInked, 1000);
}

TEST(RenderFit, ZoomAroundKeepsTheDrawingPointUnderTheCursor) {
    const QRectF frame(-30, 10, 300, 120);
    const QRectF target(5, 7, 800, 600);
    const ViewTransform start{1.7, QPointF(40, -15)};
    const QPointF cursor(612, 133);
    const QPointF underCursor = DrawingToDevice(frame, target, 16, start).inverted().map(cursor);
    for (double factor : {1.25, 0.5, 8.0}) {
        const ViewTransform zoomed = ZoomAround(start, target, cursor, factor);
        EXPECT_DOUBLE_EQ(zoomed.zoom, start.zoom * factor);
        const QPointF after = DrawingToDevice(frame, target, 16, zoomed).map(underCursor);
        EXPECT_NEAR(after.x(), cursor.x(), 1e-9);
        EXPECT_NEAR(after.y(), cursor.y(), 1e-9);
    }
    // Unzoomed, the frame's centre is the target's centre and y points up.
    const QTransform plain = DrawingToDevice(frame, target, 16);
    EXPECT_EQ(plain.map(frame.center()), target.center());
    EXPECT_LT(plain.map(QPointF(0, 100)).y(), plain.map(QPointF(0, 50)).y());
}

TEST(RenderSvg, TheSvgShowsWhatTheImageShows) {
    kestrin::testing::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder / "picture.svg").string());
    const JwwData drawing = EveryKindDrawing();
    LayerSelection selection;
    selection.selected[LayerIndex(0, 5)] = 1;
    RenderOptions options = PixelOptions();
    options.selection = &selection;
    ASSERT_TRUE(RenderToSvg(drawing, path, QSize(kWidth, kHeight), options));

    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        svg.render(&painter, QRectF(0, 0, kWidth, kHeight));
    }
    EXPECT_TRUE(InkedNear(image, 30, 75, kRed));
    EXPECT_TRUE(InkedNear(image, 165, 140, options.highlight));
    EXPECT_TRUE(InkedNear(image, 170, 25, QColor(0xCC, 0x66, 0x33)));
    EXPECT_TRUE(BlankNear(image, 40, 115));

    EXPECT_FALSE(RenderToSvg(drawing, QString::fromStdString((folder / "no" / "such.svg").string()),
                             QSize(kWidth, kHeight), options));
    EXPECT_FALSE(RenderToPng(drawing, QString::fromStdString((folder / "no" / "such.png").string()),
                             QSize(kWidth, kHeight), options));
}

}  // namespace
}  // namespace kestrin::render::testing

// Known pixels of drawings built in memory: every kind of object where and in the colour it
// belongs, the layer marking, the fitting, the clipping and the view transform.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <numbers>

#include "model/layer_selection.h"
#include "tests/render/test_drawing.h"
#include "tests/support/known_pixels.h"
#include "tests/support/corpus.h"

namespace kestrin::render::testing {
namespace {

using kestrin::testing::ArcCase;
using kestrin::testing::ArcCases;
using kestrin::testing::ArcDrawing;
using kestrin::testing::EveryKindDrawing;
using kestrin::testing::EveryKindPixels;
using kestrin::testing::PixelCase;

TEST(RenderPixels, EveryKindOfObjectLandsWhereAndInTheColourItShould) {
    const QImage image = Picture(EveryKindDrawing());
    for (const PixelCase& c : EveryKindPixels()) {
        SCOPED_TRACE(c.what);
        if (c.color) {
            EXPECT_TRUE(InkedNear(image, c.x, c.y, ToQColor(*c.color))) << image.pixelColor(Device(c.x, c.y)).name().toStdString();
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
    const JwwData drawing = kestrin::testing::HiddenLayersDrawing();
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
    const QImage image = Picture(kestrin::testing::DashedLineDrawing());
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

TEST(RenderPixels, ArcsFollowTheirStartSweepTiltAndFlatness) {
    for (const ArcCase& c : ArcCases()) {
        SCOPED_TRACE(c.what);
        const QImage image = Picture(ArcDrawing(c));
        for (const auto& p : c.on) EXPECT_TRUE(InkedNear(image, p.x, p.y, kGreen)) << p.x << "," << p.y;
        for (const auto& p : c.off) EXPECT_TRUE(BlankNear(image, p.x, p.y)) << p.x << "," << p.y;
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

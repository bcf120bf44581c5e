// Known pixels of drawings built in memory: the checks every painter answers to, run against the
// Qt painter and the SVG painter, and the Qt painter's fitting, clipping and view transform.
#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>
#include <numbers>

#include "model/layer_selection.h"
#include "tests/render/test_drawing.h"
#include "render_svg/svg_picture.h"
#include "scene/build_scene.h"
#include "tests/support/known_pixels.h"
#include "tests/support/painter_conformance.h"
#include "tests/support/corpus.h"

namespace kestrin::render::testing {
namespace {

using kestrin::testing::EveryKindDrawing;

// The pixels of a picture, for the checks every painter answers to.
kestrin::testing::PaintedPixels PaintedOf(const QImage& image) {
    // One known format whatever the painter returned, so that the channels read below are plain
    // 8-bit values.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    kestrin::testing::PaintedPixels painted;
    painted.width = rgb.width();
    painted.height = rgb.height();
    // Both factors are widened before the multiplication, so the product is not computed in int.
    painted.colors.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    // Row by row from the top: pixel (x, y) becomes entry y * width + x, so in a picture 10 wide,
    // (3, 2) is entry 23.
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            painted.colors.push_back({qRed(p), qGreen(p), qBlue(p)});
        }
    }
    return painted;
}

// Starts from the exact-colour options and takes over the selection and the result-only switch.
// The selection is held by pointer, so it has to outlive the returned options.
RenderOptions OptionsOf(const scene::SceneOptions& look) {
    RenderOptions options = PixelOptions();
    options.selection = look.selection;
    options.showResultOnly = look.showResultOnly;
    return options;
}

// The Qt painter, as the preview and kestrin-cli render's PNG pictures use it.
struct QtPainter {
    // The conformance checks are instantiated with this type and SvgPainter, so both need the same
    // static signature.
    static kestrin::testing::PaintedPixels Paint(const JwwData& drawing, const scene::SceneOptions& look) {
        return PaintedOf(Picture(drawing, OptionsOf(look)));
    }
};

// The SVG painter, its document drawn by Qt's SVG renderer without antialiasing.
struct SvgPainter {
    static kestrin::testing::PaintedPixels Paint(const JwwData& drawing, const scene::SceneOptions& look) {
        render_svg::SvgPictureOptions picture;
        picture.width = kWidth;
        picture.height = kHeight;
        // Size, line width and margin are those the Qt painter gets, so one set of expected pixel
        // positions serves both painters.
        picture.lineWidth = PixelOptions().lineWidth;
        picture.margin = kMargin;
        const std::string svg = render_svg::SceneToSvg(scene::BuildScene(drawing, look), picture);
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        // A fatal assertion returns without a value and cannot be used in a function that returns
        // pixels, so this one records the failure and goes on.
        EXPECT_TRUE(renderer.isValid());
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // A new QImage has undefined contents, so it needs filling before anything is drawn.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            // Smoothed edges would blend colours, and the checks compare exact ones.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            renderer.render(&painter, QRectF(0, 0, kWidth, kHeight));
        }
        return PaintedOf(image);
    }
};

}  // namespace
}  // namespace kestrin::render::testing

namespace kestrin::testing {
// GoogleTest looks the suite up by its unqualified name, so both instantiations stand in the
// namespace of PainterConformance. The prefixes tell the two painters' results apart.
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PainterConformance, render::testing::QtPainter);
INSTANTIATE_TYPED_TEST_SUITE_P(Svg, PainterConformance, render::testing::SvgPainter);
}  // namespace kestrin::testing

namespace kestrin::render::testing {
namespace {

TEST(RenderFit, TheDrawingFillsTheTargetWithinItsMarginAndNothingLeavesTheTarget) {
    const JwwData drawing = EveryKindDrawing();
    const QImage fitted = Picture(drawing);
    // Starts null, and uniting a null rectangle with another gives the other, so this ends as the
    // smallest rectangle around all pixels that are not white.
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
    // QRect::right() is the last column inside, left + width - 1. The limits mirror the left ones:
    // 17 to 20 columns in from the edge are kWidth - 1 - 17 = kWidth - 18 down to kWidth - 21.
    EXPECT_LE(inked.right(), kWidth - 18);
    EXPECT_GE(inked.right(), kWidth - 21);
    EXPECT_LE(inked.bottom(), kHeight - 18);
    EXPECT_GE(inked.bottom(), kHeight - 21);

    // Zoomed in and panned, into a target inside a larger image: the picture overflows the
    // target, and the pixels outside it are left as they were.
    const QColor untouched(1, 2, 3);
    QImage image(640, 540, QImage::Format_RGB32);
    image.fill(untouched);
    // Set off from the image's corner, so that a painter that ignores the target's origin, or does
    // not clip, colours pixels outside it.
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
                // A pixel still in the starting colour was missed by the background fill.
                insideUntouched += c == untouched ? 1 : 0;
                insideInked += c != kWhite ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_EQ(insideUntouched, 0) << "the target is filled with the background";
    // A bare background would satisfy the two checks above; this one asks that the zoomed drawing
    // was painted too.
    EXPECT_GT(insideInked, 1000);
}

TEST(RenderFit, ZoomAroundKeepsTheDrawingPointUnderTheCursor) {
    const QRectF frame(-30, 10, 300, 120);
    const QRectF target(5, 7, 800, 600);
    const ViewTransform start{1.7, QPointF(40, -15)};
    const QPointF cursor(612, 133);
    // The inverse transform turns the cursor's position into the drawing point that lies under it
    // before zooming.
    const QPointF underCursor = DrawingToDevice(frame, target, 16, start).inverted().map(cursor);
    // A step in, a step out and a large jump; each begins again from the same start view, so
    // errors do not add up.
    for (double factor : {1.25, 0.5, 8.0}) {
        const ViewTransform zoomed = ZoomAround(start, target, cursor, factor);
        EXPECT_DOUBLE_EQ(zoomed.zoom, start.zoom * factor);
        // The same drawing point, sent through the new view, has to land on the cursor again. The
        // tolerance covers rounding in the inverse and the two mappings.
        const QPointF after = DrawingToDevice(frame, target, 16, zoomed).map(underCursor);
        EXPECT_NEAR(after.x(), cursor.x(), 1e-9);
        EXPECT_NEAR(after.y(), cursor.y(), 1e-9);
    }
    // Unzoomed, the frame's centre is the target's centre and y points up.
    const QTransform plain = DrawingToDevice(frame, target, 16);
    // The frame's centre (-30 + 150, 10 + 60) = (120, 70) has to land on (5 + 400, 7 + 300) =
    // (405, 307).
    EXPECT_EQ(plain.map(frame.center()), target.center());
    // Device y grows downwards, so the higher drawing point gets the smaller value.
    EXPECT_LT(plain.map(QPointF(0, 100)).y(), plain.map(QPointF(0, 50)).y());
}

TEST(RenderSvg, TheSvgShowsWhatTheImageShows) {
    kestrin::testing::TemporaryFolder folder;
    const QString path = QString::fromStdString((folder / "picture.svg").string());
    const JwwData drawing = EveryKindDrawing();
    LayerSelection selection;
    // Marks one layer, so that the highlight has something to colour; the options keep only a
    // pointer to this selection, which lives until the end of the test.
    selection.selected[LayerIndex(0, 5)] = 1;
    RenderOptions options = PixelOptions();
    options.selection = &selection;
    ASSERT_TRUE(RenderToSvg(drawing, path, QSize(kWidth, kHeight), options));

    QSvgRenderer svg(path);
    ASSERT_TRUE(svg.isValid());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Black, unlike the fill in SvgPainter: white found below must come from the SVG's own
    // background.
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        svg.render(&painter, QRectF(0, 0, kWidth, kHeight));
    }
    EXPECT_TRUE(InkedNear(image, 30, 75, kRed));
    // The highlight colour at this point comes from the marked layer; the red point before it
    // keeps its own colour.
    EXPECT_TRUE(InkedNear(image, 165, 140, options.highlight));
    EXPECT_TRUE(InkedNear(image, 170, 25, QColor(0xCC, 0x66, 0x33)));
    EXPECT_TRUE(BlankNear(image, 40, 115));

    // The folder "no" does not exist, and both writers are to return false for it.
    EXPECT_FALSE(RenderToSvg(drawing, QString::fromStdString((folder / "no" / "such.svg").string()),
                             QSize(kWidth, kHeight), options));
    EXPECT_FALSE(RenderToPng(drawing, QString::fromStdString((folder / "no" / "such.png").string()),
                             QSize(kWidth, kHeight), options));
}

}  // namespace
}  // namespace kestrin::render::testing

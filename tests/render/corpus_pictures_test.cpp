// Every corpus drawing drawn to a picture under screenshots/ in the build folder, as it is and
// with its busiest layer marked, for people to look at; checked for what a wrong fit, a wrong
// colour table or a missing highlight would break.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>

#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "render/drawing_render.h"
#include "tests/support/corpus.h"

namespace kestrin::render {
namespace {

using kestrin::testing::CorpusEntry;

constexpr int kWidth = 1600, kHeight = 1200;

std::filesystem::path ScreenshotFolder() {
    const std::filesystem::path folder = std::filesystem::path(KESTRIN_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

QString PicturePath(const CorpusEntry& entry, const char* suffix) {
    std::string name = entry.name;
    std::replace(name.begin(), name.end(), '/', '_');
    name = name.substr(0, name.size() - 4) + suffix + ".png";
    return QString::fromStdString((ScreenshotFolder() / name).string());
}

bool NearColor(QRgb pixel, const QColor& color, int tolerance) {
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
               std::abs(qBlue(pixel) - color.blue()) <=
           tolerance;
}

struct Ink {
    QRect box;                 // of every pixel that is not the background
    std::int64_t pixels = 0;
    std::int64_t highlighted = 0;
};

Ink InkOf(const QImage& image, const QColor& background, const QColor& highlight) {
    Ink ink;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (NearColor(line[x], background, 0)) continue;
            ++ink.pixels;
            if (NearColor(line[x], highlight, 60)) ++ink.highlighted;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right >= 0) ink.box = QRect(QPoint(left, top), QPoint(right, bottom));
    return ink;
}

TEST(CorpusPictures, EveryDrawingIsFittedIntoItsPictureAndItsBusiestLayerHighlighted) {
    const std::vector<CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    for (const CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        jww::DrawingContext context;
        JwwData& drawing = context.currentDrawing;
        ResetDrawing(drawing);
        ASSERT_TRUE(jww::ReadJwwFile(context, entry.path.string(), drawing));
        const QColor background = PenColor(drawing.header, 0);

        RenderOptions options;
        const QString plainPath = PicturePath(entry, "");
        ASSERT_TRUE(RenderToPng(drawing, plainPath, QSize(kWidth, kHeight), options));
        const QImage plain = QImage(plainPath).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(plain.size(), QSize(kWidth, kHeight));
        const Ink ink = InkOf(plain, background, options.highlight);
        EXPECT_GT(ink.pixels, 500);
        EXPECT_EQ(ink.highlighted, 0);
        // Fitted: the drawing stays inside the margin and nearly reaches it on both sides of one
        // axis (a text's box reaches further than its last glyph).
        const int m = static_cast<int>(options.margin);
        const QRect inner(m - 3, m - 3, kWidth - 2 * m + 6, kHeight - 2 * m + 6);
        EXPECT_TRUE(inner.contains(ink.box)) << ink.box.x() << "," << ink.box.y() << " " << ink.box.width() << "x"
                                             << ink.box.height();
        const int nearX = m + kWidth / 25, nearY = m + kHeight / 25;
        const bool fillsWidth = ink.box.left() <= nearX && ink.box.right() >= kWidth - 1 - nearX;
        const bool fillsHeight = ink.box.top() <= nearY && ink.box.bottom() >= kHeight - 1 - nearY;
        EXPECT_TRUE(fillsWidth || fillsHeight) << ink.box.x() << "," << ink.box.y() << " " << ink.box.width() << "x"
                                               << ink.box.height();

        // The layer with the most objects, marked: it shows in the highlight colour, and the
        // drawing as it will be written has none of it.
        const auto busiest = std::max_element(entry.objectsByLayer.begin(), entry.objectsByLayer.end(),
                                              [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(busiest, entry.objectsByLayer.end());
        LayerSelection selection;
        selection.selected[static_cast<std::size_t>(busiest->first)] = 1;
        options.selection = &selection;
        const QString markedPath = PicturePath(entry, ".marked");
        ASSERT_TRUE(RenderToPng(drawing, markedPath, QSize(kWidth, kHeight), options));
        EXPECT_GT(InkOf(QImage(markedPath).convertToFormat(QImage::Format_RGB32), background, options.highlight)
                      .highlighted,
                  20);
        options.showResultOnly = true;
        const QImage result = RenderToImage(drawing, QSize(kWidth, kHeight), options).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(InkOf(result, background, options.highlight).highlighted, 0);
    }
}

}  // namespace
}  // namespace kestrin::render

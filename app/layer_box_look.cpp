#include "app/layer_box_look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "app/font_faces.h"
#include "app/qt_text.h"
#include "desk/layer_box_captions.h"

namespace kestrin::app {
namespace {

const QString kFigures = QStringLiteral("0123456789");

// Empty pixels kept between the digit and the count, and before the next box.
constexpr int kSpacing = 1;

// The smallest pixel size of `family` whose figures are kCountDigitPixels high.
QFont SmallestReadable(const QFont& base) {
    QFont font = base;
    font.setBold(false);
    for (int pixels = kCountDigitPixels; pixels <= 4 * kCountDigitPixels; ++pixels) {
        font.setPixelSize(pixels);
        if (DigitHeight(font) >= kCountDigitPixels) break;
    }
    return font;
}

}  // namespace

int DigitHeight(const QFont& font) { return QFontMetrics(font).tightBoundingRect(kFigures).height(); }

QFont CountFont(const QFont& boxFont) {
    QFont best = SmallestReadable(boxFont);
    int bestWidth = QFontMetrics(best).horizontalAdvance(QStringLiteral("000"));
    const QStringList installed = QFontDatabase::families();
    for (const FaceNames& face : NarrowFigureFaces()) {
        const QString family = FirstInstalledFace({face}, installed);
        if (family.isEmpty()) continue;
        QFont candidate = boxFont;
        candidate.setFamilies({family});
        candidate = SmallestReadable(candidate);
        const int width = QFontMetrics(candidate).horizontalAdvance(QStringLiteral("000"));
        if (width < bestWidth) {
            best = candidate;
            bestWidth = width;
        }
    }
    return best;
}

LayerBoxLook LookOfLayerBox(const QRect& caption, int roomLeft, int roomRight, int rowTop, int rowBottom,
                            const QFont& boxFont,
                            const QFont& countFont, std::int64_t count) {
    LayerBoxLook look;
    const QFontMetrics digitMetrics(boxFont);
    const QFontMetrics countMetrics(countFont);
    const QRect digitInk = digitMetrics.tightBoundingRect(kFigures);
    const QRect figureInk = countMetrics.tightBoundingRect(kFigures);
    // The digit's figures on the row's first line, the count's on its last.
    look.digitAt = QPoint(caption.left(), rowTop - digitInk.top());
    look.belowAt = QPoint(caption.left(), rowBottom - figureInk.bottom());
    look.raised = rowTop + digitInk.height() + kSpacing <= look.belowAt.y() + figureInk.top();
    if (!look.raised || count <= 0) return look;

    // A count wider than the digit's room ends before the next box and may begin in the gap
    // after the check mark's square.
    const int left = std::min(roomLeft + kSpacing, caption.left());
    const auto fits = [&](const QString& text) {
        return left + countMetrics.horizontalAdvance(text) + kSpacing <= roomRight + 1;
    };
    look.below = ToQString(desk::LayerCountCaption(count, [&](const std::string& text) { return fits(ToQString(text)); }));
    look.countShown = !look.below.isEmpty() && look.below != QStringLiteral(u"…");
    const int width = countMetrics.horizontalAdvance(look.below);
    look.belowAt.setX(std::max(left, std::min(caption.left(), roomRight + 1 - kSpacing - width)));
    const QRect ink = countMetrics.tightBoundingRect(look.below);
    look.belowBounds = QRect(look.belowAt + ink.topLeft(), ink.size());
    return look;
}

}  // namespace kestrin::app

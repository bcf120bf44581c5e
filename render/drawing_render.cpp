#include "render/drawing_render.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "render/scene.h"
#include "render/text_layout.h"

namespace kestrin::render {
namespace {

using detail::SceneSink;
using detail::Stroke;

// Collects the extent of everything drawn, in drawing coordinates.
class BoundsSink final : public SceneSink {
public:
    void placement(const QTransform& toDrawing) override { placed_ = toDrawing; }
    void line(const QLineF& line, const Stroke&) override {
        add(placed_.map(line.p1()));
        add(placed_.map(line.p2()));
    }
    void path(const QPainterPath& path, const Stroke&) override { add(placed_.map(path).boundingRect()); }
    void solid(const QPolygonF& corners, const QColor&) override {
        for (const QPointF& p : corners) add(placed_.map(p));
    }
    void point(const QPointF& at, const QColor&, double) override { add(placed_.map(at)); }
    void text(const CDataMoji& text, const QColor&) override {
        detail::TextLayout layout;
        if (!detail::LayoutText(text, layout)) return;
        for (const QPointF& p : layout.box()) add(placed_.map(p));
    }

    std::optional<QRectF> bounds() const {
        if (!any_) return std::nullopt;
        return QRectF(QPointF(minX_, minY_), QPointF(maxX_, maxY_));
    }

private:
    void add(const QPointF& p) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return;
        minX_ = std::min(minX_, p.x());
        minY_ = std::min(minY_, p.y());
        maxX_ = std::max(maxX_, p.x());
        maxY_ = std::max(maxY_, p.y());
        any_ = true;
    }
    void add(const QRectF& r) {
        add(r.topLeft());
        add(r.bottomRight());
    }

    QTransform placed_;
    bool any_ = false;
    double minX_ = std::numeric_limits<double>::max(), minY_ = std::numeric_limits<double>::max();
    double maxX_ = std::numeric_limits<double>::lowest(), maxY_ = std::numeric_limits<double>::lowest();
};

// The families tried for a drawing's font: the font itself where the system has it, then
// Japanese fonts of the same kind (mincho or gothic, proportional or not), so that Japanese
// text never falls back to a font without kana and kanji.
QStringList FamiliesFor(const QString& fontName) {
    QString name = fontName.trimmed();
    if (name.startsWith(u'@')) name.remove(0, 1);  // the vertical-writing form of a font
    QStringList families;
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) families << name;
    const bool mincho = name.contains(QStringLiteral("明朝")) || name.contains(QStringLiteral("mincho"), Qt::CaseInsensitive);
    const bool proportional = name.contains(QStringLiteral("Ｐ")) || name.contains(QStringLiteral(" P"));
    if (mincho) {
        families << (proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho"))
                 << QStringLiteral("IPAexMincho") << QStringLiteral("Noto Serif CJK JP") << QStringLiteral("Noto Serif JP")
                 << QStringLiteral("MS Mincho") << QStringLiteral("Yu Mincho");
    }
    families << (proportional ? QStringLiteral("IPAPGothic") : QStringLiteral("IPAGothic"))
             << QStringLiteral("IPAexGothic") << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("Noto Sans JP")
             << QStringLiteral("TakaoGothic") << QStringLiteral("VL Gothic") << QStringLiteral("MS Gothic")
             << QStringLiteral("Yu Gothic") << QStringLiteral("Meiryo") << QStringLiteral("Hiragino Sans");
    return families;
}

// Glyphs are shaped at this pixel size and scaled into their cells.
constexpr double kReferencePixels = 100.0;

struct FontEntry {
    QFont font;
    double ascent = 0, descent = 0;
    QHash<QString, double> advances;
};

// Draws the primitives with a QPainter. Lines in a row with the same stroke and placement go
// out in one call.
class PainterSink final : public SceneSink {
public:
    PainterSink(QPainter& painter, const JwwHeader& header, const RenderOptions& options, const QTransform& toDevice)
        : painter_(painter), header_(header), options_(options), toDevice_(toDevice) {
        painter_.setBrush(Qt::NoBrush);
    }

    void placement(const QTransform& toDrawing) override {
        flush();
        full_ = toDrawing * toDevice_;
        painter_.setTransform(full_);
    }

    void line(const QLineF& line, const Stroke& stroke) override {
        if (!pending_.empty() && !(stroke == pendingStroke_)) flush();
        pendingStroke_ = stroke;
        pending_.push_back(line);
    }

    void path(const QPainterPath& path, const Stroke& stroke) override {
        flush();
        usePen(stroke);
        painter_.drawPath(path);
    }

    void solid(const QPolygonF& corners, const QColor& color) override {
        flush();
        QPen pen(color);
        pen.setCosmetic(true);
        pen.setWidthF(options_.lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        setPen(pen);
        painter_.setBrush(color);
        painter_.drawPolygon(corners);
        painter_.setBrush(Qt::NoBrush);
    }

    void point(const QPointF& at, const QColor& color, double widthFactor) override {
        flush();
        QPen pen(color);
        pen.setCosmetic(true);
        pen.setWidthF(3.0 * options_.lineWidth * widthFactor);
        pen.setCapStyle(Qt::RoundCap);
        setPen(pen);
        painter_.drawPoint(at);
    }

    void text(const CDataMoji& text, const QColor& color) override {
        flush();
        detail::TextLayout layout;
        if (!detail::LayoutText(text, layout)) return;
        // Texts less than a pixel high would only smudge.
        const double deviceScale = std::sqrt(std::abs(full_.determinant()));
        if (deviceScale * std::abs(layout.height) < 1.0) return;

        FontEntry& font = fontFor(text.fontName.utf8());
        painter_.setFont(font.font);
        QPen pen(color);
        setPen(pen);
        const double cellHeight = font.ascent + font.descent;
        const double scaleY = layout.height / cellHeight;
        QTransform along;
        along.translate(layout.start.x(), layout.start.y());
        along.rotateRadians(layout.angle);
        for (const detail::TextCell& cell : layout.cells) {
            double advance = font.advances.value(cell.glyph, -1.0);
            if (advance < 0) {
                advance = QFontMetricsF(font.font).horizontalAdvance(cell.glyph);
                if (advance <= 0) advance = kReferencePixels;
                font.advances.insert(cell.glyph, advance);
            }
            // A superscript or subscript is drawn at kScriptSize, centred in its cell, its box at
            // the top or the bottom of the line.
            constexpr double kScriptSize = 0.6;
            const bool script = cell.script != detail::TextCell::Script::normal;
            const double size = script ? kScriptSize : 1.0;
            const double bottom = cell.script == detail::TextCell::Script::super ? layout.height * (1 - kScriptSize) : 0.0;
            QTransform glyph;
            glyph.translate(cell.offset + cell.width * (1 - size) / 2, bottom + font.descent * scaleY * size);
            glyph.scale(cell.width * size / advance, -scaleY * size);
            painter_.setTransform(glyph * along * full_);
            painter_.drawText(QPointF(0, 0), cell.glyph);
        }
        painter_.setTransform(full_);
    }

    void flush() {
        if (pending_.empty()) return;
        usePen(pendingStroke_);
        painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

private:
    void setPen(const QPen& pen) {
        if (hasPen_ && pen == currentPen_) return;
        painter_.setPen(pen);
        currentPen_ = pen;
        hasPen_ = true;
    }

    void usePen(const Stroke& stroke) {
        QPen pen(stroke.color);
        pen.setCosmetic(true);
        const double width = options_.lineWidth * stroke.widthFactor;
        pen.setWidthF(width);
        const QList<qreal>& dashes = dashesFor(stroke.lineType, width);
        if (!dashes.isEmpty()) {
            pen.setDashPattern(dashes);
            pen.setCapStyle(Qt::FlatCap);
        }
        setPen(pen);
    }

    // The screen pattern of a line type: the first `unit` bits of its 32-bit dot pattern, most
    // significant bit first, each bit `pitch` dots long. Empty for a solid line.
    const QList<qreal>& dashesFor(int lineType, double penWidth) {
        static const QList<qreal> kSolid;
        if (lineType < 2 || lineType > 62) return kSolid;
        auto& cached = dashes_[static_cast<std::size_t>(lineType)];
        if (cached.computed && cached.penWidth == penWidth) return cached.pattern;
        cached = {};
        cached.computed = true;
        cached.penWidth = penWidth;
        const int unit = header_.lineTypeUnitDots[static_cast<std::size_t>(lineType)];
        const auto bits = static_cast<std::uint32_t>(header_.lineTypePattern[static_cast<std::size_t>(lineType)]);
        const int pitch = std::max(1, header_.lineTypePitch[static_cast<std::size_t>(lineType)]);
        if (unit <= 0 || unit > 32) return cached.pattern;
        std::vector<bool> on(static_cast<std::size_t>(unit));
        for (int b = 0; b < unit; ++b) on[static_cast<std::size_t>(b)] = ((bits >> (31 - b)) & 1U) != 0;
        // Start at the beginning of a run of dots.
        int first = -1;
        for (int b = 0; b < unit; ++b) {
            if (on[static_cast<std::size_t>(b)] && !on[static_cast<std::size_t>((b + unit - 1) % unit)]) {
                first = b;
                break;
            }
        }
        if (first < 0) return cached.pattern;  // all dots on (solid) or all off
        constexpr double kDotPixels = 1.5;
        bool state = true;
        int run = 0;
        for (int k = 0; k < unit; ++k) {
            const bool bit = on[static_cast<std::size_t>((first + k) % unit)];
            if (bit != state) {
                cached.pattern << run * pitch * kDotPixels / penWidth;
                state = bit;
                run = 0;
            }
            ++run;
        }
        cached.pattern << run * pitch * kDotPixels / penWidth;
        return cached.pattern;
    }

    FontEntry& fontFor(const std::string& fontName) {
        const QString name = QString::fromStdString(fontName);
        auto found = fonts_.find(name);
        if (found != fonts_.end()) return *found->second;
        auto entry = std::make_unique<FontEntry>();
        entry->font.setFamilies(FamiliesFor(name));
        entry->font.setPixelSize(static_cast<int>(kReferencePixels));
        entry->font.setHintingPreference(QFont::PreferNoHinting);
        entry->font.setKerning(false);
        const QFontMetricsF metrics(entry->font);
        entry->ascent = metrics.ascent();
        entry->descent = metrics.descent();
        if (entry->ascent + entry->descent <= 0) {
            entry->ascent = kReferencePixels * 0.88;
            entry->descent = kReferencePixels * 0.12;
        }
        return *fonts_.emplace(name, std::move(entry)).first->second;
    }

    struct Dashes {
        bool computed = false;
        double penWidth = 0;
        QList<qreal> pattern;
    };

    QPainter& painter_;
    const JwwHeader& header_;
    const RenderOptions& options_;
    QTransform toDevice_;
    QTransform full_;
    std::vector<QLineF> pending_;
    Stroke pendingStroke_;
    QPen currentPen_;
    bool hasPen_ = false;
    std::array<Dashes, 63> dashes_{};
    std::map<QString, std::unique_ptr<FontEntry>> fonts_;
};

}  // namespace

QColor PenColor(const JwwHeader& header, int colorNumber) {
    const bool inTable = (colorNumber >= 0 && colorNumber <= 9) || (colorNumber >= 100 && colorNumber <= 356);
    const auto v = static_cast<std::uint32_t>(header.penColorRgb[static_cast<std::size_t>(inTable ? colorNumber : 2)]);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

ViewTransform ZoomAround(const ViewTransform& view, const QRectF& target, QPointF devicePoint, double factor) {
    if (!std::isfinite(factor) || factor <= 0) return view;
    const QPointF fromCentre = devicePoint - target.center();
    return ViewTransform{view.zoom * factor, fromCentre - (fromCentre - view.pan) * factor};
}

namespace {

// The extent of what is drawn; nothing when nothing is drawn (a single point has a position but
// no size).
std::optional<QRectF> ExtentOf(const JwwData& drawing, const RenderOptions& options) {
    BoundsSink sink;
    detail::WalkDrawing(drawing, options, sink);
    return sink.bounds();
}

}  // namespace

QRectF DrawingBounds(const JwwData& drawing, const RenderOptions& options) {
    return ExtentOf(drawing, options).value_or(QRectF());
}

QTransform DrawingToDevice(const QRectF& frame, const QRectF& target, double margin, const ViewTransform& view) {
    const double availableWidth = std::max(1.0, target.width() - 2 * margin);
    const double availableHeight = std::max(1.0, target.height() - 2 * margin);
    const double w = frame.width(), h = frame.height();
    double scale = 1.0;
    if (w > 0 && h > 0) {
        scale = std::min(availableWidth / w, availableHeight / h);
    } else if (w > 0) {
        scale = availableWidth / w;
    } else if (h > 0) {
        scale = availableHeight / h;
    }
    scale *= view.zoom;
    if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
    QTransform t;
    t.translate(target.center().x() + view.pan.x(), target.center().y() + view.pan.y());
    t.scale(scale, -scale);
    t.translate(-frame.center().x(), -frame.center().y());
    return t;
}

void RenderDrawing(QPainter& painter, const JwwData& drawing, const QRectF& target, const RenderOptions& options,
                   const ViewTransform& view) {
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, detail::BackgroundColor(drawing.header));
    const std::optional<QRectF> frame = options.frame.isNull() ? ExtentOf(drawing, options) : options.frame;
    if (frame) {
        painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing, options.antialiasing);
        PainterSink sink(painter, drawing.header, options,
                         DrawingToDevice(*frame, target, options.margin, view) * painter.worldTransform());
        detail::WalkDrawing(drawing, options, sink);
        sink.flush();
    }
    painter.restore();
}

}  // namespace kestrin::render

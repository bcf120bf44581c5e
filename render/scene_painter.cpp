/*
 * Walks a scene's items in order and turns each into QPainter calls, so that later items lie over
 * earlier ones. Lines are gathered while their stroke stays the same and go out together; each
 * other kind of item flushes them first, which keeps the order. Coordinates stay in the drawing's
 * own units and the painter's transform maps them, while text is shaped at a reference size and
 * scaled into its cells. The transform and the pen are set through helpers that remember the last
 * value, so setting either on the painter directly would make them skip a change that is needed.
 */
#include "render/scene_painter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "render/font_families.h"
#include "scene/paint_rules.h"

namespace kestrin::render {
namespace {

// Glyphs are shaped at this pixel size and scaled into their cells.
constexpr double kReferencePixels = 100.0;

// Metrics in pixels at kReferencePixels. `advances` fills as characters are first drawn and holds
// only values above 0, because drawing divides by them.
struct FontEntry {
    QFont font;
    double ascent = 0, descent = 0;
    QHash<char32_t, double> advances;
};

// The outline of an arc in its insert's frame. QPainterPath::arcTo measures its angles in
// degrees towards -y, hence the signs.
QPainterPath ArcPath(const scene::SceneArc& arc) {
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    const double r = arc.radius;
    // The ellipse lies around the origin, untilted: radius 10 with flatness 0.5 gives the box
    // (-10, -5, 20, 10).
    const QRectF box(-r, -r * arc.flatness, 2 * r, 2 * r * arc.flatness);
    QPainterPath local;
    local.arcMoveTo(box, -arc.startAngle * kDegrees);
    local.arcTo(box, -arc.startAngle * kDegrees, -arc.sweep * kDegrees);
    QTransform place;
    // QTransform applies the step added last first, so the arc is tilted about its own centre and
    // then moved. The other order would swing the centre round the origin.
    place.translate(arc.center.x, arc.center.y);
    place.rotateRadians(arc.tiltAngle);
    return place.map(local);
}

// Lines in a row with the same stroke go out in one call.
class ScenePainter {
public:
    ScenePainter(QPainter& painter, const scene::Scene& scene, const QTransform& toDevice, const RenderOptions& options)
        : painter_(painter), scene_(scene), options_(options), toDevice_(toDevice) {
        painter_.setBrush(Qt::NoBrush);
        useTransform(toDevice_);
    }

    void paint() {
        for (const scene::SceneItem& item : scene_.items) std::visit([this](const auto& i) { draw(i); }, item);
        flush();
    }

private:
    void draw(const scene::SceneLine& line) {
        // flush() draws the whole batch with one stroke, so a line with another stroke has to send
        // the batch out before it replaces pendingStroke_.
        if (!pending_.empty() && !(line.stroke == pendingStroke_)) flush();
        pendingStroke_ = line.stroke;
        pending_.emplace_back(line.from.x, line.from.y, line.to.x, line.to.y);
    }

    void draw(const scene::SceneArc& arc) {
        flush();
        // The left factor applies first: the insert's placement, then drawing to device. The pen
        // is cosmetic, so a scaled insert does not thicken its arcs.
        useTransform(ToQTransform(arc.placement) * toDevice_);
        usePen(arc.stroke);
        painter_.drawPath(ArcPath(arc));
    }

    void draw(const scene::SceneSolid& solid) {
        flush();
        useTransform(toDevice_);
        const QColor color = ToQColor(solid.color);
        QPen pen(color);
        pen.setCosmetic(true);
        pen.setWidthF(options_.lineWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        setPen(pen);
        painter_.setBrush(color);
        const QPointF corners[] = {ToQPointF(solid.corners[0]), ToQPointF(solid.corners[1]),
                                   ToQPointF(solid.corners[2]), ToQPointF(solid.corners[3])};
        painter_.drawPolygon(corners, 4);
        // The other items count on there being no brush; a later arc's path would be filled if
        // this one stayed set.
        painter_.setBrush(Qt::NoBrush);
    }

    void draw(const scene::SceneDot& dot) {
        flush();
        useTransform(toDevice_);
        QPen pen(ToQColor(dot.color));
        pen.setCosmetic(true);
        pen.setWidthF(scene::DotDiameter(options_.lineWidth, dot.widthFactor));
        pen.setCapStyle(Qt::RoundCap);
        setPen(pen);
        painter_.drawPoint(ToQPointF(dot.at));
    }

    void draw(const scene::SceneText& text) {
        flush();
        const scene::TextLayout& layout = text.layout;
        const QTransform full = ToQTransform(text.placement) * toDevice_;
        // The root of the determinant is the mean scale of both directions: 2 by 8 gives 4. The
        // absolute value lets mirrored placements through.
        if (!scene::TextShows(std::sqrt(std::abs(full.determinant())), layout.height)) return;

        FontEntry& font = fontFor(text.fontName);
        painter_.setFont(font.font);
        setPen(QPen(ToQColor(text.color)));
        const double cellHeight = font.ascent + font.descent;
        // fontFor() guarantees a cell height above 0. A text of height 5 with a cell of 100 gives
        // 0.05.
        const double scaleY = layout.height / cellHeight;
        QTransform along;
        along.translate(layout.start.x, layout.start.y);
        along.rotateRadians(layout.angle);
        for (const scene::TextCell& cell : layout.cells) {
            const QString glyph = QString::fromUcs4(&cell.character, 1);
            // -1 stands for a character not measured yet.
            double advance = font.advances.value(cell.character, -1.0);
            if (advance < 0) {
                advance = QFontMetricsF(font.font).horizontalAdvance(glyph);
                // A character without a width of its own, such as a combining mark, would
                // otherwise cause a division by zero below.
                if (advance <= 0) advance = kReferencePixels;
                font.advances.insert(cell.character, advance);
            }
            const scene::GlyphBox box = scene::GlyphBoxOf(cell, layout.height);
            QTransform place;
            // Text is drawn from its baseline, which lies above the cell's bottom by the scaled
            // descent. With height 5, ascent 88, descent 12 and size 1 the baseline is 0.6 up, and
            // the ascent reaches 0.6 + 4.4 = 5, the cell's top. The y scale is negative because
            // glyphs have y down and the cell has y up.
            place.translate(box.left, box.bottom + font.descent * scaleY * box.size);
            place.scale(box.width / advance, -scaleY * box.size);
            // Read from left to right: glyph to cell, cell to the text's line, line to device.
            useTransform(place * along * full);
            painter_.drawText(QPointF(0, 0), glyph);
        }
    }

    void flush() {
        if (pending_.empty()) return;
        // Pending lines are in drawing coordinates, while the painter may still hold the transform
        // of an arc or a glyph.
        useTransform(toDevice_);
        usePen(pendingStroke_);
        painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
        pending_.clear();
    }

    void useTransform(const QTransform& transform) {
        // Until the first call the painter holds a transform of the caller's that current_ knows
        // nothing about, hence the flag. The new transform replaces the painter's and is not
        // combined with it.
        if (hasTransform_ && transform == current_) return;
        painter_.setTransform(transform);
        current_ = transform;
        hasTransform_ = true;
    }

    void setPen(const QPen& pen) {
        if (hasPen_ && pen == currentPen_) return;
        painter_.setPen(pen);
        currentPen_ = pen;
        hasPen_ = true;
    }

    void usePen(const scene::Stroke& stroke) {
        QPen pen(ToQColor(stroke.color));
        pen.setCosmetic(true);
        const double width = options_.lineWidth * stroke.widthFactor;
        pen.setWidthF(width);
        const std::vector<double>& dashes = scene_.dashesOf(stroke);
        if (!dashes.empty()) {
            // Qt measures dashes in pen widths.
            QList<qreal> pattern;
            pattern.reserve(static_cast<qsizetype>(dashes.size()));
            // With a pen 2 pixels wide, a dash of 6 pixels becomes 3.
            for (const double pixels : dashes) pattern << pixels / width;
            pen.setDashPattern(pattern);
            // QPen's default square cap would lengthen each dash by half a pen width at both ends
            // and eat into the gaps.
            pen.setCapStyle(Qt::FlatCap);
        }
        setPen(pen);
    }

    FontEntry& fontFor(const std::string& fontName) {
        auto found = fonts_.find(fontName);
        if (found != fonts_.end()) return *found->second;
        auto entry = std::make_unique<FontEntry>();
        entry->font.setFamilies(FamiliesFor(QString::fromStdString(fontName)));
        entry->font.setPixelSize(static_cast<int>(kReferencePixels));
        // Hinting would fit the shapes to the pixel grid of the reference size, not of the size
        // they are shown at.
        entry->font.setHintingPreference(QFont::PreferNoHinting);
        entry->font.setKerning(false);
        const QFontMetricsF metrics(entry->font);
        entry->ascent = metrics.ascent();
        entry->descent = metrics.descent();
        // Without usable metrics the cell is still kReferencePixels high, so that the text's scale
        // stays finite.
        if (entry->ascent + entry->descent <= 0) {
            entry->ascent = kReferencePixels * 0.88;
            entry->descent = kReferencePixels * 0.12;
        }
        return *fonts_.emplace(fontName, std::move(entry)).first->second;
    }

    QPainter& painter_;
    // The scene and the options are held by reference and must outlive the painter object.
    const scene::Scene& scene_;
    const RenderOptions& options_;
    QTransform toDevice_;
    QTransform current_;
    bool hasTransform_ = false;
    std::vector<QLineF> pending_;
    // The stroke of all lines in pending_; it means nothing while that is empty.
    scene::Stroke pendingStroke_;
    QPen currentPen_;
    bool hasPen_ = false;
    std::map<std::string, std::unique_ptr<FontEntry>> fonts_;
};

}  // namespace

void PaintScene(QPainter& painter, const scene::Scene& scene, const QTransform& toDevice, const RenderOptions& options) {
    ScenePainter(painter, scene, toDevice, options).paint();
}

}  // namespace kestrin::render

/*
 * Walks a drawing's top-level objects in draw order, settles the colour of each and sends its
 * geometry to a SceneSink. Walker::run decides the tint; drawObject sends plain objects to a draw
 * overload and block inserts to drawInsert, which calls drawObject again for the members. A
 * placement holds for the primitives sent after it, so drawInsert sends one before the members and
 * the outer one again afterwards. active_ and blockObjects_ are shared by the whole recursion and
 * bound it.
 */
#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

#include "model/format_versions.h"
#include "model/layer_filter.h"
#include "model/object_kinds.h"

namespace kestrin::render::detail {
namespace {

// The lowest byte is red, then green, then blue; the top byte is ignored. 0x00FF8000 gives red 0,
// green 128, blue 255.
QColor FromTableValue(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// How the objects of one top-level object are coloured.
struct Tint {
    bool highlighted = false;  // the selection deletes it
    double fade = 0;           // towards the background: on a hidden layer, or in a hidden group
};

class Walker {
public:
    // Definition positions count from 1, so active_ has one entry more than upperBound() and entry
    // 0 stays unused.
    Walker(const JwwData& drawing, const RenderOptions& options, SceneSink& sink)
        : drawing_(drawing), header_(drawing.header), options_(options), sink_(sink),
          background_(BackgroundColor(drawing.header)),
          active_(static_cast<std::size_t>(drawing.store.blockDefinitions.upperBound()) + 1, false) {}

    void run() {
        sink_.placement(QTransform());
        const EntityList& list = drawing_.store.entities;
        for (const DrawOrderEntry& entry : list.drawOrder) {
            VisitObject(list, entry, [&](const auto& object) {
                const EntityCommon& common = object.common;
                // Decided once, from the layer of the top-level object. The members of a block
                // insert are drawn with the same tint; their own layers are not looked at.
                Tint tint;
                if (options_.selection != nullptr &&
                    !KeepsObject(*options_.selection, header_, common.layerGroup, common.layer)) {
                    if (options_.showResultOnly) return;
                    tint.highlighted = true;
                }
                // What is deleted shows in the highlight colour even on a hidden layer.
                if (!tint.highlighted) tint.fade = FadeOf(LayerOf(common));
                drawObject(object, tint, QTransform(), 0);
            });
        }
    }

private:
    // A layer hidden itself fades more than a shown layer of a hidden group: only the first is
    // what "hidden" means to the exemptions of a run.
    double FadeOf(LayerAddress layer) const {
        if (!layer.inGrid()) return 0;
        // The layer's own state is asked first: with the default options a hidden layer in a
        // hidden group fades by 0.8, not 0.5.
        if (header_.layerState[static_cast<std::size_t>(layer.index())] == 0) {
            return std::clamp(options_.hiddenFade, 0.0, 1.0);
        }
        if (header_.groupState[static_cast<std::size_t>(layer.layerGroup)] == 0) {
            return std::clamp(options_.hiddenGroupFade, 0.0, 1.0);
        }
        return 0;
    }

    // Blends each channel linearly: an own value of 0.5 on a background of 1.0 with fade 0.8 gives
    // 0.5 * 0.2 + 1.0 * 0.8 = 0.9. At fade 1 the object is still sent, in the background colour.
    QColor colorOf(const QColor& own, const Tint& tint) const {
        QColor c = tint.highlighted ? options_.highlight : own;
        if (tint.fade > 0) {
            const double f = tint.fade;
            c = QColor::fromRgbF(static_cast<float>(c.redF() * (1 - f) + background_.redF() * f),
                                 static_cast<float>(c.greenF() * (1 - f) + background_.greenF() * f),
                                 static_cast<float>(c.blueF() * (1 - f) + background_.blueF() * f));
        }
        return c;
    }
    QColor colorOf(const EntityCommon& common, const Tint& tint) const {
        return colorOf(PenColor(header_, common.penColor), tint);
    }
    Stroke strokeOf(const EntityCommon& common, const Tint& tint) const {
        return Stroke{colorOf(common, tint), common.penStyle, tint.highlighted ? 2.0 : 1.0};
    }

    void draw(const CDataSen& s, const Tint& tint) {
        sink_.line(QLineF(s.startX, s.startY, s.endX, s.endY), strokeOf(s.common, tint));
    }
    void draw(const CDataTen& t, const Tint& tint) {
        sink_.point(QPointF(t.x, t.y), colorOf(t.common, tint), tint.highlighted ? 2.0 : 1.0);
    }
    void draw(const CDataEnko& e, const Tint& tint) {
        const QPainterPath path = ArcPath(e);
        if (!path.isEmpty()) sink_.path(path, strokeOf(e.common, tint));
    }
    void draw(const CDataMoji& m, const Tint& tint) { sink_.text(m, colorOf(m.common, tint)); }
    void draw(const CDataSolid& s, const Tint& tint) {
        const QColor own =
            s.common.penColor == kSolidOwnColor ? FromTableValue(s.rgbColor) : PenColor(header_, s.common.penColor);
        sink_.solid(QPolygonF({QPointF(s.x1, s.y1), QPointF(s.x2, s.y2), QPointF(s.x3, s.y3), QPointF(s.x4, s.y4)}),
                    colorOf(own, tint));
    }
    void draw(const CDataSunpou& d, const Tint& tint) {
        draw(d.line, tint);
        draw(d.label, tint);
        if (header_.version >= kFirstVersionWithDimensionParts) {
            for (const CDataSen* aux : {&d.auxLine1, &d.auxLine2}) {
                if (aux->startX != aux->endX || aux->startY != aux->endY) draw(*aux, tint);
            }
            for (const CDataTen* p : {&d.point1, &d.point2, &d.point3, &d.point4}) {
                if (p->temporary == 0 && p->common.penColor != 0) draw(*p, tint);
            }
        }
    }

    // A block insert draws its definition's members where it places them; every other object
    // draws itself.
    template <class Record>
    void drawObject(const Record& object, const Tint& tint, const QTransform& placed, int depth) {
        // draw has no overload for CDataBlock, so the choice has to be made at compile time.
        if constexpr (std::is_same_v<Record, CDataBlock>) {
            drawInsert(object, tint, placed, depth);
        } else {
            draw(object, tint);
        }
    }

    void drawInsert(const CDataBlock& insert, const Tint& tint, const QTransform& placed, int depth) {
        const std::int32_t position = drawing_.store.blockIndexByNumber.at(insert.number);
        // An insert whose position falls outside 1 to upperBound() draws nothing; the check also
        // keeps slot inside active_.
        if (position < 1 || position > drawing_.store.blockDefinitions.upperBound()) return;
        // An entry is set only while its definition is being expanded, so the same definition can
        // still be inserted twice side by side.
        const auto slot = static_cast<std::size_t>(position);
        // A definition that is being drawn already inserts itself: it has been drawn once, stop.
        if (active_[slot] || depth >= kMaxBlockDepth) return;
        const CDataList& definition = drawing_.store.blockDefinitions[position];
        // Each call acts before the ones already made, so a member is scaled, then turned, then
        // moved. With scale 2, a quarter turn and reference point (10, 0), member point (1, 0)
        // goes to (2, 0), (0, 2) and (10, 2).
        QTransform local;
        local.translate(insert.refX, insert.refY);
        local.rotateRadians(insert.rotation);
        local.scale(insert.scaleX, insert.scaleY);
        const QTransform inner = local * placed;
        // A scale of zero in either direction flattens the members. Returning before active_ and
        // the placement are touched leaves nothing to undo.
        if (!inner.isInvertible()) return;

        active_[slot] = true;
        sink_.placement(inner);
        for (const DrawOrderEntry& entry : definition.members.drawOrder) {
            // The count runs over the whole walk, nested inserts included. Leaving by break rather
            // than return still clears active_ and restores the placement below.
            if (blockObjects_ >= kMaxBlockObjects) break;
            VisitObject(definition.members, entry, [&](const auto& object) {
                ++blockObjects_;
                drawObject(object, tint, inner, depth + 1);
            });
        }
        active_[slot] = false;
        sink_.placement(placed);
    }

    const JwwData& drawing_;
    const JwwHeader& header_;
    const RenderOptions& options_;
    SceneSink& sink_;
    QColor background_;
    std::vector<bool> active_;  // by definition position: being drawn
    std::int64_t blockObjects_ = 0;
};

}  // namespace

QColor BackgroundColor(const JwwHeader& header) { return FromTableValue(header.penColorRgb[0]); }

void WalkDrawing(const JwwData& drawing, const RenderOptions& options, SceneSink& sink) {
    Walker(drawing, options, sink).run();
}

QPainterPath ArcPath(const CDataEnko& arc) {
    QPainterPath path;
    const double r = arc.radius;
    const double flat = arc.flatness;
    // NaN, infinity or a radius of zero or less gives an empty path, which the caller in Walker
    // skips.
    if (!std::isfinite(r) || r <= 0 || !std::isfinite(flat) || !std::isfinite(arc.startAngle) ||
        !std::isfinite(arc.arcAngle) || !std::isfinite(arc.tiltAngle)) {
        return path;
    }
    // In the ellipse's own frame (x along its tilted axis) a point at angle t lies at
    // (r cos t, r flat sin t); angles run anticlockwise from that axis. QPainterPath::arcTo
    // measures its angles in degrees towards -y, hence the signs.
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    // fullCircle overrides the stored start and sweep; otherwise the sweep is held to one turn
    // either way, so 7 radians becomes 2 pi.
    const double sweep = arc.fullCircle != 0 ? 2 * std::numbers::pi : std::clamp(arc.arcAngle, -2 * std::numbers::pi,
                                                                                 2 * std::numbers::pi);
    const double start = arc.fullCircle != 0 ? 0.0 : arc.startAngle;
    const QRectF box(-r, -r * flat, 2 * r, 2 * r * flat);
    QPainterPath local;
    // arcMoveTo sets the starting point; without it arcTo would add a line from (0, 0). With r 10,
    // flat 1, start 0 and a quarter sweep, the arc runs from (10, 0) to (0, 10).
    local.arcMoveTo(box, -start * kDegrees);
    local.arcTo(box, -start * kDegrees, -sweep * kDegrees);
    QTransform place;
    place.translate(arc.centerX, arc.centerY);
    place.rotateRadians(arc.tiltAngle);
    return place.map(local);
}

}  // namespace kestrin::render::detail

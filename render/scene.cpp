#include "render/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/layer_filter.h"

namespace kestrin::render::detail {
namespace {

QColor FromTableValue(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// How the objects of one top-level object are coloured.
struct Tint {
    bool highlighted = false;  // the selection deletes it
    bool faint = false;        // on a hidden layer
};

class Walker {
public:
    Walker(const JwwData& drawing, const RenderOptions& options, SceneSink& sink)
        : drawing_(drawing), header_(drawing.header), options_(options), sink_(sink),
          background_(BackgroundColor(drawing.header)),
          active_(static_cast<std::size_t>(drawing.store.blockDefinitions.upperBound()) + 1, false) {}

    void run() {
        sink_.placement(QTransform());
        const EntityList& list = drawing_.store.entities;
        for (const DrawOrderEntry& entry : list.drawOrder) {
            const EntityCommon* common = CommonOf(list, entry);
            if (common == nullptr) continue;
            Tint tint;
            if (options_.selection != nullptr &&
                !KeepsObject(*options_.selection, header_, common->layerGroup, common->layer)) {
                if (options_.showResultOnly) continue;
                tint.highlighted = true;
            }
            // What is deleted shows in the highlight colour even on a hidden layer.
            tint.faint = !tint.highlighted && IsHidden(common->layerGroup, common->layer);
            drawObject(list, entry, tint, QTransform(), 0);
        }
    }

private:
    static const EntityCommon* CommonOf(const EntityList& list, const DrawOrderEntry& entry) {
        auto in = [&](const auto& array) -> const EntityCommon* {
            if (entry.index < 1 || entry.index > array.upperBound()) return nullptr;
            return &array[entry.index].common;
        };
        switch (static_cast<EntityType>(entry.type)) {
            case EntityType::sen: return in(list.sen);
            case EntityType::enko: return in(list.enko);
            case EntityType::ten: return in(list.ten);
            case EntityType::moji: return in(list.moji);
            case EntityType::solid: return in(list.solid);
            case EntityType::sunpou: return in(list.sunpou);
            case EntityType::block: return in(list.block);
            default: return nullptr;
        }
    }

    bool IsHidden(std::int16_t layerGroup, std::int16_t layer) const {
        if (layerGroup < 0 || layerGroup > 15 || layer < 0 || layer > 15) return false;
        return header_.layerState[static_cast<std::size_t>(LayerIndex(layerGroup, layer))] == 0 ||
               header_.groupState[static_cast<std::size_t>(layerGroup)] == 0;
    }

    QColor colorOf(const QColor& own, const Tint& tint) const {
        QColor c = tint.highlighted ? options_.highlight : own;
        if (tint.faint) {
            const double f = std::clamp(options_.hiddenFade, 0.0, 1.0);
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

    void drawLine(const CDataSen& s, const Tint& tint) {
        sink_.line(QLineF(s.startX, s.startY, s.endX, s.endY), strokeOf(s.common, tint));
    }
    void drawPoint(const CDataTen& t, const Tint& tint) {
        sink_.point(QPointF(t.x, t.y), colorOf(t.common, tint), tint.highlighted ? 2.0 : 1.0);
    }

    void drawObject(const EntityList& list, const DrawOrderEntry& entry, const Tint& tint, const QTransform& placed,
                    int depth) {
        const std::int32_t i = entry.index;
        switch (static_cast<EntityType>(entry.type)) {
            case EntityType::sen: drawLine(list.sen[i], tint); break;
            case EntityType::enko: {
                const CDataEnko& e = list.enko[i];
                const QPainterPath path = ArcPath(e);
                if (!path.isEmpty()) sink_.path(path, strokeOf(e.common, tint));
                break;
            }
            case EntityType::ten: drawPoint(list.ten[i], tint); break;
            case EntityType::moji: sink_.text(list.moji[i], colorOf(list.moji[i].common, tint)); break;
            case EntityType::solid: {
                const CDataSolid& s = list.solid[i];
                const QColor own = s.common.penColor == kSolidOwnColor ? FromTableValue(s.rgbColor)
                                                                       : PenColor(header_, s.common.penColor);
                sink_.solid(QPolygonF({QPointF(s.x1, s.y1), QPointF(s.x2, s.y2), QPointF(s.x3, s.y3),
                                       QPointF(s.x4, s.y4)}),
                            colorOf(own, tint));
                break;
            }
            case EntityType::sunpou: {
                const CDataSunpou& d = list.sunpou[i];
                drawLine(d.line, tint);
                sink_.text(d.label, colorOf(d.label.common, tint));
                if (header_.version >= 420) {
                    for (const CDataSen* aux : {&d.auxLine1, &d.auxLine2}) {
                        if (aux->startX != aux->endX || aux->startY != aux->endY) drawLine(*aux, tint);
                    }
                    for (const CDataTen* p : {&d.point1, &d.point2, &d.point3, &d.point4}) {
                        if (p->temporary == 0 && p->common.penColor != 0) drawPoint(*p, tint);
                    }
                }
                break;
            }
            case EntityType::block: drawInsert(list.block[i], tint, placed, depth); break;
            default: break;
        }
    }

    void drawInsert(const CDataBlock& insert, const Tint& tint, const QTransform& placed, int depth) {
        const std::int32_t position = drawing_.store.blockIndexByNumber.at(insert.number);
        if (position < 1 || position > drawing_.store.blockDefinitions.upperBound()) return;
        const auto slot = static_cast<std::size_t>(position);
        // A definition that is being drawn already inserts itself: it has been drawn once, stop.
        if (active_[slot] || depth >= kMaxBlockDepth) return;
        const CDataList& definition = drawing_.store.blockDefinitions[position];
        QTransform local;
        local.translate(insert.refX, insert.refY);
        local.rotateRadians(insert.rotation);
        local.scale(insert.scaleX, insert.scaleY);
        const QTransform inner = local * placed;
        if (!inner.isInvertible()) return;

        active_[slot] = true;
        sink_.placement(inner);
        for (const DrawOrderEntry& entry : definition.members.drawOrder) {
            if (CommonOf(definition.members, entry) == nullptr) continue;
            if (++blockObjects_ > kMaxBlockObjects) break;
            drawObject(definition.members, entry, tint, inner, depth + 1);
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
    if (!std::isfinite(r) || r <= 0 || !std::isfinite(flat) || !std::isfinite(arc.startAngle) ||
        !std::isfinite(arc.arcAngle) || !std::isfinite(arc.tiltAngle)) {
        return path;
    }
    // In the ellipse's own frame (x along its tilted axis) a point at angle t lies at
    // (r cos t, r flat sin t); angles run anticlockwise from that axis. QPainterPath::arcTo
    // measures its angles in degrees towards -y, hence the signs.
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    const double sweep = arc.fullCircle != 0 ? 2 * std::numbers::pi : std::clamp(arc.arcAngle, -2 * std::numbers::pi,
                                                                                 2 * std::numbers::pi);
    const double start = arc.fullCircle != 0 ? 0.0 : arc.startAngle;
    const QRectF box(-r, -r * flat, 2 * r, 2 * r * flat);
    QPainterPath local;
    local.arcMoveTo(box, -start * kDegrees);
    local.arcTo(box, -start * kDegrees, -sweep * kDegrees);
    QTransform place;
    place.translate(arc.centerX, arc.centerY);
    place.rotateRadians(arc.tiltAngle);
    return place.map(local);
}

}  // namespace kestrin::render::detail

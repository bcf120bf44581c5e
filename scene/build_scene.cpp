/*
 * Turns a drawing's records into a flat list of coloured, marked items and the box around them.
 * BuildScene works out the dash patterns, then runs a SceneBuilder, which walks the draw order,
 * settles a tint for each top-level object from the selection and the layer states, and draws by
 * record type. Block inserts recurse through drawInsert with their placements combined, and
 * members take the insert's tint. Lines, dots and solids are stored already placed, while arcs and
 * texts keep their own coordinates beside the placement.
 */
#include "scene/build_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>
#include <vector>

#include "model/format_versions.h"
#include "model/layer_filter.h"
#include "model/object_kinds.h"
#include "scene/elliptic_arc.h"
#include "scene/line_dashes.h"

namespace kestrin::scene {
namespace {

// Red is the lowest byte, then green, then blue; the top byte is ignored. 0x00FF8000 gives red 0,
// green 128, blue 255.
Rgb FromTableValue(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return Rgb{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
               static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

// How the objects of one top-level object are drawn.
struct Tint {
    // Goes into the scene item as it is; the number below only serves to mix the colour.
    Marking marking;
    double fade = 0;  // towards the background
};

// Made for a single run: the extent, the active flags and the member count build up over the whole
// drawing and are not reset.
class SceneBuilder {
public:
    SceneBuilder(const JwwData& drawing, const SceneOptions& options, Scene& scene)
        : drawing_(drawing), header_(drawing.header), options_(options), scene_(scene),
          active_(static_cast<std::size_t>(drawing.store.blockDefinitions.upperBound()) + 1, false) {}

    void run() {
        // Must come before the first object, because colorOf mixes faded colours towards it.
        scene_.background = BackgroundColor(header_);
        const EntityList& list = drawing_.store.entities;
        scene_.items.reserve(static_cast<std::size_t>(list.drawOrder.upperBound()));
        for (const DrawOrderEntry& entry : list.drawOrder) {
            VisitObject(list, entry, [&](const auto& object) {
                const EntityCommon& common = object.common;
                Tint tint;
                // Without a selection nothing counts as deleted. What showResultOnly leaves out
                // adds nothing to the bounds either.
                if (options_.selection != nullptr &&
                    !KeepsObject(*options_.selection, header_, common.layerGroup, common.layer)) {
                    if (options_.showResultOnly) return;
                    tint.marking.deleted = true;
                }
                // What is deleted shows in the highlight colour even on a hidden layer.
                if (!tint.marking.deleted) fadeOf(LayerOf(common), tint);
                drawObject(object, tint, Affine{}, 0);
            });
        }
        // The bounds stay nullopt when nothing was placed, and painters then have no frame of
        // their own to fit.
        if (extent_.any()) scene_.bounds = extent_.box();
    }

private:
    // A hidden layer is tested before its group, so an object hidden by both gets the layer's
    // fade. The grid check comes first because the address is used as an index below.
    void fadeOf(LayerAddress layer, Tint& tint) const {
        if (!layer.inGrid()) return;
        if (header_.layerState[static_cast<std::size_t>(layer.index())] == 0) {
            tint.marking.fade = Fade::hiddenLayer;
            tint.fade = std::clamp(options_.hiddenFade, 0.0, 1.0);
        } else if (header_.groupState[static_cast<std::size_t>(layer.layerGroup)] == 0) {
            tint.marking.fade = Fade::hiddenGroup;
            tint.fade = std::clamp(options_.hiddenGroupFade, 0.0, 1.0);
        }
    }

    // Deleted objects lose their own colour to the highlight. They reach this with a fade of 0,
    // since run() does not fade them.
    Rgb colorOf(Rgb own, const Tint& tint) const {
        Rgb c = tint.marking.deleted ? options_.highlight : own;
        if (tint.fade > 0) {
            const double f = tint.fade;
            // From 0 to 255 at a fade of 0.25 gives 63.75, rounded to 64. A fade of 1 gives the
            // background itself, yet the object remains in the items and the bounds.
            const auto mix = [f](std::uint8_t from, std::uint8_t to) {
                return static_cast<std::uint8_t>(std::lround((from / 255.0 * (1 - f) + to / 255.0 * f) * 255.0));
            };
            const Rgb& b = scene_.background;
            c = Rgb{mix(c.red, b.red), mix(c.green, b.green), mix(c.blue, b.blue)};
        }
        return c;
    }
    Rgb colorOf(const EntityCommon& common, const Tint& tint) const {
        return colorOf(PenColor(header_, common.penColor), tint);
    }
    // The pen style may lie outside the known line types; Scene::dashesOf then answers with a
    // solid line.
    Stroke strokeOf(const EntityCommon& common, const Tint& tint) const {
        return Stroke{colorOf(common, tint), common.penStyle, tint.marking.deleted ? 2.0 : 1.0};
    }
    // Maps a point and widens the bounds by it in one step, so a position taken from here needs no
    // separate extent call.
    Point place(const Affine& placed, double x, double y) {
        const Point p = placed.isIdentity() ? Point{x, y} : placed.map(Point{x, y});
        extent_.add(p);
        return p;
    }

    void draw(const CDataSen& s, const Tint& tint, const Affine& placed) {
        const Point from = place(placed, s.startX, s.startY);
        const Point to = place(placed, s.endX, s.endY);
        scene_.items.emplace_back(SceneLine{from, to, strokeOf(s.common, tint), tint.marking});
    }
    void draw(const CDataTen& t, const Tint& tint, const Affine& placed) {
        const Point at = place(placed, t.x, t.y);
        scene_.items.emplace_back(
            SceneDot{at, colorOf(t.common, tint), tint.marking.deleted ? 2.0 : 1.0, tint.marking});
    }
    void draw(const CDataEnko& e, const Tint& tint, const Affine& placed) {
        // One NaN or infinite value would spread into the bounds and so into the fitting of the
        // whole picture.
        if (!std::isfinite(e.radius) || e.radius <= 0 || !std::isfinite(e.flatness) || !std::isfinite(e.startAngle) ||
            !std::isfinite(e.arcAngle) || !std::isfinite(e.tiltAngle) || !std::isfinite(e.centerX) ||
            !std::isfinite(e.centerY)) {
            return;
        }
        const bool whole = e.fullCircle != 0;
        // A full circle ignores the stored angles and runs from 0 once round. Other arcs keep
        // their direction but turn at most once: a sweep of 7 becomes 2 pi.
        const double sweep = whole ? 2 * std::numbers::pi
                                   : std::clamp(e.arcAngle, -2 * std::numbers::pi, 2 * std::numbers::pi);
        SceneArc arc{Point{e.centerX, e.centerY}, e.radius, e.flatness, e.tiltAngle, whole ? 0.0 : e.startAngle,
                     sweep, placed, strokeOf(e.common, tint), tint.marking};
        // Must precede the emplace_back, which moves the arc away.
        AddArcExtent(arc, extent_);
        scene_.items.emplace_back(std::move(arc));
    }
    void draw(const CDataMoji& m, const Tint& tint, const Affine& placed) {
        SceneText text;
        if (!LayoutText(m, text.layout)) return;
        // Called for the bounds alone; the layout stays in the text's own coordinates and
        // text.placement carries the mapping.
        for (const Point& corner : text.layout.box()) place(placed, corner.x, corner.y);
        text.fontName = m.fontName.utf8();
        text.placement = placed;
        text.color = colorOf(m.common, tint);
        text.marking = tint.marking;
        scene_.items.emplace_back(std::move(text));
    }
    void draw(const CDataSolid& s, const Tint& tint, const Affine& placed) {
        // One special pen colour number means the solid brings its own RGB value; otherwise the
        // number is looked up in the pen table.
        const Rgb own =
            s.common.penColor == kSolidOwnColor ? FromTableValue(s.rgbColor) : PenColor(header_, s.common.penColor);
        scene_.items.emplace_back(SceneSolid{{place(placed, s.x1, s.y1), place(placed, s.x2, s.y2),
                                              place(placed, s.x3, s.y3), place(placed, s.x4, s.y4)},
                                             colorOf(own, tint), tint.marking});
    }
    void draw(const CDataSunpou& d, const Tint& tint, const Affine& placed) {
        draw(d.line, tint, placed);
        draw(d.label, tint, placed);
        if (header_.version >= kFirstVersionWithDimensionParts) {
            for (const CDataSen* aux : {&d.auxLine1, &d.auxLine2}) {
                // Equal ends mean there is no such line; one left at 0,0 would otherwise stretch
                // the bounds to the origin.
                if (aux->startX != aux->endX || aux->startY != aux->endY) draw(*aux, tint, placed);
            }
            for (const CDataTen* p : {&d.point1, &d.point2, &d.point3, &d.point4}) {
                if (p->temporary == 0 && p->common.penColor != 0) draw(*p, tint, placed);
            }
        }
    }

    // A block insert draws its definition's members where it places them; every other object
    // draws itself.
    template <class Record>
    void drawObject(const Record& object, const Tint& tint, const Affine& placed, int depth) {
        // Has to be decided at compile time: there is no draw overload for CDataBlock, so an
        // ordinary if would not compile.
        if constexpr (std::is_same_v<Record, CDataBlock>) {
            drawInsert(object, tint, placed, depth);
        } else {
            draw(object, tint, placed);
        }
    }

    void drawInsert(const CDataBlock& insert, const Tint& tint, const Affine& placed, int depth) {
        // Inserts name a definition by number, while the definitions are stored by position,
        // counted from 1.
        const std::int32_t position = drawing_.store.blockIndexByNumber.at(insert.number);
        if (position < 1 || position > drawing_.store.blockDefinitions.upperBound()) return;
        const auto slot = static_cast<std::size_t>(position);
        // A definition that is being drawn already inserts itself: it has been drawn once, stop.
        if (active_[slot] || depth >= kMaxBlockDepth) return;
        const CDataList& definition = drawing_.store.blockDefinitions[position];
        // Scaled, turned, then moved. With scale 2, a half turn and the reference point 10,0, a
        // member's point 1,0 goes to 2,0, then -2,0, then 8,0. The outer placement follows.
        const Affine local = Affine::Scaling(insert.scaleX, insert.scaleY)
                                 .then(Affine::Rotation(insert.rotation))
                                 .then(Affine::Translation(insert.refX, insert.refY));
        const Affine inner = local.then(placed);
        // A placement that flattens the definition to a line or a point shows nothing of it.
        if (!(std::abs(inner.determinant()) > 1e-12)) return;

        // Set only after the early returns and cleared after the loop, so the same definition can
        // be inserted again beside this one, just not within itself.
        active_[slot] = true;
        for (const DrawOrderEntry& entry : definition.members.drawOrder) {
            // The count runs over the whole drawing, nested inserts included, because nesting
            // multiplies: six levels of ten inserts each make a million. Past the limit further
            // members are dropped, while top-level objects are still drawn.
            if (blockObjects_ >= kMaxBlockObjects) break;
            VisitObject(definition.members, entry, [&](const auto& object) {
                ++blockObjects_;
                drawObject(object, tint, inner, depth + 1);
            });
        }
        active_[slot] = false;
    }

    const JwwData& drawing_;
    const JwwHeader& header_;
    const SceneOptions& options_;
    Scene& scene_;
    BoxBuilder extent_;
    std::vector<bool> active_;  // by definition position: being drawn
    std::int64_t blockObjects_ = 0;
};

}  // namespace

Rgb BackgroundColor(const JwwHeader& header) { return FromTableValue(header.penColorRgb[0]); }

// Numbers outside the two ranges take entry 2, so 57 is drawn like 2, and the index stays within
// those ranges.
Rgb PenColor(const JwwHeader& header, int colorNumber) {
    const bool inTable = (colorNumber >= 0 && colorNumber <= 9) || (colorNumber >= 100 && colorNumber <= 356);
    return FromTableValue(header.penColorRgb[static_cast<std::size_t>(inTable ? colorNumber : 2)]);
}

const std::vector<double>& Scene::dashesOf(const Stroke& stroke) const {
    // Static because a reference to it is returned; an empty list stands for a solid line.
    static const std::vector<double> kSolid;
    if (stroke.lineType < 0 || stroke.lineType >= kLineTypes) return kSolid;
    return dashes[static_cast<std::size_t>(stroke.lineType)];
}

Scene BuildScene(const JwwData& drawing, const SceneOptions& options) {
    Scene scene;
    // Filled for each line type, used or not, so that strokes need to carry just the type's
    // number.
    for (int type = 0; type < kLineTypes; ++type) {
        scene.dashes[static_cast<std::size_t>(type)] = DashPixels(drawing.header, type);
    }
    SceneBuilder(drawing, options, scene).run();
    return scene;
}

}  // namespace kestrin::scene

#include "render_gdiplus/gdiplus_scene_painter.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "render_gdiplus/device_clip.h"
#include "render_gdiplus/gdiplus_fonts.h"
#include "scene/elliptic_arc.h"
#include "scene/paint_rules.h"
#include "scene/view_fit.h"

namespace kestrin::render_gdiplus {
namespace {

using scene::Affine;
using scene::Point;

Gdiplus::PointF ToPointF(Point p) { return Gdiplus::PointF(static_cast<Gdiplus::REAL>(p.x), static_cast<Gdiplus::REAL>(p.y)); }

Gdiplus::RectF ToRectF(const scene::Box& b) {
    return Gdiplus::RectF(static_cast<Gdiplus::REAL>(b.x), static_cast<Gdiplus::REAL>(b.y),
                          static_cast<Gdiplus::REAL>(b.width), static_cast<Gdiplus::REAL>(b.height));
}

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Every figure is mapped into device pixels here and painted with the identity transform, so
// that pens keep their width in device pixels whatever the zoom and the insert's scale (GDI+
// has no cosmetic pens) and dashes are measured in device pixels.
class ScenePainter {
public:
    // `clip` is the part of the device that shows, in device pixels.
    ScenePainter(Gdiplus::Graphics& graphics, const scene::Scene& scene, const Affine& toDevice, const scene::Box& clip,
                 const PaintStyle& style, GlyphFonts& fonts)
        : graphics_(graphics), scene_(scene), style_(style), toDevice_(toDevice), clip_(clip), fonts_(fonts) {}

    void paint() {
        for (const scene::SceneItem& item : scene_.items) std::visit([this](const auto& i) { draw(i); }, item);
        flush();
    }

private:
    // Lines in a row with the same stroke go out as one path of separate figures.
    void draw(const scene::SceneLine& line) {
        flushGlyphs();
        if (pendingLines_ > 0 && !(line.stroke == pendingStroke_)) flushLines();
        const Point from = toDevice_.map(line.from), to = toDevice_.map(line.to);
        const std::array<Point, 2> ends{from, to};
        if (!Finite(from) || !Finite(to) || !shows(ends, style_.lineWidth * line.stroke.widthFactor)) return;
        const auto cut = ClipSegment(from, to, reachOf(line.stroke), dashPeriod(line.stroke));
        if (!cut) return;
        pendingStroke_ = line.stroke;
        pending_.StartFigure();
        pending_.AddLine(ToPointF(cut->first), ToPointF(cut->second));
        ++pendingLines_;
    }

    // An arc goes out as the polyline the SVG writer draws it as, within a tenth of a pixel:
    // GDI+ left to flatten curves itself may do it coarsely (Wine's shows a large circle's
    // facets), and its angles on an ellipse would be polar ones, not the arc's own. Only the runs
    // of chords that come near the target are drawn, each with its dashes where they fall along
    // the whole arc: zoomed in far, a circle millions of pixels across crosses the picture in a
    // few of its chords.
    void draw(const scene::SceneArc& arc) {
        flush();
        if (!std::isfinite(arc.sweep) || arc.sweep == 0 || !(arc.radius > 0)) return;
        const std::vector<Point> points = scene::ArcPolyline(arc, toDevice_);
        if (points.size() < 2) return;
        for (const Point p : points) {
            if (!Finite(p)) return;
        }
        const std::unique_ptr<Gdiplus::Pen> pen = PenOf(arc.stroke);
        const double width = style_.lineWidth * arc.stroke.widthFactor;
        std::vector<Gdiplus::PointF> run;
        double along = 0, runStart = 0;
        const auto drawRun = [&] {
            if (run.size() >= 2) {
                if (width > 0) pen->SetDashOffset(static_cast<Gdiplus::REAL>(runStart / width));
                graphics_.DrawLines(pen.get(), run.data(), static_cast<INT>(run.size()));
            }
            run.clear();
        };
        const scene::Box reach = reachOf(arc.stroke);
        const double period = dashPeriod(arc.stroke);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const Point a = points[k - 1], b = points[k];
            const auto cut = shows(std::array<Point, 2>{a, b}, width) ? ClipSegment(a, b, reach, period) : std::nullopt;
            if (cut) {
                if (run.empty()) {
                    runStart = along + std::hypot(cut->first.x - a.x, cut->first.y - a.y);
                    run.push_back(ToPointF(cut->first));
                }
                run.push_back(ToPointF(cut->second));
                if (!(cut->second == b)) drawRun();  // the arc leaves the pane's reach
            } else {
                drawRun();
            }
            along += std::hypot(b.x - a.x, b.y - a.y);
        }
        drawRun();
    }

    void draw(const scene::SceneSolid& solid) {
        flush();
        std::array<Point, 4> device;
        for (std::size_t i = 0; i < 4; ++i) {
            device[i] = toDevice_.map(solid.corners[i]);
            if (!Finite(device[i])) return;
        }
        if (!shows(device, style_.lineWidth)) return;
        // Cut to the pane's reach: the edges the cut makes lie outside the pane, their outline too.
        std::vector<Gdiplus::PointF> corners;
        for (const Point p : ClipPolygon(device, reachOf(scene::Stroke{}))) corners.push_back(ToPointF(p));
        if (corners.size() < 3) return;
        const Gdiplus::Color color = ToGdiplusColor(solid.color);
        const Gdiplus::SolidBrush brush(color);
        graphics_.FillPolygon(&brush, corners.data(), static_cast<INT>(corners.size()));
        Gdiplus::Pen pen(color, static_cast<Gdiplus::REAL>(style_.lineWidth));
        pen.SetLineJoin(Gdiplus::LineJoinMiter);
        graphics_.DrawPolygon(&pen, corners.data(), static_cast<INT>(corners.size()));
    }

    // A dot is a disc as wide as a round-capped pen of the dot's diameter.
    void draw(const scene::SceneDot& dot) {
        flush();
        const Point at = toDevice_.map(dot.at);
        const double width = scene::DotDiameter(style_.lineWidth, dot.widthFactor);
        if (!Finite(at) || !(width > 0) || !shows(std::array<Point, 1>{at}, width)) return;
        const Gdiplus::SolidBrush brush(ToGdiplusColor(dot.color));
        graphics_.FillEllipse(&brush, static_cast<Gdiplus::REAL>(at.x - width / 2),
                              static_cast<Gdiplus::REAL>(at.y - width / 2), static_cast<Gdiplus::REAL>(width),
                              static_cast<Gdiplus::REAL>(width));
    }

    // Each character is scaled into its cell, as wide as the cell and as high as the text, its
    // outline mapped into device pixels and filled. The glyphs of texts in a row with one colour
    // are filled together, in paths of a few hundred glyphs with the winding rule: that takes
    // Wine's GDI+ about half the time of a fill each. Their outlines all turn one way, so that
    // glyphs that overlap fill their overlap; whatever comes between two such texts in the
    // scene ends the row, so nothing is drawn out of its order.
    void draw(const scene::SceneText& text) {
        flushLines();
        const scene::TextLayout& layout = text.layout;
        const Affine full = text.placement.then(toDevice_);
        const double deviceScale = std::sqrt(std::abs(full.determinant()));
        if (!scene::TextShows(deviceScale, layout.height)) return;
        std::array<Point, 4> box = layout.box();
        for (Point& corner : box) corner = full.map(corner);
        // Glyphs may reach a little beyond their box, below the line and above it.
        if (!shows(box, deviceScale * std::abs(layout.height))) return;

        if (!glyphTypes_.empty() && !(text.color == glyphColor_)) flushGlyphs();
        glyphColor_ = text.color;
        GlyphFont& font = fonts_.fontFor(text.fontName);
        const double scaleY = layout.height / font.cellHeight();
        const Affine along = Affine::Rotation(layout.angle).then(Affine::Translation(layout.start.x, layout.start.y));
        for (const scene::TextCell& cell : layout.cells) {
            const Glyph& glyph = font.glyph(cell.character);
            if (glyph.outline.empty()) continue;
            const scene::GlyphBox box = scene::GlyphBoxOf(cell, layout.height);
            const Affine place = Affine::Scaling(box.width / glyph.advance, -scaleY * box.size)
                                     .then(Affine::Translation(box.left, box.bottom + font.descent() * scaleY * box.size));
            const Affine toGlyph = place.then(along).then(full);
            // A mirrored placement turns the contours round; the reversed ones turn back.
            addGlyph(toGlyph.determinant() < 0 ? glyph.reversed : glyph.outline, toGlyph);
        }
    }

    void addGlyph(const GlyphOutline& outline, const Affine& toDevice) {
        const std::size_t first = glyphPoints_.size();
        for (const Gdiplus::PointF& p : outline.points) {
            const Gdiplus::PointF at = ToPointF(toDevice.map({p.X, p.Y}));
            if (!std::isfinite(at.X) || !std::isfinite(at.Y) || std::abs(at.X) > kFarthest || std::abs(at.Y) > kFarthest) {
                // Beyond what GDI+ takes: left out alone, not with the glyphs filled with it.
                glyphPoints_.resize(first);
                return;
            }
            glyphPoints_.push_back(at);
        }
        glyphTypes_.insert(glyphTypes_.end(), outline.types.begin(), outline.types.end());
        if (glyphPoints_.size() >= kGlyphPointsAtOnce) flushGlyphs();
    }

    // The pane with room around it for a pen's width, its caps and one whole run of its dashes:
    // what is cut off there never shows, and what is left stays far inside GDI+'s range.
    scene::Box reachOf(const scene::Stroke& stroke) const {
        const double room = 64 + 4 * style_.lineWidth * stroke.widthFactor + dashPeriod(stroke);
        return scene::Box{clip_.x - room, clip_.y - room, clip_.width + 2 * room, clip_.height + 2 * room};
    }

    // The length of one run of the stroke's dashes in device pixels; 0 for a solid line.
    double dashPeriod(const scene::Stroke& stroke) const {
        if (!(style_.lineWidth * stroke.widthFactor > 0)) return 0;
        double period = 0;
        for (const double pixels : scene_.dashesOf(stroke)) period += pixels;
        return std::min(period, 1e5);
    }

    // True when a figure through `points` (device pixels), reaching `reach` pixels beyond them,
    // comes near the part of the device that shows. What does not is not painted: zoomed in
    // far, most of a drawing lies millions of pixels away, and Wine's GDI+ takes its time over
    // figures that large.
    bool shows(std::span<const Point> points, double reach) const {
        double minX = points.front().x, maxX = minX, minY = points.front().y, maxY = minY;
        for (const Point p : points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        reach += 2;
        return maxX >= clip_.x - reach && minX <= clip_.right() + reach && maxY >= clip_.y - reach &&
               minY <= clip_.top() + reach;
    }

    void flush() {
        flushLines();
        flushGlyphs();
    }

    void flushLines() {
        if (pendingLines_ == 0) return;
        graphics_.DrawPath(PenOf(pendingStroke_).get(), &pending_);
        pending_.Reset();
        pendingLines_ = 0;
    }

    void flushGlyphs() {
        if (glyphTypes_.empty()) return;
        const Gdiplus::GraphicsPath glyphs(glyphPoints_.data(), glyphTypes_.data(), static_cast<INT>(glyphTypes_.size()),
                                           Gdiplus::FillModeWinding);
        const Gdiplus::SolidBrush brush(ToGdiplusColor(glyphColor_));
        graphics_.FillPath(&brush, &glyphs);
        glyphPoints_.clear();
        glyphTypes_.clear();
    }

    std::unique_ptr<Gdiplus::Pen> PenOf(const scene::Stroke& stroke) const {
        const double width = style_.lineWidth * stroke.widthFactor;
        auto pen = std::make_unique<Gdiplus::Pen>(ToGdiplusColor(stroke.color), static_cast<Gdiplus::REAL>(width));
        const std::vector<double>& dashes = scene_.dashesOf(stroke);
        if (!dashes.empty() && width > 0) {
            // GDI+ measures dashes in pen widths, and takes no dash or gap of length 0.
            std::vector<Gdiplus::REAL> pattern;
            pattern.reserve(dashes.size());
            for (const double pixels : dashes) pattern.push_back(static_cast<Gdiplus::REAL>(std::max(pixels / width, 1e-3)));
            pen->SetDashPattern(pattern.data(), static_cast<INT>(pattern.size()));
            pen->SetDashCap(Gdiplus::DashCapFlat);
        }
        return pen;
    }

    Gdiplus::Graphics& graphics_;
    const scene::Scene& scene_;
    const PaintStyle& style_;
    Affine toDevice_;
    scene::Box clip_;
    Gdiplus::GraphicsPath pending_;
    int pendingLines_ = 0;
    scene::Stroke pendingStroke_;
    GlyphFonts& fonts_;
    // The glyphs of texts in a row with one colour, in device pixels, not yet filled; filled
    // once they hold this many points, a few hundred glyphs. Wine's GDI+ copes badly with very
    // large paths (flattening one path of all 3,441 glyphs of the largest corpus drawing did
    // not end within 100 s), while paths of this size fill as fast as one path of them all.
    static constexpr std::size_t kGlyphPointsAtOnce = 8192;
    // Beyond this many pixels a glyph's points lose GDI+'s precision; such a glyph (one letter
    // blown up over the pane) is left out alone.
    static constexpr double kFarthest = 4e6;
    std::vector<Gdiplus::PointF> glyphPoints_;
    std::vector<BYTE> glyphTypes_;
    scene::Rgb glyphColor_;
};

// Clips to the target and fills it. Device pixels are measured from the pixels' edges from here
// on, as in Qt: pixel (0, 0) covers 0..1, so that a target of whole pixels is filled exactly.
void FillBackground(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& target) {
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.SetClip(ToRectF(target), Gdiplus::CombineModeIntersect);
    const Gdiplus::SolidBrush background(ToGdiplusColor(scene.background));
    graphics.FillRectangle(&background, ToRectF(target));
}

}  // namespace

void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& frame,
                const scene::Box& target, const scene::ViewTransform& view, const PaintStyle& style,
                GlyphFonts& glyphs) {
    const Gdiplus::GraphicsState saved = graphics.Save();
    FillBackground(graphics, scene, target);
    graphics.SetSmoothingMode(style.antialiasing ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
    // The figures are mapped into device pixels before they are painted, on top of whatever
    // transform the caller set.
    Gdiplus::Matrix callerTransform;
    graphics.GetTransform(&callerTransform);
    Gdiplus::REAL m[6];
    callerTransform.GetElements(m);
    const Affine caller{m[0], m[1], m[2], m[3], m[4], m[5]};
    graphics.ResetTransform();
    Gdiplus::RectF shown;
    graphics.GetClipBounds(&shown);
    const scene::Box clip{shown.X, shown.Y, shown.Width, shown.Height};
    ScenePainter(graphics, scene, scene::DrawingToDevice(frame, target, style.margin, view).then(caller), clip, style,
                 glyphs)
        .paint();
    graphics.Restore(saved);
}

void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& frame,
                const scene::Box& target, const scene::ViewTransform& view, const PaintStyle& style) {
    GlyphFonts glyphs;
    PaintScene(graphics, scene, frame, target, view, style, glyphs);
}

void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& target,
                const scene::ViewTransform& view, const PaintStyle& style) {
    if (scene.bounds) {
        PaintScene(graphics, scene, *scene.bounds, target, view, style);
        return;
    }
    const Gdiplus::GraphicsState saved = graphics.Save();
    FillBackground(graphics, scene, target);
    graphics.Restore(saved);
}

}  // namespace kestrin::render_gdiplus

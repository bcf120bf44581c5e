/*
 * Turns Qt rectangles, colours and views into their scene:: counterparts, lets the scene functions
 * do the fitting, zooming and colour lookup, and turns the answers back into Qt types.
 * RenderDrawing builds a scene and passes it to RenderScene, which clips, fills the background,
 * chooses the frame and hands over to PaintScene. DrawingBounds and RenderDrawing both build
 * through SceneOptionsOf, so the same selection and fades decide the bounds and the picture.
 */
#include "render/drawing_render.h"

#include <QImage>
#include <cmath>

#include "render/scene_painter.h"
#include "scene/build_scene.h"
#include "scene/view_fit.h"

namespace kestrin::render {
namespace {

scene::Box ToBox(const QRectF& r) { return scene::Box{r.x(), r.y(), r.width(), r.height()}; }
QRectF ToQRectF(const scene::Box& b) { return QRectF(b.x, b.y, b.width, b.height); }
scene::ViewTransform ToSceneView(const ViewTransform& view) {
    return scene::ViewTransform{view.zoom, scene::Point{view.pan.x(), view.pan.y()}};
}

}  // namespace

scene::SceneOptions SceneOptionsOf(const RenderOptions& options) {
    scene::SceneOptions s;
    s.selection = options.selection;
    s.showResultOnly = options.showResultOnly;
    // scene::Rgb is given three 8-bit channels, so the alpha of the highlight is dropped.
    const QColor highlight = options.highlight.toRgb();
    s.highlight = scene::Rgb{static_cast<std::uint8_t>(highlight.red()), static_cast<std::uint8_t>(highlight.green()),
                             static_cast<std::uint8_t>(highlight.blue())};
    s.hiddenFade = options.hiddenFade;
    s.hiddenGroupFade = options.hiddenGroupFade;
    return s;
}

QColor PenColor(const JwwHeader& header, int colorNumber) { return ToQColor(scene::PenColor(header, colorNumber)); }

ViewTransform ZoomAround(const ViewTransform& view, const QRectF& target, QPointF devicePoint, double factor) {
    const scene::ViewTransform zoomed =
        scene::ZoomAround(ToSceneView(view), ToBox(target), scene::Point{devicePoint.x(), devicePoint.y()}, factor);
    return ViewTransform{zoomed.zoom, ToQPointF(zoomed.pan)};
}

QRectF DrawingBounds(const JwwData& drawing, const RenderOptions& options) {
    const scene::Scene built = scene::BuildScene(drawing, SceneOptionsOf(options));
    // The null QRectF of a scene without bounds, used as RenderOptions::frame, reads as no frame
    // given.
    return built.bounds ? ToQRectF(*built.bounds) : QRectF();
}

QTransform DrawingToDevice(const QRectF& frame, const QRectF& target, double margin, const ViewTransform& view) {
    return ToQTransform(scene::DrawingToDevice(ToBox(frame), ToBox(target), margin, ToSceneView(view)));
}

void RenderScene(QPainter& painter, const scene::Scene& drawn, const QRectF& target, const RenderOptions& options,
                 const ViewTransform& view) {
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.fillRect(target, ToQColor(drawn.background));
    // isNull is true only when width and height are both zero, so a frame 100 wide and 0 high
    // still counts as given. With no frame and no bounds, just the background is painted.
    const std::optional<scene::Box> frame = options.frame.isNull() ? drawn.bounds : ToBox(options.frame);
    if (frame) {
        painter.setRenderHint(QPainter::Antialiasing, options.antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing, options.antialiasing);
        const QTransform toDevice =
            ToQTransform(scene::DrawingToDevice(*frame, ToBox(target), options.margin, ToSceneView(view)));
        // QTransform applies the left factor first: drawing to target, then whatever transform the
        // caller had set on the painter.
        PaintScene(painter, drawn, toDevice * painter.worldTransform(), options);
    }
    painter.restore();
}

void RenderDrawing(QPainter& painter, const JwwData& drawing, const QRectF& target, const RenderOptions& options,
                   const ViewTransform& view) {
    RenderScene(painter, scene::BuildScene(drawing, SceneOptionsOf(options)), target, options, view);
}

}  // namespace kestrin::render

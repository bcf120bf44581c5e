/*
 * Paints a drawing from two stored results, a scene built from the drawing and an image of the
 * pane. A new drawing, selection or result toggle goes through sceneChanged(), which drops both;
 * zooming, panning and resizing go through changed(), which drops the image alone. The next paint
 * event calls picture(), which makes again whatever is gone.
 */
#include "app/preview_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "desk/preview_state.h"

namespace kestrin::app {

PreviewCanvas::PreviewCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the pane before a paint, so picture() has to cover the whole of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    setCursor(Qt::OpenHandCursor);
}

void PreviewCanvas::setDrawing(std::shared_ptr<const JwwData> drawing) {
    drawing_ = std::move(drawing);
    // Both views of a drawing share one frame, so that the toggle does not move the picture.
    frame_ = drawing_ ? render::DrawingBounds(*drawing_) : QRectF();
    view_ = {};
    sceneChanged();
}

void PreviewCanvas::setSelection(const std::optional<LayerSelection>& selection) {
    if (selection == selection_) return;
    selection_ = selection;
    sceneChanged();
}

void PreviewCanvas::setShowResultOnly(bool resultOnly) {
    if (resultOnly == resultOnly_) return;
    resultOnly_ = resultOnly;
    sceneChanged();
}

void PreviewCanvas::fitToPane() { setView({}); }

void PreviewCanvas::setView(const render::ViewTransform& view) {
    view_ = view;
    changed();
}

// The options point into selection_, so they are good only until the selection changes; picture()
// makes them afresh for each repaint.
render::RenderOptions PreviewCanvas::options() const {
    render::RenderOptions options;
    options.selection = selection_ ? &*selection_ : nullptr;
    options.showResultOnly = resultOnly_;
    options.frame = frame_;
    return options;
}

void PreviewCanvas::sceneChanged() {
    scene_.reset();
    changed();
}

void PreviewCanvas::changed() {
    cache_ = QImage();
    update();
}

QImage PreviewCanvas::picture() {
    const qreal ratio = devicePixelRatioF();
    // A pane moved to a screen of another density needs a new image too: 800 by 560 at ratio 1.5
    // takes 1200 by 840 pixels.
    if (cache_.isNull() || cache_.size() != size() * ratio) {
        cache_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter starts, so that it draws in pane units rather than in image
        // pixels.
        cache_.setDevicePixelRatio(ratio);
        QPainter painter(&cache_);
        const QRectF target(QPointF(0, 0), QSizeF(size()));
        if (drawing_ && !frame_.isNull()) {
            const render::RenderOptions look = options();
            if (!scene_) scene_ = scene::BuildScene(*drawing_, render::SceneOptionsOf(look));
            render::RenderScene(painter, *scene_, target, look, view_);
        } else {
            painter.fillRect(target, drawing_ ? render::PenColor(drawing_->header, 0) : palette().color(QPalette::Base));
        }
    }
    return cache_;
}

void PreviewCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), picture());
}

void PreviewCanvas::resizeEvent(QResizeEvent*) { changed(); }

void PreviewCanvas::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120, so a fine wheel's 60 gives half a step and the square root of
    // kZoomStep; two of them multiply to one full step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    zoomBy(event->position(), std::pow(desk::kZoomStep, steps));
    event->accept();
}

void PreviewCanvas::zoomBy(QPointF around, double factor) {
    setView(render::ZoomAround(view_, QRectF(rect()), around, desk::LimitedZoomFactor(view_.zoom, factor)));
}

void PreviewCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
    dragging_ = true;
    dragFrom_ = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void PreviewCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint at = event->position().toPoint();
    render::ViewTransform moved = view_;
    // Only the way since the last event is added, so dragFrom_ must follow: from (100, 100) to
    // (110, 105) the pan grows by (10, 5).
    moved.pan += QPointF(at - dragFrom_);
    dragFrom_ = at;
    setView(moved);
}

void PreviewCanvas::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

// Qt sends this in place of the second press, so no drag starts here.
void PreviewCanvas::mouseDoubleClickEvent(QMouseEvent*) { fitToPane(); }

void PreviewCanvas::keyPressEvent(QKeyEvent* event) {
    const QPointF centre = QRectF(rect()).center();
    const QString text = event->text();
    std::optional<desk::ViewKey> key =
        text.size() == 1 ? desk::ViewKeyOfCharacter(text.front().unicode()) : std::nullopt;
    if (event->key() == Qt::Key_Home) key = desk::ViewKey::fit;
    if (!key) return QWidget::keyPressEvent(event);
    switch (*key) {
        case desk::ViewKey::zoomIn: zoomBy(centre, desk::kZoomStep); break;
        case desk::ViewKey::zoomOut: zoomBy(centre, 1 / desk::kZoomStep); break;
        case desk::ViewKey::fit: fitToPane(); break;
    }
}

}  // namespace kestrin::app

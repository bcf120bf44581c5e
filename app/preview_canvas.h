// The drawing of the preview window: the whole drawing fitted to the pane, zoomed with the mouse
// wheel around the pointer, moved by dragging, fitted again by a double click. Objects that the
// current selection deletes are drawn in the highlight colour, or left out when the pane shows
// the drawing as it will be written.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>

#include "model/jww_data.h"
#include "model/layer_selection.h"
#include "render/drawing_render.h"
#include "scene/scene_items.h"

namespace kestrin::app {

class PreviewCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    // A new drawing is shown whole; null shows the background alone.
    void setDrawing(std::shared_ptr<const JwwData> drawing);
    // What the run would delete; nullopt marks nothing.
    void setSelection(const std::optional<LayerSelection>& selection);
    void setShowResultOnly(bool resultOnly);
    void fitToPane();
    // Multiplies the zoom, keeping the drawing point under `around` (pane pixels) in place.
    void zoomBy(QPointF around, double factor);

    const render::ViewTransform& view() const { return view_; }
    void setView(const render::ViewTransform& view);
    bool showResultOnly() const { return resultOnly_; }
    const JwwData* drawing() const { return drawing_.get(); }

    // The picture as the pane shows it now.
    QImage picture();

    QSize sizeHint() const override { return {800, 560}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    render::RenderOptions options() const;
    // What is drawn changed: the scene is built again. The view changed: it is painted again.
    void sceneChanged();
    void changed();

    std::shared_ptr<const JwwData> drawing_;
    std::optional<LayerSelection> selection_;
    bool resultOnly_ = false;
    QRectF frame_;  // the whole drawing, kept while the selection and the toggle change
    render::ViewTransform view_;
    std::optional<scene::Scene> scene_;  // built when first painted, kept while the view moves
    QImage cache_;  // the last picture, drawn again until something changes
    bool dragging_ = false;
    QPoint dragFrom_;
};

}  // namespace kestrin::app

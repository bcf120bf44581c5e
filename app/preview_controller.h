// Ties the highlighted entry of List1 to the layer insight over the grid and to the preview
// window: a highlight reads its drawing in the background, the grid then shows the drawing's
// layers and the preview draws it; the grid's boxes, as they change, decide what the preview
// marks. It only reads the boxes and the list; the run never sees it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

#include "desk/dispatcher.h"
#include "desk/drawing_loader.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace kestrin::app {

class LayerGrid;
class LayerInsightOverlay;
class PreviewWindow;

class PreviewController : public QObject {
    Q_OBJECT
public:
    // `owner` is the main window: the preview window is one of its windows. Drawings are read on
    // a thread of their own, which answers through `dispatcher`.
    PreviewController(QListWidget& list, LayerGrid& grid, QPushButton& previewButton, QWidget& owner,
                      std::shared_ptr<desk::Dispatcher> dispatcher);
    ~PreviewController() override;

    LayerInsightOverlay& overlay() const { return *overlay_; }
    desk::DrawingLoader& loader() { return loader_; }
    // The preview window while it exists (made by the first click of the button).
    PreviewWindow* previewWindow() const;
    void openPreview();

    // The path of the highlighted entry; empty when none is.
    QString highlightedPath() const;

signals:
    // The insight of a highlighted entry is on the grid, or the grid is back as before.
    void insightChanged();

private:
    void highlightChanged();
    void boxesChanged();
    void drawingLoaded(const QString& path, std::shared_ptr<const JwwData> drawing);
    void drawingFailed(const QString& path, const QString& message);

    QListWidget& list_;
    LayerGrid& grid_;
    QWidget& owner_;
    LayerInsightOverlay* overlay_;
    QPointer<PreviewWindow> preview_;
    desk::DrawingLoader loader_;
    QTimer highlightSettled_;  // desk::kHighlightSettleMilliseconds after the last highlight
    QTimer boxesSettled_;  // a group box changes sixteen boxes at once: one update for all
};

}  // namespace kestrin::app

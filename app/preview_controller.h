// Ties the highlighted entry of List1 to the layer insight over the grid and to the preview
// window through the window core's highlight follower: the grid then shows the drawing's layers
// and the preview draws it; the grid's boxes, as they change, decide what the preview marks. It
// only reads the boxes; the run never sees it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

#include "app/qt_timers.h"
#include "desk/dispatcher.h"
#include "desk/highlight_follower.h"
#include "desk/name_marks.h"
#include "desk/preview_boxes.h"

class QPushButton;
class QWidget;

namespace kestrin::desk {
class MainWindowController;
}

namespace kestrin::app {

class LayerGrid;
class LayerInsightOverlay;
class PreviewWindow;

class PreviewController : public QObject {
    Q_OBJECT
public:
    // `owner` is the main window: the preview window is one of its windows. Drawings are read on
    // a thread of their own, which answers through `dispatcher`.
    PreviewController(LayerGrid& grid, QPushButton& previewButton, QWidget& owner,
                      std::shared_ptr<desk::Dispatcher> dispatcher);
    ~PreviewController() override;

    LayerInsightOverlay& overlay() const { return *overlay_; }
    desk::HighlightFollower& follower() { return follower_; }
    // The preview window while it exists (made by the first click of the button).
    PreviewWindow* previewWindow() const;
    void openPreview();
    // The grid and the preview mark what `controller`'s checked names select in the highlighted
    // drawing from now on.
    void followNames(const desk::MainWindowController& controller);
    // The names checked have changed.
    void nameChecksChanged();

signals:
    // The insight of a highlighted entry is on the grid, or the grid is back as before.
    void insightChanged();

private:
    void shownChanged(bool answered);
    void showInPreview();
    void boxesChanged();
    desk::NameMarks nameMarks() const;

    LayerGrid& grid_;
    QWidget& owner_;
    LayerInsightOverlay* overlay_;
    QPointer<PreviewWindow> preview_;
    QtTimers timers_;
    desk::HighlightFollower follower_;
    const desk::MainWindowController* names_ = nullptr;
    // The drawing whose insight the grid shows; null when none.
    std::shared_ptr<const JwwData> marked_;
    // The boxes as the preview marks them, from its opening on, kept by each change of a box.
    std::optional<desk::PreviewBoxes> boxes_;
    QTimer boxesSettled_;  // a group box changes sixteen boxes at once: one update for all
};

}  // namespace kestrin::app

/*
 * Passes what the highlight follower reports to the grid's overlay and to the preview window, and
 * turns box and name changes into marks for the preview. An answer sets the insight and marked_
 * first, since the name marks are worked out from marked_'s header; the marks then go to the
 * overlay and, through boxesChanged(), to the preview. Until openPreview() has made the window and
 * boxes_, the preview's half of this does nothing.
 */
#include "app/preview_controller.h"

#include <QPushButton>

#include "app/layer_grid.h"
#include "app/layer_insight_overlay.h"
#include "app/preview_placement.h"
#include "app/preview_window.h"
#include "app/qt_text.h"
#include "desk/main_window_controller.h"
#include "desk/preview_state.h"

namespace kestrin::app {

PreviewController::PreviewController(LayerGrid& grid, QPushButton& previewButton, QWidget& owner,
                                     std::shared_ptr<desk::Dispatcher> dispatcher)
    : QObject(&owner),
      grid_(grid),
      owner_(owner),
      overlay_(new LayerInsightOverlay(grid)),
      timers_(*this),
      follower_(std::move(dispatcher), timers_, [this](bool answered) { shownChanged(answered); }) {
    // With an interval of 0 the timer fires once control is back in the event loop, and a start()
    // before that restarts it, so sixteen toggles in a row give one boxesChanged().
    boxesSettled_.setSingleShot(true);
    boxesSettled_.setInterval(0);
    connect(&boxesSettled_, &QTimer::timeout, this, &PreviewController::boxesChanged);
    connect(&grid_, &LayerGrid::layerBoxToggled, this, [this](int layerGroup, int layer, bool checked) {
        // Changes made before the preview opens need no record: openPreview() reads the grid's
        // boxes as they then stand.
        if (!boxes_) return;
        boxes_->layerBoxChanged(layerGroup, layer, checked);
        boxesSettled_.start();
    });
    connect(&grid_, &LayerGrid::groupBoxToggled, this, [this](int layerGroup, bool checked) {
        if (!boxes_) return;
        boxes_->groupBoxChanged(layerGroup, checked, grid_.row(layerGroup));
        boxesSettled_.start();
    });
    connect(&grid_, &LayerGrid::optionBoxToggled, this, [this](int option, bool checked) {
        if (!boxes_) return;
        boxes_->optionBoxChanged(option, checked);
        boxesSettled_.start();
    });
    connect(&previewButton, &QPushButton::clicked, this, &PreviewController::openPreview);
}

PreviewController::~PreviewController() = default;

PreviewWindow* PreviewController::previewWindow() const { return preview_; }

void PreviewController::openPreview() {
    if (!preview_) {
        preview_ = new PreviewWindow(&owner_);
        preview_->setFont(owner_.font());
        PlacePreview(*preview_, owner_, grid_);
        // Must come before boxesChanged(), which returns at once without boxes_; showInPreview()
        // then catches up with a drawing highlighted earlier.
        boxes_.emplace(grid_.boxes());
        boxesChanged();
        showInPreview();
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

// Only the address is kept, so the controller must live as long as name marks can still be asked
// for.
void PreviewController::followNames(const desk::MainWindowController& controller) {
    names_ = &controller;
    nameChecksChanged();
}

desk::NameMarks PreviewController::nameMarks() const {
    if (names_ == nullptr) return {};
    return names_->nameMarksIn(marked_ ? &marked_->header : nullptr);
}

void PreviewController::nameChecksChanged() {
    overlay_->setNameMarks(nameMarks().layers);
    boxesChanged();
}

void PreviewController::shownChanged(bool answered) {
    if (answered) {
        overlay_->setInsight(follower_.shown().insight);
        // The insight stays while the next drawing is read: so do the name marks of its drawing.
        marked_ = follower_.shown().drawing;
        nameChecksChanged();
    }
    // Also run when nothing is answered yet, so that the window can show the reading state while
    // the grid keeps its insight.
    showInPreview();
    if (answered) emit insightChanged();
}

void PreviewController::showInPreview() {
    if (!preview_) return;
    using Status = desk::HighlightedDrawing::Status;
    const desk::HighlightedDrawing& shown = follower_.shown();
    switch (shown.status) {
    case Status::none: preview_->showNothing(); break;
    case Status::reading: preview_->showNothing(true); break;
    case Status::loaded: preview_->showDrawing(ToQString(shown.path), shown.drawing); break;
    case Status::failed: preview_->showFailure(ToQString(shown.path), ToQString(shown.message)); break;
    }
}

void PreviewController::boxesChanged() {
    if (!preview_ || !boxes_) return;
    preview_->setMarks(boxes_->marks(nameMarks()));
}

}  // namespace kestrin::app

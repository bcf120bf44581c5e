#include "app/preview_controller.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "app/input_blocker.h"
#include "app/layer_grid.h"
#include "app/layer_insight_overlay.h"
#include "app/preview_placement.h"
#include "app/preview_window.h"
#include "app/qt_text.h"
#include "batch/output_path.h"
#include "desk/preview_state.h"

namespace kestrin::app {

PreviewController::PreviewController(QListWidget& list, LayerGrid& grid, QPushButton& previewButton, QWidget& owner,
                                     std::shared_ptr<desk::Dispatcher> dispatcher)
    : QObject(&owner),
      list_(list),
      grid_(grid),
      owner_(owner),
      overlay_(new LayerInsightOverlay(grid)),
      loader_(std::move(dispatcher),
              {[this](const std::string& path, const std::shared_ptr<const JwwData>& drawing) {
                   drawingLoaded(ToQString(path), drawing);
               },
               [this](const std::string& path, const std::string& message) {
                   drawingFailed(ToQString(path), ToQString(message));
               }}) {
    highlightSettled_.setSingleShot(true);
    highlightSettled_.setInterval(desk::kHighlightSettleMilliseconds);
    boxesSettled_.setSingleShot(true);
    boxesSettled_.setInterval(0);
    connect(&highlightSettled_, &QTimer::timeout, this, &PreviewController::highlightChanged);
    connect(&boxesSettled_, &QTimer::timeout, this, &PreviewController::boxesChanged);
    connect(&list_, &QListWidget::itemSelectionChanged, &highlightSettled_, qOverload<>(&QTimer::start));
    connect(list_.model(), &QAbstractItemModel::modelReset, &highlightSettled_, qOverload<>(&QTimer::start));
    connect(list_.model(), &QAbstractItemModel::rowsRemoved, &highlightSettled_, qOverload<>(&QTimer::start));
    for (QCheckBox* box : grid_.findChildren<QCheckBox*>()) {
        connect(box, &QCheckBox::toggled, &boxesSettled_, qOverload<>(&QTimer::start));
    }
    connect(&previewButton, &QPushButton::clicked, this, &PreviewController::openPreview);
}

PreviewController::~PreviewController() = default;

PreviewWindow* PreviewController::previewWindow() const { return preview_; }

QString PreviewController::highlightedPath() const {
    const QList<QListWidgetItem*> selected = list_.selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text();
}

void PreviewController::openPreview() {
    if (!preview_) {
        preview_ = new PreviewWindow(&owner_);
        preview_->setFont(owner_.font());
        PlacePreview(*preview_, owner_, grid_);
        boxesChanged();
        if (loader_.drawing() && ToQString(loader_.path()) == highlightedPath()) {
            preview_->showDrawing(ToQString(loader_.path()), loader_.drawing());
        } else {
            preview_->showNothing(!highlightedPath().isEmpty());
        }
    }
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
}

void PreviewController::highlightChanged() {
    highlightSettled_.setInterval(desk::kHighlightSettleMilliseconds);
    const auto* blocker = owner_.findChild<InputBlocker*>();
    if (blocker != nullptr && blocker->blocking()) {
        highlightSettled_.start(desk::kRunRetryMilliseconds);
        return;
    }
    const QString path = highlightedPath();
    if (path.isEmpty()) {
        loader_.cancel();
        overlay_->setInsight(std::nullopt);
        if (preview_) preview_->showNothing();
        emit insightChanged();
        return;
    }
    if (preview_ && ToQString(loader_.path()) != path) preview_->showNothing(true);
    loader_.request(ToUtf8(path));
}

void PreviewController::boxesChanged() {
    if (!preview_) return;
    preview_->setMarks(desk::PreviewMarksOf(grid_.boxes()));
}

void PreviewController::drawingLoaded(const QString& path, std::shared_ptr<const JwwData> drawing) {
    if (path != highlightedPath()) return;
    overlay_->setInsight(desk::MakeLayerInsight(*drawing, batch::EntryFileName(ToUtf8(path))));
    if (preview_) preview_->showDrawing(path, std::move(drawing));
    emit insightChanged();
}

void PreviewController::drawingFailed(const QString& path, const QString& message) {
    if (path != highlightedPath()) return;
    overlay_->setInsight(std::nullopt);
    if (preview_) preview_->showFailure(path, message);
    emit insightChanged();
}

}  // namespace kestrin::app

// The preview window, opened from the main window's "プレビュー" button: the highlighted drawing
// with what the current marks and options would delete in the highlight colour, a box that shows
// the drawing as it will be written instead, a button that fits the drawing to the pane again,
// a line that counts what would go, and one that names the hidden layers.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "model/jww_data.h"
#include "model/layer_selection.h"

class QCheckBox;
class QPushButton;

namespace kestrin::app {

class ElidedLabel;
class PreviewCanvas;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* parent = nullptr);

    void showDrawing(const QString& path, std::shared_ptr<const JwwData> drawing);
    // The drawing could not be read: the reader's message, and an empty pane.
    void showFailure(const QString& path, const QString& message);
    // No entry is highlighted, or its read is still in work (`reading`).
    void showNothing(bool reading = false);

    // What the run would delete; nullopt when no layer is marked. `refusal` is the message a run
    // with these boxes would be refused with, or empty.
    void setSelection(const std::optional<LayerSelection>& selection, const QString& refusal);

    PreviewCanvas& canvas() const { return *canvas_; }
    QString statusText() const;
    // The shown drawing's path, in full.
    QString pathText() const;
    // Which of its layers are hidden and which lie in a hidden group (HiddenLayersText).
    QString hiddenLayersText() const;

private:
    void updateStatus();

    PreviewCanvas* canvas_;
    ElidedLabel* fileName_;
    QCheckBox* resultOnly_;
    QPushButton* fit_;
    ElidedLabel* status_;
    ElidedLabel* hiddenLayers_;
    QString message_;  // shown instead of the counts: a read failure or nothing highlighted
    QString refusal_;
    std::optional<LayerSelection> selection_;
};

// The line under the preview's counts: the layers with objects that are hidden in the drawing
// (drawn faint; "非表示レイヤは除外" exempts them) and the shown layers with objects in a hidden
// group (drawn half faint; that option does not exempt them).
QString HiddenLayersText(const JwwData& drawing);

// The top-level objects of `drawing` that `selection` deletes.
std::int64_t CountDeletedObjects(const JwwData& drawing, const LayerSelection& selection);

}  // namespace kestrin::app

// The preview window, opened from the main window's "プレビュー" button: the highlighted drawing
// with what the current marks and options would delete in the highlight colour, a box that shows
// the drawing as it will be written instead, a button that fits the drawing to the pane again,
// a line that counts what would go, and one that names the hidden layers.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "desk/preview_state.h"
#include "model/jww_data.h"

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

    // What the run would delete, and the refusal a run with these boxes would meet.
    void setMarks(const desk::PreviewMarks& marks);

    PreviewCanvas& canvas() const { return *canvas_; }
    QString statusText() const;
    // The shown drawing's path, in full.
    QString pathText() const;
    // Which of its layers are hidden and which lie in a hidden group (desk::HiddenLayersText).
    QString hiddenLayersText() const;

private:
    void updateStatus();

    PreviewCanvas* canvas_;
    ElidedLabel* fileName_;
    QCheckBox* resultOnly_;
    QPushButton* fit_;
    ElidedLabel* status_;
    ElidedLabel* hiddenLayers_;
    desk::PreviewState state_;
};

}  // namespace kestrin::app

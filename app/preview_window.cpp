/*
 * Builds the preview's controls and keeps two receivers in step: state_, which words the status
 * lines, and the canvas, which draws. The show methods and setMarks() hand their news to both and
 * then call updateStatus(), which reads the texts back from state_; without that last call the
 * labels would keep the old words. The result toggle takes the same path, while the fit button
 * goes to the canvas alone.
 */
#include "app/preview_window.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/elided_label.h"
#include "app/preview_canvas.h"
#include "app/qt_text.h"
#include "messages/preview_texts.h"

namespace kestrin::app {

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(ToQString(messages::PreviewWindowTitle()));

    // A long path is shortened in its middle, so the window keeps its size; the tooltip has it all.
    fileName_ = new ElidedLabel(ElidedLabel::Elision::path, this);
    fileName_->setObjectName(QStringLiteral("PreviewFileName"));
    resultOnly_ = new QCheckBox(ToQString(messages::PreviewResultOnlyCaption()), this);
    resultOnly_->setObjectName(QStringLiteral("PreviewResultOnly"));
    resultOnly_->setToolTip(ToQString(messages::PreviewResultOnlyToolTip()));
    fit_ = new QPushButton(ToQString(messages::PreviewFitCaption()), this);
    fit_->setObjectName(QStringLiteral("PreviewFit"));
    fit_->setAutoDefault(false);
    fit_->setToolTip(ToQString(messages::PreviewFitToolTip()));
    canvas_ = new PreviewCanvas(this);
    canvas_->setToolTip(ToQString(messages::PreviewPaneToolTip()));
    status_ = new ElidedLabel(ElidedLabel::Elision::end, this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    hiddenLayers_ = new ElidedLabel(ElidedLabel::Elision::end, this);
    hiddenLayers_->setObjectName(QStringLiteral("PreviewHiddenLayers"));

    // The path on a row of its own, so that a preview as narrow as the room beside a centred main
    // window keeps both the file name and the buttons.
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(resultOnly_);
    top->addWidget(fit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(fileName_);
    layout->addLayout(top);
    // The stretch of 1 gives the canvas the spare height; the rows of text and buttons get none of
    // it.
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);
    layout->addWidget(hiddenLayers_);

    connect(resultOnly_, &QCheckBox::toggled, this, [this](bool on) {
        state_.setResultOnly(on);
        canvas_->setShowResultOnly(on);
        updateStatus();
    });
    connect(fit_, &QPushButton::clicked, canvas_, &PreviewCanvas::fitToPane);
    // Comes last because it writes to the labels and the canvas, which must exist by then.
    showNothing();
}

void PreviewWindow::showDrawing(const QString& path, std::shared_ptr<const JwwData> drawing) {
    fileName_->setFullText(QDir::toNativeSeparators(path));
    state_.showDrawing(ToUtf8(path), drawing);
    // The pointer is moved only here, after state_ has been given it; the other way round state_
    // would get null.
    canvas_->setDrawing(std::move(drawing));
    updateStatus();
}

void PreviewWindow::showFailure(const QString& path, const QString& message) {
    fileName_->setFullText(QDir::toNativeSeparators(path));
    state_.showFailure(ToUtf8(path), ToUtf8(message));
    // Drops the drawing shown before, so that it cannot stand under the failed file's path.
    canvas_->setDrawing(nullptr);
    updateStatus();
}

void PreviewWindow::showNothing(bool reading) {
    fileName_->setFullText({});
    state_.showNothing(reading);
    canvas_->setDrawing(nullptr);
    updateStatus();
}

void PreviewWindow::setMarks(const desk::PreviewMarks& marks) {
    state_.setMarks(marks);
    // The canvas keeps its selection when the drawing changes, so marks set before a drawing
    // arrives apply to it as well.
    canvas_->setSelection(marks.selection);
    updateStatus();
}

QString PreviewWindow::statusText() const { return status_->fullText(); }

QString PreviewWindow::pathText() const { return fileName_->fullText(); }

QString PreviewWindow::hiddenLayersText() const { return hiddenLayers_->fullText(); }

void PreviewWindow::updateStatus() {
    status_->setFullText(ToQString(state_.statusText()));
    QStringList shorter;
    // The forms begin with the whole line, which the label gets separately; of three forms, the
    // last two are passed as shorter ones.
    for (const std::string& form : state_.hiddenLayersTexts()) shorter.push_back(ToQString(form));
    // The check is needed because removeFirst() must not be called on an empty list.
    if (!shorter.isEmpty()) shorter.removeFirst();  // the whole line itself
    hiddenLayers_->setFullText(ToQString(state_.hiddenLayersText()), shorter);
}

}  // namespace kestrin::app

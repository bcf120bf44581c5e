/*
 * Builds a window of fixed size with two lists and one button, and passes the user's actions on as
 * signals without acting on them. The lists fill through addReadError() and addWriteError(), and
 * present() puts the window on the screen. A click on the button only emits closeClicked();
 * whoever receives it has to take the window away, since close requests are refused.
 */
#include "app/error_report_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "messages/window_captions.h"
#include "messages/window_layout.h"

namespace kestrin::app {
namespace {

// 4680 x 3840 twips at 15 twips a pixel.
constexpr int kClientWidth = messages::kErrorReportClientWidth;
// At that rate the window is 4680 / 15 = 312 pixels wide and 3840 / 15 = 256 high.
constexpr int kClientHeight = messages::kErrorReportClientHeight;

QListWidget* MakeList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

// The name is both the key of the caption and the object name, so changing it affects both.
QLabel* MakeLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(ToQString(messages::ErrorReportControlCaption(name)), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

// A tool window of its owner: the window system keeps it in front of the main window, even when
// the main window is activated again after a message box.
ErrorReportWindow::ErrorReportWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Kestrin_err_mes"));
    setWindowTitle(ToQString(messages::ErrorReportFirstTitle()));
    // This is the size inside the frame; the title bar and borders come on top.
    setFixedSize(kClientWidth, kClientHeight);

    readErrorList_ = MakeList("List1", this);
    writeErrorList_ = MakeList("List2", this);
    auto* closeButton = new QPushButton(ToQString(messages::ErrorReportControlCaption("Command1")), this);
    closeButton->setObjectName(QStringLiteral("Command1"));
    closeButton->setFixedWidth(96);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(closeButton);
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(3);
    layout->addWidget(MakeLabel("Label1", this));
    // Both lists have stretch 1, so they share the spare height equally.
    layout->addWidget(readErrorList_, 1);
    layout->addSpacing(6);
    layout->addWidget(MakeLabel("Label2", this));
    layout->addWidget(writeErrorList_, 1);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    connect(closeButton, &QPushButton::clicked, this, &ErrorReportWindow::closeClicked);
    // Both lists feed the same signal, so its receiver gets the path but not which list it came
    // from. The item's text has to stay the bare path.
    for (QListWidget* list : {readErrorList_, writeErrorList_}) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { emit fileActivated(item->text()); });
    }
}

void ErrorReportWindow::addReadError(const QString& entryPath, const QString& reason) {
    readErrorList_->addItem(entryPath);
    // The new item is the last one only because the lists are not sorted; with sorting on, the
    // tooltip could land on another file.
    readErrorList_->item(readErrorList_->count() - 1)->setToolTip(reason);
}

void ErrorReportWindow::addWriteError(const QString& outputPath, const QString& reason) {
    writeErrorList_->addItem(outputPath);
    writeErrorList_->item(writeErrorList_->count() - 1)->setToolTip(reason);
}

bool ErrorReportWindow::isEmpty() const { return readErrorList_->count() == 0 && writeErrorList_->count() == 0; }

void ErrorReportWindow::present(const QString& caption) {
    setWindowTitle(caption);
    // The owner's geometry is in screen coordinates as long as it is a top-level window. With its
    // centre at (500, 400), a window of 312 x 256 goes to (344, 272).
    if (QWidget* owner = parentWidget()) {
        const QPoint centre = owner->geometry().center();
        move(centre.x() - width() / 2, centre.y() - height() / 2);
    }
    show();
    raise();
}

// close() therefore has no effect either; code that wants the window gone must hide or destroy it.
void ErrorReportWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace kestrin::app

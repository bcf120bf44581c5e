#include "app/main_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_captions.h"
#include "app/error_report_window.h"
#include "app/input_blocker.h"
#include "app/kestrin_controller.h"
#include "app/layer_grid.h"
#include "app/output_folder_picker.h"
#include "app/preview_controller.h"
#include "app/save_settings_frame.h"
#include "app/target_list.h"

namespace kestrin::app {
namespace {

// 14445 x 6705 twips at 15 twips a pixel; Qt scales it with the screen.
constexpr int kClientWidth = 963;
constexpr int kClientHeight = 447;
constexpr int kLeftHalfWidth = 390;

QPushButton* MakeButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The Japanese user-interface fonts of Windows first, then those of the Linux desktops.
QFont WindowFont(QFont font) {
    font.setFamilies({QStringLiteral("Meiryo UI"), QStringLiteral("Yu Gothic UI"), QStringLiteral("MS UI Gothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                      QStringLiteral("IPAGothic"), font.family()});
    font.setPointSize(9);
    return font;
}

}  // namespace

KestrinWindow::KestrinWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Kestrin"));
    setWindowTitle(MainCaption());
    setFont(WindowFont(font()));
    setFixedSize(kClientWidth, kClientHeight);

    layerGrid_ = new LayerGrid(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(8);
    layout->addWidget(buildLeftHalf(), 0);
    layout->addWidget(layerGrid_, 1);

    blocker_ = new InputBlocker(this);
}

KestrinWindow::~KestrinWindow() = default;

ErrorReportWindow* KestrinWindow::errorReport() const { return errorReport_; }

QWidget* KestrinWindow::buildLeftHalf() {
    auto* half = new QWidget(this);
    half->setFixedWidth(kLeftHalfWidth);

    auto* label2 = new QLabel(QStringLiteral(u"対象ファイル　（エクスプローラーからドラックも可)"), half);
    label2->setObjectName(QStringLiteral("Label2"));
    list1_ = new TargetList(half);
    list1_->setObjectName(QStringLiteral("List1"));
    command1_ = MakeButton("Command1", QStringLiteral(u"ファイル選択"), half);
    command5_ = MakeButton("Command5", QStringLiteral(u"選択クリア"), half);
    command4_ = MakeButton("Command4", QStringLiteral(u"ALL クリア"), half);
    command2_ = MakeButton("Command2", QStringLiteral(u"対象ファイルと同じフォルダ（先頭のファイル）"), half);
    frame1_ = new SaveSettingsFrame(half);
    progressBar1_ = new QProgressBar(half);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 100);
    progressBar1_->setValue(0);
    progressBar1_->setTextVisible(false);
    command6_ = MakeButton("Command6", QStringLiteral(u"実　行"), half);
    command7_ = MakeButton("Command7", QStringLiteral(u"終　了"), half);

    auto* listButtons = new QVBoxLayout;
    listButtons->setSpacing(6);
    for (QPushButton* button : {command1_, command5_, command4_}) {
        button->setFixedWidth(104);
        listButtons->addWidget(button);
    }
    // The preview opens a window of its own, so the window keeps its size and its controls.
    auto* preview = MakeButton("CommandPreview", QStringLiteral(u"プレビュー"), half);
    preview->setFixedWidth(104);
    preview->setToolTip(QStringLiteral(u"選択中のファイルの図面と、削除されるオブジェクトを表示します"));
    listButtons->addWidget(preview);
    new PreviewController(*list1_, *layerGrid_, *preview, *this);
    listButtons->addStretch(1);

    auto* listColumn = new QVBoxLayout;
    listColumn->setSpacing(4);
    listColumn->addWidget(list1_, 1);
    listColumn->addWidget(command2_);

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(8);
    listRow->addLayout(listColumn, 1);
    listRow->addLayout(listButtons);

    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(8);
    runRow->addWidget(progressBar1_, 1);
    for (QPushButton* button : {command6_, command7_}) {
        button->setFixedSize(96, 30);
        runRow->addWidget(button);
    }

    auto* layout = new QVBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label2);
    layout->addLayout(listRow, 4);
    layout->addSpacing(2);
    layout->addWidget(frame1_, 7);
    layout->addSpacing(4);
    layout->addLayout(runRow);
    return half;
}

void KestrinWindow::attach(KestrinController& controller) {
    KestrinController* c = &controller;
    connect(command1_, &QPushButton::clicked, c, &KestrinController::chooseFiles);
    connect(command5_, &QPushButton::clicked, c, &KestrinController::clearSelectedEntry);
    connect(command4_, &QPushButton::clicked, c, &KestrinController::clearAllEntries);
    connect(command2_, &QPushButton::clicked, c, &KestrinController::useFolderOfLastEntry);
    connect(command6_, &QPushButton::clicked, c, &KestrinController::run);
    connect(command7_, &QPushButton::clicked, c, &KestrinController::endProgram);
    connect(list1_, &TargetList::pathsDropped, c, &KestrinController::addDroppedFiles);
    connect(this, &KestrinWindow::closeRequested, c, &KestrinController::endProgram);
    connect(this, &KestrinWindow::errorReportCloseClicked, c, &KestrinController::closeErrorReport);
    connect(this, &KestrinWindow::errorReportFileActivated, c, &KestrinController::openListedFile);
}

QStringList KestrinWindow::targetEntries() const { return list1_->entries(); }

void KestrinWindow::addTargetEntries(const QStringList& paths) { list1_->addEntries(paths); }

void KestrinWindow::removeSelectedTargetEntries() {
    // Taken before the first removal: removing the highlighted entry moves the highlight on.
    const QList<QListWidgetItem*> selected = list1_->selectedItems();
    for (QListWidgetItem* item : selected) delete list1_->takeItem(list1_->row(item));
}

void KestrinWindow::clearTargetEntries() { list1_->clear(); }

void KestrinWindow::selectTargetEntry(int row) {
    list1_->setCurrentRow(row);
    if (QListWidgetItem* item = list1_->item(row)) list1_->scrollToItem(item);
}

void KestrinWindow::focusFileButton() { command1_->setFocus(Qt::OtherFocusReason); }

SelectionBoxes KestrinWindow::selectionBoxes() const { return layerGrid_->boxes(); }

batch::SaveSettings KestrinWindow::saveSettings() const { return frame1_->settings(); }

bool KestrinWindow::setOutputFolder(const QString& folder) { return frame1_->folderPicker().setFolder(folder); }

void KestrinWindow::setProgressMaximum(int maximum) { progressBar1_->setMaximum(maximum); }

void KestrinWindow::setProgressValue(int value) { progressBar1_->setValue(value); }

void KestrinWindow::setRunning(bool running) {
    running_ = running;
    blocker_->setBlocking(running);
    if (running) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

ErrorReportWindow& KestrinWindow::ensureErrorReport() {
    if (!errorReport_) {
        errorReport_ = new ErrorReportWindow(this);
        errorReport_->setFont(font());
        connect(errorReport_, &ErrorReportWindow::closeClicked, this, &KestrinWindow::errorReportCloseClicked);
        connect(errorReport_, &ErrorReportWindow::fileActivated, this, &KestrinWindow::errorReportFileActivated);
    }
    return *errorReport_;
}

void KestrinWindow::addReadError(const QString& entryPath) { ensureErrorReport().addReadError(entryPath); }

void KestrinWindow::addWriteError(const QString& outputPath) { ensureErrorReport().addWriteError(outputPath); }

bool KestrinWindow::showErrorReport() {
    if (!errorReport_ || errorReport_->isEmpty()) return false;
    errorReport_->present(windowTitle());
    return true;
}

void KestrinWindow::discardErrorReport() {
    if (!errorReport_) return;
    ErrorReportWindow* window = errorReport_;
    errorReport_ = nullptr;
    window->hide();
    window->deleteLater();
}

void KestrinWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeRequested();
}

}  // namespace kestrin::app

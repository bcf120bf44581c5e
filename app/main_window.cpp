/*
 * Builds the main window's widgets, carries user actions to the controller and carries out the
 * view calls that come back. The constructor creates the dispatcher, the layer grid, the menus and
 * the left half in an order that later steps rely on; attach() then connects them to a controller,
 * and until then clicks and menu choices have no effect. View calls that remove or highlight list
 * entries block the list's signals, so that the controller does not hear its own changes as user
 * input. The flag running_ links setRunning(), closeEvent() and openNameChoice().
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/error_report_window.h"
#include "app/font_faces.h"
#include "app/input_blocker.h"
#include "app/layer_grid.h"
#include "app/name_choice_window.h"
#include "app/output_folder_picker.h"
#include "app/preview_controller.h"
#include "app/qt_dispatcher.h"
#include "app/qt_text.h"
#include "app/save_settings_frame.h"
#include "app/target_list.h"
#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "messages/preview_texts.h"
#include "messages/window_captions.h"
#include "messages/window_layout.h"
#include "messages/window_texts.h"

namespace kestrin::app {
namespace {

// Qt scales the client size with the screen.
constexpr int kClientWidth = messages::kMainClientWidth;
constexpr int kClientHeight = messages::kMainClientHeight;
// In pixels and fixed; the layer grid takes the remaining width.
constexpr int kLeftHalfWidth = 356;

// With its caption and access key ("ファイル選択(&F)").
QPushButton* MakeButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(ToQString(messages::MainControlCaption(name)), parent);
    // The name that selects the caption also becomes the object name, so one string identifies the
    // button in both places.
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The Japanese user-interface fonts the window core prefers, then the application's own.
QFont WindowFont(QFont font) {
    QStringList families;
    for (const FaceNames& names : JapaneseUiFaces()) families.append(names);
    families.append(font.family());
    font.setFamilies(families);
    font.setPointSize(9);
    return font;
}

// Reverses the cast in buildMenuBar(). An action without data reads as 0, which would pass for a
// role, so callers leave separators out.
desk::MenuRole RoleOf(const QAction& action) { return static_cast<desk::MenuRole>(action.data().toInt()); }

}  // namespace

// The window flags leave out the maximize button, in keeping with the fixed size set below. The
// dispatcher is made before the body runs, because buildLeftHalf() hands it to the preview
// controller.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dispatcher_(std::make_shared<QtDispatcher>(*this)) {
    setObjectName(QStringLiteral("Kestrin"));
    setWindowTitle(ToQString(messages::MainCaption()));
    setFont(WindowFont(font()));

    // Must come before buildLeftHalf(), which dereferences layerGrid_ for the preview controller.
    layerGrid_ = new LayerGrid(this);
    auto* layout = new QHBoxLayout(this);
    buildMenuBar();
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(6, 6, 6, 8);
    layout->setSpacing(8);
    layout->addWidget(buildLeftHalf(), 0);
    // Margins, left half and gap use 6 + 356 + 8 + 6 = 376 pixels of the width; the grid gets the
    // rest.
    layout->addWidget(layerGrid_, 1);
    // The controls keep their places below the menu bar: the window grows by its height (none
    // where the desktop shows the menus outside the window).
    setFixedSize(kClientWidth, kClientHeight + (menuBar_->isNativeMenuBar() ? 0 : menuBar_->sizeHint().height()));

    blocker_ = new InputBlocker(this);
}

// Only creates the entries; attach() connects them. A separator goes in front of an item that
// starts a group.
void MainWindow::buildMenuBar() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuBar"));
    for (const desk::MenuEntry& entry : desk::WindowMenus()) {
        QMenu* menu = menuBar_->addMenu(ToQString(entry.caption));
        for (const desk::MenuItemEntry& item : entry.items) {
            if (item.startsGroup) menu->addSeparator();
            QAction* action = menu->addAction(ToQString(item.caption));
            // The role travels with the action, so attach() can handle a whole menu with one
            // connection instead of one for each item.
            action->setData(static_cast<int>(item.role));
        }
    }
}

// Work posted from now on is dropped: a drawing still being read for the insight answers no one.
MainWindow::~MainWindow() { dispatcher_->close(); }

// The reference does not keep the dispatcher alive; only the shared pointer does, which the
// preview controller is also given. That is why the destructor closes it explicitly instead of
// relying on its destruction.
desk::Dispatcher& MainWindow::dispatcher() const { return *dispatcher_; }

desk::HighlightFollower& MainWindow::highlightFollower() const { return previewController_->follower(); }

// The QPointer turns null by itself if Qt deletes the window, and discardErrorReport() clears it
// even before the deletion.
ErrorReportWindow* MainWindow::errorReport() const { return errorReport_; }

NameChoiceWindow* MainWindow::nameChoice() const { return nameChoice_; }

// Does nothing before attach(), since the name window needs a controller to refer to. Later calls
// present the same window again.
void MainWindow::openNameChoice() {
    if (controller_ == nullptr) return;
    if (!nameChoice_) {
        nameChoice_ = new NameChoiceWindow(*controller_, this);
        // A separate window does not inherit its parent's font, so it is passed on by hand.
        nameChoice_->setFont(font());
        // setRunning() only reaches a window that already exists; one made in the middle of a run
        // has to start disabled.
        nameChoice_->setEnabled(!running_);
    }
    nameChoice_->present();
}

// Needs layerGrid_ and dispatcher_ to be set. The widgets get the returned panel as their parent,
// which deletes them with it.
QWidget* MainWindow::buildLeftHalf() {
    auto* half = new QWidget(this);
    half->setFixedWidth(kLeftHalfWidth);

    auto* label2 = new QLabel(ToQString(messages::MainControlCaption("Label2")), half);
    label2->setObjectName(QStringLiteral("Label2"));
    targetList_ = new TargetList(half);
    targetList_->setObjectName(QStringLiteral("List1"));
    fileButton_ = MakeButton("Command1", half);
    clearSelectedButton_ = MakeButton("Command5", half);
    clearAllButton_ = MakeButton("Command4", half);
    folderOfFirstButton_ = MakeButton("Command2", half);
    saveSettings_ = new SaveSettingsFrame(half);
    progressBar_ = new QProgressBar(half);
    progressBar_->setObjectName(QStringLiteral("ProgressBar1"));
    // A starting range; setProgressMaximum() later changes the upper end, while the minimum stays
    // 0.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    // Hidden until showRunSummary() has something to show.
    progressBar_->setTextVisible(false);
    runButton_ = MakeButton("Command6", half);
    endButton_ = MakeButton("Command7", half);

    auto* listButtons = new QVBoxLayout;
    listButtons->setSpacing(6);
    for (QPushButton* button : {fileButton_, clearSelectedButton_, clearAllButton_}) {
        button->setFixedWidth(104);
        listButtons->addWidget(button);
    }
    // The preview opens a window of its own, so the window keeps its size and its controls.
    auto* preview = MakeButton("CommandPreview", half);
    preview->setFixedWidth(104);
    preview->setToolTip(ToQString(messages::PreviewButtonToolTip()));
    listButtons->addWidget(preview);
    // Created only after the preview button and the layer grid, as it takes references to both.
    previewController_ = new PreviewController(*layerGrid_, *preview, *this, dispatcher_);
    // Takes up spare height, so the buttons stay together at the top.
    listButtons->addStretch(1);

    auto* listRow = new QHBoxLayout;
    listRow->setSpacing(8);
    listRow->addWidget(targetList_, 1);
    listRow->addLayout(listButtons);

    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(8);
    // Gets what the two buttons and the gaps leave: 356 - 2 * 86 - 2 * 8 = 168 pixels.
    runRow->addWidget(progressBar_, 1);
    // Narrow enough to leave the progress bar room for the last run's counts.
    for (QPushButton* button : {runButton_, endButton_}) {
        button->setFixedSize(86, 30);
        runRow->addWidget(button);
    }

    auto* layout = new QVBoxLayout(half);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label2);
    // The list row and the save settings share the height 4 to 7 as far as their size limits
    // allow: 330 pixels would split into 120 and 210.
    layout->addLayout(listRow, 4);
    layout->addWidget(folderOfFirstButton_);
    layout->addSpacing(2);
    layout->addWidget(saveSettings_, 7);
    layout->addSpacing(4);
    layout->addLayout(runRow);
    return half;
}

// Call it once: a second call would add every connection again, and one click would then act
// twice. The lambdas keep a bare pointer, so the controller must stay alive as long as the window
// can send signals.
void MainWindow::attach(desk::MainWindowController& controller) {
    desk::MainWindowController* c = &controller;
    controller_ = c;
    controller.follow(previewController_->follower());
    // The first callback tests nameChoice_ at each call, because that window may be made long
    // after this registration.
    controller.listenToNames({[this] {
                                  if (nameChoice_) nameChoice_->refresh();
                              },
                              [this] { previewController_->nameChecksChanged(); }});
    previewController_->followNames(controller);
    // An empty selection is reported as nullopt, otherwise the row of the first selected item.
    connect(targetList_, &QListWidget::itemSelectionChanged, this, [this, c] {
        const QList<QListWidgetItem*> selected = targetList_->selectedItems();
        c->targetHighlightMoved(selected.isEmpty() ? std::nullopt
                                                   : std::optional<std::size_t>(targetList_->row(selected.front())));
    });
    connect(fileButton_, &QPushButton::clicked, this, [c] { c->chooseFiles(); });
    connect(clearSelectedButton_, &QPushButton::clicked, this, [c] { c->clearSelectedEntry(); });
    connect(clearAllButton_, &QPushButton::clicked, this, [c] { c->clearAllEntries(); });
    connect(folderOfFirstButton_, &QPushButton::clicked, this, [c] { c->useFolderOfFirstEntry(); });
    connect(runButton_, &QPushButton::clicked, this, [c] { c->run(); });
    connect(endButton_, &QPushButton::clicked, this, [c] { c->endProgram(); });
    connect(targetList_, &TargetList::pathsDropped, this,
            [c](const QStringList& paths) { c->addDroppedFiles(ToUtf8(paths)); });
    connect(targetList_, &TargetList::deletePressed, this, [c] { c->clearSelectedEntry(); });
    connect(this, &MainWindow::closeRequested, this, [c] { c->endProgram(); });
    // The report window does not exist yet and may be replaced later. These connections therefore
    // use the main window's own signals, to which ensureErrorReport() forwards those of each new
    // report window.
    connect(this, &MainWindow::errorReportCloseClicked, this, [c] { c->closeErrorReport(); });
    connect(this, &MainWindow::errorReportFileActivated, this,
            [c](const QString& path) { c->openListedFile(ToUtf8(path)); });
    for (QMenu* menu : menuBar_->findChildren<QMenu*>()) {
        // Enabled states are worked out each time a menu opens, so no other method has to keep
        // them up to date.
        connect(menu, &QMenu::aboutToShow, this, [menu, c] {
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) action->setEnabled(desk::MenuItemEnabled(*c, RoleOf(*action)));
            }
        });
        connect(menu, &QMenu::triggered, this, [c](QAction* action) { desk::ChooseMenuItem(*c, RoleOf(*action)); });
    }
}

// Each entry brings its own row number, which is passed on with its text.
void MainWindow::insertTargetEntries(const std::vector<desk::ListedEntry>& entries) {
    QList<QPair<int, QString>> rows;
    rows.reserve(static_cast<qsizetype>(entries.size()));
    for (const desk::ListedEntry& entry : entries) rows.append({static_cast<int>(entry.row), ToQString(entry.entry)});
    targetList_->insertEntries(rows);
}

void MainWindow::removeTargetEntry(std::size_t row) {
    // The list highlights nothing afterwards, as the core's list does.
    const QSignalBlocker quiet(targetList_);
    // takeItem() gives up ownership, so the item is deleted here. For a row out of range it
    // returns null, and the delete does nothing.
    delete targetList_->takeItem(static_cast<int>(row));
    targetList_->clearSelection();
    // Clearing the selection alone would leave a current item behind.
    targetList_->setCurrentRow(-1);
}

void MainWindow::clearTargetEntries() {
    // The controller ordered this change, so the lost selection is not reported back to it.
    const QSignalBlocker quiet(targetList_);
    targetList_->clear();
}

void MainWindow::highlightTargetEntry(std::optional<std::size_t> entry) {
    // Blocks only the list widget's own signals; its models still send theirs, so the display
    // follows.
    const QSignalBlocker quiet(targetList_);
    if (!entry) {
        targetList_->clearSelection();
        targetList_->setCurrentRow(-1);
        return;
    }
    const int row = static_cast<int>(*entry);
    targetList_->setCurrentRow(row);
    // item() returns null for a row outside the list, and then nothing is scrolled.
    if (QListWidgetItem* item = targetList_->item(row)) targetList_->scrollToItem(item);
}

void MainWindow::focusFileButton() { fileButton_->setFocus(Qt::OtherFocusReason); }

void MainWindow::bringToFront() {
    // raise() alone does not restore a minimized window.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // A window manager that keeps programs the user is not working in from taking the focus
    // leaves the window where it is; its taskbar entry then asks for the user's attention.
    QApplication::alert(this);
}

SelectionBoxes MainWindow::selectionBoxes() const { return layerGrid_->boxes(); }

batch::SaveSettings MainWindow::saveSettings() const { return saveSettings_->settings(); }

// Takes the text as it stands in the field, not the folder last accepted by setOutputFolder().
std::string MainWindow::outputFolderField() const { return ToUtf8(saveSettings_->folderPicker().pathBox()->text()); }

// Returns false if the folder normalises to an empty path; the picker then keeps its previous
// folder.
bool MainWindow::setOutputFolder(const std::filesystem::path& folder) {
    return saveSettings_->folderPicker().setFolder(ToQString(folder));
}

void MainWindow::setSelectionBoxes(const SelectionBoxes& boxes) { layerGrid_->setBoxes(boxes); }

void MainWindow::setSaveSettings(const batch::SaveSettings& save) { saveSettings_->setSettings(save); }

// With the minimum at 0, a maximum of 0 makes Qt show a busy indicator instead of a share.
void MainWindow::setProgressMaximum(int maximum) { progressBar_->setMaximum(maximum); }

void MainWindow::setProgressValue(int value) { progressBar_->setValue(value); }

// On the bar, the longest form that fits it; all of it in the bar's tooltip.
void MainWindow::showRunSummary(const std::vector<std::string>& forms, const std::string& toolTip) {
    const int room = progressBar_->contentsRect().width() - 8;
    const QFontMetrics metrics(progressBar_->font());
    QString shown;
    // Expects the longest form first and stops at the first that fits. With 160 pixels of room and
    // forms 210, 150 and 90 wide, the second is shown. If none fits, the last one stays.
    for (const std::string& form : forms) {
        shown = ToQString(form);
        if (metrics.horizontalAdvance(shown) <= room) break;
    }
    // The bar's format reads "%" as the start of a placeholder.
    progressBar_->setFormat(QString(shown).replace(u'%', QStringLiteral("%%")));
    // Without forms, or with an empty one chosen, the bar shows no text.
    progressBar_->setTextVisible(!shown.isEmpty());
    progressBar_->setAlignment(Qt::AlignCenter);
    progressBar_->setToolTip(ToQString(toolTip));
}

void MainWindow::setRunning(bool running) {
    running_ = running;
    blocker_->setBlocking(running);
    // The name window is a window of its own, so it is disabled separately.
    if (nameChoice_) nameChoice_->setEnabled(!running);
    if (running) {
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

// Made when the first error is added and kept hidden until showErrorReport(); further errors go
// into the same window.
ErrorReportWindow& MainWindow::ensureErrorReport() {
    if (!errorReport_) {
        errorReport_ = new ErrorReportWindow(this);
        errorReport_->setFont(font());
        connect(errorReport_, &ErrorReportWindow::closeClicked, this, &MainWindow::errorReportCloseClicked);
        connect(errorReport_, &ErrorReportWindow::fileActivated, this, &MainWindow::errorReportFileActivated);
    }
    return *errorReport_;
}

void MainWindow::addReadError(const desk::ReportedFile& entry) {
    ensureErrorReport().addReadError(ToQString(entry.path), ToQString(entry.reason));
}

void MainWindow::addWriteError(const desk::ReportedFile& output) {
    ensureErrorReport().addWriteError(ToQString(output.path), ToQString(output.reason));
}

// The return value tells the caller whether there was anything to show.
bool MainWindow::showErrorReport() {
    if (!errorReport_ || errorReport_->isEmpty()) return false;
    errorReport_->present(windowTitle());
    return true;
}

void MainWindow::discardErrorReport() {
    if (!errorReport_) return;
    ErrorReportWindow* window = errorReport_;
    // Cleared at once, because deleteLater() leaves the object alive for a while; an error added
    // meanwhile gets a new window.
    errorReport_ = nullptr;
    window->hide();
    // The request can come from a click inside that very window, so its handlers must return
    // before it is destroyed.
    window->deleteLater();
}

// During a run the close is refused and the controller hears nothing. Otherwise the window closes
// and closeRequested() leads to the controller's endProgram().
void MainWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    event->accept();
    emit closeRequested();
}

}  // namespace kestrin::app

// The main window "Kestrin": the menu bar above; on the left the target list with its buttons, the save settings,
// the progress bar and "実　行" / "終　了"; on the right the layer grid and the option boxes.
// It builds the widgets, shows what the window core's controller tells it (it is the core's view)
// and hands every action to the controller; it decides nothing itself.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "desk/main_window_view.h"

class QMenuBar;
class QProgressBar;
class QPushButton;

namespace kestrin::desk {
class Dispatcher;
class HighlightFollower;
class MainWindowController;
}  // namespace kestrin::desk

namespace kestrin::app {

class ErrorReportWindow;
class InputBlocker;
class LayerGrid;
class NameChoiceWindow;
class PreviewController;
class QtDispatcher;
class SaveSettingsFrame;
class TargetList;

class MainWindow : public QWidget, public desk::MainWindowView {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Connects the window's controls to the controller's actions.
    void attach(desk::MainWindowController& controller);

    // Runs posted work on this window's thread while the window lives.
    desk::Dispatcher& dispatcher() const;
    // Reads the highlighted drawing for the grid and the preview.
    desk::HighlightFollower& highlightFollower() const;

    // The error report window while it is open; null otherwise.
    ErrorReportWindow* errorReport() const;
    // "名前で指定…": the window of the list's layer names, made by the first call.
    void openNameChoice();
    // That window once made; null before.
    NameChoiceWindow* nameChoice() const;
    PreviewController& previewController() const { return *previewController_; }

    // desk::MainWindowView
    void insertTargetEntries(const std::vector<desk::ListedEntry>& entries) override;
    void removeTargetEntry(std::size_t row) override;
    void clearTargetEntries() override;
    void highlightTargetEntry(std::optional<std::size_t> row) override;
    void focusFileButton() override;
    void bringToFront() override;
    void showNameView() override { openNameChoice(); }
    SelectionBoxes selectionBoxes() const override;
    batch::SaveSettings saveSettings() const override;
    std::string outputFolderField() const override;
    bool setOutputFolder(const std::filesystem::path& folder) override;
    void setSelectionBoxes(const SelectionBoxes& boxes) override;
    void setSaveSettings(const batch::SaveSettings& save) override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void showRunSummary(const std::vector<std::string>& forms, const std::string& toolTip) override;
    void setRunning(bool running) override;
    void addReadError(const desk::ReportedFile& entry) override;
    void addWriteError(const desk::ReportedFile& output) override;
    bool showErrorReport() override;
    void discardErrorReport() override;

signals:
    // The title bar's close button, accepted because no run works.
    void closeRequested();
    void errorReportCloseClicked();
    void errorReportFileActivated(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The menus of desk/window_menu.h, their items chosen through the controller once attached.
    void buildMenuBar();
    QWidget* buildLeftHalf();
    ErrorReportWindow& ensureErrorReport();

    std::shared_ptr<QtDispatcher> dispatcher_;
    QMenuBar* menuBar_ = nullptr;
    TargetList* targetList_;              // List1
    QPushButton* fileButton_;             // Command1 "ファイル選択"
    QPushButton* clearSelectedButton_;    // Command5 "選択クリア"
    QPushButton* clearAllButton_;         // Command4 "ALL クリア"
    QPushButton* folderOfFirstButton_;    // Command2 "対象ファイルと同じフォルダ（先頭のファイル）"
    SaveSettingsFrame* saveSettings_;     // Frame1
    QProgressBar* progressBar_;           // ProgressBar1
    QPushButton* runButton_;              // Command6 "実　行"
    QPushButton* endButton_;              // Command7 "終　了"
    LayerGrid* layerGrid_;
    PreviewController* previewController_;
    QPointer<ErrorReportWindow> errorReport_;
    desk::MainWindowController* controller_ = nullptr;
    QPointer<NameChoiceWindow> nameChoice_;
    InputBlocker* blocker_;
    bool running_ = false;
};

}  // namespace kestrin::app

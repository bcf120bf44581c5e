// Win32 front-end: the main window "Kestrin" with the system's own controls, laid out as
// main_window_layout.h places them and scaled to the monitor's dpi. It is the window core's view:
// it shows what the controller tells it and hands every click, drop and key to the controller;
// it decides nothing itself. Its parts, as the Qt window's: main_window_target_list.cpp (List1),
// main_window_save_settings.cpp (the save settings), main_window_grid.cpp (the layer grid),
// main_window_preview.cpp (the preview's side).
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <commctrl.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/highlight_follower.h"
#include "desk/layer_insight.h"
#include "desk/main_window_view.h"
#include "desk/output_folder.h"
#include "desk/preview_boxes.h"
#include "desk/save_mode.h"
#include "desk/subfolder_lister.h"
#include "model/layer_address.h"
#include "win32/error_report_window.h"
#include "win32/gdi_objects.h"
#include "desk/name_marks.h"
#include "win32/layer_box_look.h"
#include "win32/name_choice_window.h"
#include "win32/preview_window.h"
#include "win32/target_list_drop.h"
#include "win32/win32_dispatcher.h"
#include "win32/win32_timers.h"
#include "win32/window_base.h"

namespace kestrin::desk {
class MainWindowController;
}

namespace kestrin::win32 {

inline constexpr wchar_t kMainWindowClass[] = L"Kestrin";

class Win32MainWindow final : public WindowBase, public desk::MainWindowView {
public:
    // Made hidden, at the dpi of the primary monitor.
    Win32MainWindow();
    ~Win32MainWindow() override;

    // Connects the controls to the controller's actions.
    void attach(desk::MainWindowController& controller);
    // Runs posted work on this window's thread while the window lives.
    std::shared_ptr<Win32Dispatcher> dispatcher() const { return dispatcher_; }
    // The error report window while it is open; null otherwise.
    ErrorReportWindow* errorReport() const { return errorReport_.get(); }

    void show(int how);
    // One message of the thread's queue: input to the window's controls is dropped while a run
    // works; Tab, the arrow keys, Space and Enter move between and press the controls.
    void deliver(MSG& message);
    // Runs the thread's messages until the program ends; the exit code.
    int runMessageLoop();

    // Files dropped on List1 by WM_DROPFILES; takes and releases the drop. OLE drops come to
    // targetListDropTarget(); both hand the paths to the controller's one entry for drops.
    void dropFiles(HDROP drop);
    // List1's OLE drop target, as the system calls it; null where OLE is not initialised on this
    // thread.
    IDropTarget* targetListDropTarget() const { return targetListDrop_ ? targetListDrop_->target() : nullptr; }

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

    // List1's entries, as it shows them.
    const std::vector<std::string>& targetEntries() const { return entries_; }
    // Reads the highlighted drawing for the grid and the preview.
    desk::HighlightFollower& highlightFollower() { return *follower_; }

    // The rows of Dir1, each a folder: the output folder's chain from its root, then its
    // subfolders once they have been listed.
    const std::vector<std::filesystem::path>& folderRows() const { return folderRows_; }
    const std::filesystem::path& outputFolder() const { return folder_; }
    // The highlighted drawing's layers, once it has been read; null before and when it cannot be.
    const desk::LayerInsight* insight() const {
        const auto& insight = follower_->shown().insight;
        return insight ? &*insight : nullptr;
    }
    // What the grid draws for the highlighted drawing (main_window_grid.cpp): where layer box
    // (g, l) puts its digit and what goes under it, and the caption group box g shows in place
    // of its own ("3 通り芯"; empty where it keeps "3 Group").
    LayerBoxLook layerBoxLook(int layerGroup, int layer) const;
    std::wstring groupBoxCaption(int layerGroup) const;
    // The tooltip a box of the grid shows now (a group box's where `layer` is -1).
    std::wstring layerGridToolTip(int layerGroup, int layer) const;
    // The tooltip List1 shows with the pointer at `point` (the list's client coordinates): the full
    // path of the entry there; empty below the last entry.
    std::wstring targetListToolTip(POINT point) const;
    // What row `row` of List1 shows: its path shortened in its middle to the list's width, its
    // file name kept.
    std::wstring shownTargetEntry(std::size_t row) const;
    // The Delete key in List1.
    void targetListDeletePressed();
    // The pointer moved over List1: a tooltip of another entry than the one shown goes.
    void targetListPointerMoved(POINT point);

    // What the last run did, as the progress bar shows it, and the bar's tooltip; empty before
    // the first run and while a run works.
    const std::wstring& runSummary() const { return runSummary_; }
    const std::wstring& runSummaryToolTip() const { return runSummaryToolTip_; }
    // Paints the run's summary over the progress bar the system has drawn.
    void paintRunSummary(HWND bar) const;

    // "名前で指定…": the window of the list's layer names, made by the first call.
    void openNameChoice();
    NameChoiceWindow* nameChoice() const { return nameChoice_.get(); }
    // The layers the checked names select in the highlighted drawing, whose boxes the grid marks.
    const std::array<bool, kLayerCount>& nameMarkedLayers() const { return nameMarks_.layers; }
    // The check square of layer box (g, l), whose edge a name's mark draws over, in the box's
    // client coordinates.
    RECT nameMarkRect(int layerGroup, int layer) const;

    // "プレビュー": the preview window of the highlighted drawing, made by the first click.
    void openPreview();
    // The preview window once made; null before.
    PreviewWindow* preview() const { return preview_.get(); }

private:
    // The note that a typed folder was not found goes when this timer fires.
    static constexpr UINT_PTR kFolderNoteTimer = 2;

    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void dpiChanged() override;
    void createControls();
    void acceptDrops();
    void placeControls();
    void command(int id, int code);
    // A menu of the menu bar is about to open.
    void menuOpens(HMENU menu);
    void saveModeClicked(int id);
    void showSaveMode(const desk::SaveMode& mode);
    void groupBoxClicked(int layerGroup);
    void showFolder();
    void addFolderRows(const std::vector<desk::FolderRow>& rows);
    void subfoldersListed(const std::filesystem::path& folder, const std::vector<desk::FolderRow>& rows);
    void driveChosen();
    void folderChosen();
    std::wstring shownEntry(HDC context, const std::wstring& entry, int width) const;
    void drawTargetEntry(const DRAWITEMSTRUCT& item) const;
    void setTargetRowHeight();
    void typedFolderEntered();
    void placeFolderNote();
    bool refusesInput(const MSG& message) const;
    // The follower's news: the grid's insight (when `answered`) and the preview show it.
    void highlightShown(bool answered);
    // The preview's side of the highlighted drawing and the boxes (main_window_preview.cpp).
    void createPreviewToolTip();
    void showInPreview();
    // A box of the grid or an option box was clicked; `id` is its identifier.
    void boxesChanged(int id);
    // The names checked, or the drawing they are found in, have changed.
    void nameChecksChanged();
    void paintNameMark(const NMCUSTOMDRAW& draw, int layerGroup, int layer) const;
    // The grid's boxes and their frame painted again in one pass, before the thread's next
    // message: nothing else of the window, and no background erased under them first.
    void repaintGrid();
    // Sets the checks of boxes of the grid (identifier, checked) with their drawing held, then
    // paints those that changed in one pass: a group's sixteen boxes, a preset's whole grid.
    void setBoxChecks(const std::vector<std::pair<int, bool>>& checks);
    LRESULT layerBoxDrawn(NMCUSTOMDRAW& draw) const;
    void paintLayerBox(NMCUSTOMDRAW& draw, int layerGroup, int layer) const;
    void paintGroupBox(NMCUSTOMDRAW& draw, int layerGroup) const;
    void paintCaption(NMCUSTOMDRAW& draw, std::wstring& caption, COLORREF colour) const;
    void makeCountFont();
    void createGridToolTips();
    ErrorReportWindow& ensureErrorReport();
    bool checked(int id) const;
    void setChecked(int id, bool on);

    UniqueFont font_;
    UniqueFont countFont_;  // the layer boxes' counts
    LayerBoxFonts boxFonts_;     // font_ and countFont_, their figures measured
    // What the grid draws for the insight shown, measured once for each insight and dpi: every
    // box paints twice (before and after the system's part) and the tooltips ask too.
    struct GridLooks {
        std::array<LayerBoxLook, kLayerCount> layerBoxes;
        std::array<std::wstring, kGroupCount> groupCaptions;
    };
    const GridLooks& gridLooks() const;
    LayerBoxLook measureLayerBox(int layerGroup, int layer) const;
    std::wstring measureGroupCaption(int layerGroup) const;
    mutable std::optional<GridLooks> gridLooks_;
    std::shared_ptr<Win32Dispatcher> dispatcher_;
    desk::MainWindowController* controller_ = nullptr;
    std::unique_ptr<ErrorReportWindow> errorReport_;
    std::unique_ptr<ErrorReportWindow> discardedReport_;  // deleted once its own message is handled
    std::unique_ptr<Win32Timers> timers_;
    std::unique_ptr<desk::HighlightFollower> follower_;
    std::unique_ptr<desk::SubfolderLister> subfolders_;  // Dir1's subfolders, listed off this thread
    std::unique_ptr<PreviewWindow> preview_;
    std::unique_ptr<NameChoiceWindow> nameChoice_;
    // The drawing whose insight the grid shows (null for none), and what the names select there.
    std::shared_ptr<const JwwData> marked_;
    desk::NameMarks nameMarks_;
    std::unique_ptr<DropRegistration> targetListDrop_;
    // The boxes as the preview last read them, kept by each click (desk/preview_boxes.h).
    std::optional<desk::PreviewBoxes> previewBoxes_;
    HWND previewToolTip_ = nullptr;
    std::wstring previewToolTipText_;
    HWND gridToolTip_ = nullptr;
    std::wstring toolTipText_;  // the grid's tooltip while it shows
    std::filesystem::path folder_;
    std::vector<std::filesystem::path> folderRows_;
    // List1's entries in its order, as LB_ADDSTRING sorts them: a run takes them all, and asking
    // the list box for 2,000 texts takes a second under Wine.
    std::vector<std::string> entries_;
    int toolTipRow_ = -1;  // the List1 row whose full path the tooltip shows
    std::wstring runSummary_;         // on the progress bar
    std::wstring runSummaryToolTip_;
    bool running_ = false;
};

}  // namespace kestrin::win32

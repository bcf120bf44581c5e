// Window core (no toolkit): the main window's actions: filling and clearing the target list, the
// output folder from the list, the batch run with its progress, messages and error report, and
// the end of the program. It owns no widgets: it reads and changes the window through its view,
// asks the user through the prompter, and tells the front-end through callbacks.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desk/batch_runner.h"
#include "desk/dispatcher.h"
#include "desk/folder_walker.h"
#include "desk/highlight_follower.h"
#include "desk/main_window_view.h"
#include "desk/name_choice.h"
#include "desk/name_list_reader.h"
#include "desk/name_marks.h"
#include "desk/prompter.h"
#include "desk/startup.h"
#include "desk/target_list_model.h"
#include "model/name_selection.h"
#include "preset/run_settings.h"

namespace kestrin::desk {

// "ALL クリア" asks first when the list holds this many entries or more.
inline constexpr std::size_t kLongTargetList = 10;

class MainWindowController {
public:
    struct Callbacks {
        // The program is to end now; every window goes with it.
        std::function<void()> programEnded;
        // A run has ended, with the error report shown or the completion question answered.
        std::function<void()> runFinished;
    };

    // Who hears of the "名前で指定" state, on the window's thread.
    struct NameListeners {
        // The view's rows have changed: names read, objects counted, patterns set.
        std::function<void()> rowsChanged;
        // The names checked have changed: what the grid and the preview mark by name.
        std::function<void()> checksChanged;
    };

    // `jobs`: the files a run has in work at once, as `kestrin-cli delete --jobs`; 0 for one per
    // core. The files, lists and messages are those of a run one file after the other.
    MainWindowController(MainWindowView& view, Prompter& prompter, Dispatcher& dispatcher, Callbacks callbacks = {},
                         unsigned jobs = 0);

    bool running() const { return runner_.running(); }

    // The target list: the entries in run order and the highlighted row.
    const TargetListModel& targetList() const { return list_; }
    // The grid's insight and the preview follow the highlight through `follower` from now on.
    void follow(HighlightFollower& follower);

    // The "名前で指定" state: the target list's layer names with the user's checks, and the
    // group-name patterns a preset brought (the view lists layer names only; those go to the run
    // and into the next preset unchanged).
    const NameChoice& nameChoice() const { return names_; }
    const std::vector<NamePattern>& groupPatterns() const { return groupPatterns_; }
    // The front-end's listeners (made after the controller, by the window it attaches).
    void listenToNames(NameListeners listeners) { nameListeners_ = std::move(listeners); }
    // Whether the "名前で指定" view is open: while it is, the target list's names are read, away
    // from the window's thread, now and whenever the list changes or a run ends.
    void watchNames(bool watching);
    enum class NameReading { idle, names, objects };  // reading headers; counting objects
    NameReading nameReading() const { return nameReading_; }
    // The entries of the list whose names could not be read, as last answered.
    std::size_t unreadableNameEntries() const { return unreadableNameEntries_; }
    // The line under the view's list, with `shown` of its rows left by the filter.
    std::string nameViewStatusText(std::size_t shown) const;
    // The patterns a run resolves in each drawing: the checked names and the group patterns.
    NameSelection nameSelection() const;
    // What the checked names (and group patterns) select in the drawing of `header`, for the
    // grid and the preview; nothing marked for none.
    NameMarks nameMarksIn(const JwwHeader* header) const { return NameMarksOf(nameSelection(), header); }
    // The name patterns of a preset or of the last run: its layer patterns become checks, kept
    // even before (or while no) drawing of the list has the name; its group patterns replace
    // those held.
    void setNamePatterns(const NameSelection& names);

    // The window's start: the output folder, the command line's names (folders among them), then
    // the settings of the preset it was given (none: the window's first settings). The user's
    // settings folder given here keeps each run's settings.
    void load(const StartupState& startup);

    // Files and folders dropped on the target list, and every other way names reach the list:
    // the names that pass the "JWW" test are listed at once; each folder is walked for its
    // drawings and those below it on a thread of its own, as `kestrin-cli delete -r` walks, and
    // its drawings are listed when the walk ends, each keeping its place in the folder's tree,
    // with the number found on the progress bar (a folder that holds none is told). While a run
    // works the names wait for its end.
    void addDroppedFiles(const std::vector<std::string>& paths);
    // From the start of a folder's walk until its drawings are listed.
    bool searchingFolders() const { return walker_.walking(); }

    // Every action below does nothing while a run works.
    void chooseFiles();                                        // "ファイル選択"
    void chooseFolder();                                       // a folder chosen in a dialog, walked
    void clearSelectedEntry();                                 // "選択クリア"
    void clearAllEntries();                                    // "ALL クリア"; a long list asks first
    void useFolderOfFirstEntry();                              // "対象ファイルと同じフォルダ（先頭のファイル）"
    // The user highlighted another row of the target list (none: no row).
    void targetHighlightMoved(std::optional<std::size_t> row);
    // "名前で指定…": the window of the list's names; it may be looked at while a run works.
    void openNameView() { view_.showNameView(); }
    // The check box of a name's row in the "名前で指定" view (`folded`: the row's key).
    void checkName(const std::string& folded, bool checked);
    void run();                                                // "実　行"
    void endProgram();                                         // "終　了", the title bar, the answer No
    void openListedFile(const std::string& path);              // a double-click in the error report
    void closeErrorReport();                                   // "閉じる"

    // Presets (desk/window_presets.h), chosen from the menu bar (desk/window_menu.h).
    void savePreset();              // "設定の保存…": the window's settings into a file the user names
    void loadPreset();              // "設定の読込…": the settings of a file the user chooses
    void restoreLastRunSettings();  // "前回の設定": the settings the last run started with
    // The settings of a run have been kept in the user's settings folder.
    bool hasLastRunSettings() const;

    // The last run: its report saved to a file the user names (CSV or JSON by the name's
    // extension); the folder it wrote into opened in the file manager (before any run, the output
    // folder shown); what it replaced put back from the files it kept, after the user says so.
    void saveLastRunReport();  // "レポートの保存…"
    void openOutputFolder();   // "出力フォルダを開く"
    void undoLastRun();        // "前回の実行を元に戻す…"
    bool hasLastRunReport() const { return runner_.lastReport().has_value(); }
    // After a run that kept files, until they have been put back. A refused run leaves it as it was.
    bool canUndoLastRun() const { return undoReport_.has_value(); }
    // The report of the last run started, as the command line's --report writes it; none before.
    const std::optional<batch::RunReport>& lastRunReport() const { return runner_.lastReport(); }

    // Names a second copy of the program was started with, handed over by it. They are taken as
    // the command line's are (addDroppedFiles), and the settings of the first preset among them
    // shown, at once, or when a run works, as soon as it ends (before its error report or
    // completion question); the window comes to the front at once either way.
    void takeHandedOverNames(const std::vector<std::string>& names);

private:
    // The number of entries new to the list.
    std::size_t list(const std::vector<std::string>& entries);
    std::size_t list(const std::vector<batch::RunEntry>& entries);
    void takeNames(const std::vector<std::string>& names);
    void foldersWalked(const WalkedFolders& walked);
    preset::RunSettings windowSettings() const;
    // Shows the preset's settings, or tells why it cannot be read and changes nothing.
    void applyPresetFile(const std::string& path);
    void applySettings(const preset::RunSettings& settings);
    void followHighlight();
    void readNames();  // when the view is open
    void namesRead(const NameListAnswer& answer);
    void setRunning(bool running);
    // The folder the path field shows becomes the output folder; false, with the refusal shown,
    // when it is no folder.
    bool takeTypedOutputFolder();
    void showProgress(std::size_t number, std::size_t count);
    void entryFailed(const batch::EntryOutcome& outcome);
    void writtenOverItself(const std::string& entry);
    void entriesMeet(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                     const std::string& secondEntry);
    void runStopped();  // input is taken again, and the names and preset handed over meanwhile taken
    void runEnded(const batch::BatchResult& result);
    void runUndone(const std::vector<batch::UndoOutcome>& outcomes);

    MainWindowView& view_;
    Prompter& prompter_;
    Callbacks callbacks_;
    unsigned jobs_;
    BatchRunner runner_;
    TargetListModel list_;
    HighlightFollower* follower_ = nullptr;
    FolderWalker walker_;
    std::vector<std::string> heldNames_;  // handed over while a run works
    std::optional<std::string> heldPreset_;  // the same, the last one handed over
    NameChoice names_;
    std::vector<NamePattern> groupPatterns_;
    NameSelection runNames_;              // the patterns of the run in work, for its warning
    NameListeners nameListeners_;
    bool watchingNames_ = false;
    NameReading nameReading_ = NameReading::idle;
    std::size_t unreadableNameEntries_ = 0;
    std::filesystem::path userSettingsFolder_;
    bool progressMaximumShown_ = false;   // the progress bar has this run's length
    // The user asked to be shown no more read failures in this run; the next run asks again.
    bool readFailuresSilenced_ = false;
    std::chrono::steady_clock::time_point runStarted_;
    std::optional<std::filesystem::path> lastOutputFolder_;  // of the last run started
    // The rows of the last run that kept files, those with a kept file; none once put back.
    std::optional<batch::RunReport> undoReport_;
    // Last: it waits for its thread as it goes, whose answers reach the members above.
    NameListReader namesReader_;
};

}  // namespace kestrin::desk

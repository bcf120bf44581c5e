/*
 * Turns what the user does into changes of the target list, the settings and the view, and hands
 * longer work to three helpers: a runner, a folder walker and a name reader. Their answers come
 * back through the callbacks bound in the constructor. A run is checked step by step before
 * anything is started, then reports through showProgress and entryFailed. Whether it finishes, is
 * refused or was an undo, it ends through runStopped, which opens the window to input again and
 * takes the names and preset held meanwhile. List and view are changed in pairs with the same row
 * numbers, and a change of the list is followed by a fresh reading of its layer names.
 */
#include "desk/main_window_controller.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "batch/name_text_check.h"
#include "batch/report_file.h"
#include "batch/run_counts.h"
#include "desk/target_names.h"
#include "desk/typed_folder.h"
#include "desk/white_space.h"
#include "desk/window_presets.h"
#include "messages/error_report.h"
#include "messages/folder_texts.h"
#include "messages/last_run_texts.h"
#include "messages/name_patterns.h"
#include "messages/name_view_texts.h"
#include "messages/preset_texts.h"
#include "messages/read_failure.h"
#include "messages/read_failure_report.h"
#include "messages/run_refusals.h"
#include "messages/run_summary.h"
#include "messages/window_texts.h"
#include "platform/file_access.h"
#include "platform/folder_listing.h"
#include "preset/layer_items.h"
#include "preset/preset_file.h"

namespace kestrin::desk {
namespace {

// The marked layers as the command line's --layers names them: "0:5,1:*".
std::string MarkedLayersText(const SelectionBoxes& boxes) {
    // The comma goes in front of every item but the first, so the items "0:5" and "1:*" give
    // "0:5,1:*" and no marked layer gives an empty text.
    std::string text;
    for (const std::string& item : preset::LayerItems(boxes)) text += (text.empty() ? "" : ",") + item;
    return text;
}

// The report's rows of files replaced with a kept file, or none when the run kept nothing.
std::optional<batch::RunReport> KeptFilesOf(const batch::RunReport& report) {
    // The heading fields are copied along so that the result is a complete report of its own,
    // which undoLastRun hands to the runner. Only written rows with a backup path can be put back,
    // so a run of five files of which two replaced a kept one yields two rows.
    batch::RunReport kept;
    kept.program = report.program;
    kept.started = report.started;
    kept.workingFolder = report.workingFolder;
    kept.layers = report.layers;
    for (const batch::ReportRow& row : report.rows) {
        if (row.result == batch::ReportResult::written && !row.backup.empty()) kept.rows.push_back(row);
    }
    // None rather than an empty report, because canUndoLastRun asks only whether a report is
    // there.
    if (kept.rows.empty()) return std::nullopt;
    return kept;
}

}  // namespace

// The callbacks capture this, so the controller must stay at one address for as long as its
// helpers can answer. With jobs at 0 the number of cores is taken; hardware_concurrency may itself
// return 0 when it cannot tell, and the lower bound of 1 still leaves the run one worker.
MainWindowController::MainWindowController(MainWindowView& view, Prompter& prompter, Dispatcher& dispatcher,
                                           Callbacks callbacks, unsigned jobs)
    : view_(view),
      prompter_(prompter),
      callbacks_(std::move(callbacks)),
      jobs_(jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency())),
      runner_(dispatcher, RunReports{
                              [this](std::size_t number, std::size_t count) { showProgress(number, count); },
                              [this](std::size_t, const batch::EntryOutcome& outcome) { entryFailed(outcome); },
                              [this](const batch::BatchResult& result) { runEnded(result); },
                              [this](const std::string& entry) { writtenOverItself(entry); },
                              [this](const batch::MeetingEntries& meeting, const std::string& firstEntry,
                                     const std::string& secondEntry) { entriesMeet(meeting, firstEntry, secondEntry); },
                              [this](const std::vector<batch::UndoOutcome>& outcomes) { runUndone(outcomes); },
                          }),
      walker_(dispatcher, [this](WalkedFolders walked) { foldersWalked(walked); }),
      namesReader_(dispatcher, [this](const NameListAnswer& answer) { namesRead(answer); }) {}

// The highlight is sent at once, so a follower attached late shows the current entry without
// waiting for the next move. The pointer is not owned: the follower must live as long as the
// controller can still report to it.
void MainWindowController::follow(HighlightFollower& follower) {
    follower_ = &follower;
    followHighlight();
}

NameSelection MainWindowController::nameSelection() const {
    return NameSelection{names_.checkedPatterns(), groupPatterns_};
}

// Both halves are stored before either listener is told, so a listener that asks for nameSelection
// or nameMarksIn gets the new state. The listeners are called even when the patterns are the same
// as before.
void MainWindowController::setNamePatterns(const NameSelection& names) {
    names_.setCheckedPatterns(names.layerPatterns);
    groupPatterns_ = names.groupPatterns;
    if (nameListeners_.rowsChanged) nameListeners_.rowsChanged();
    if (nameListeners_.checksChanged) nameListeners_.checksChanged();
}

// Works by comparing the checked patterns before and after, so a click that changes nothing stays
// silent and does not make the grid and preview mark their layers again.
void MainWindowController::checkName(const std::string& folded, bool checked) {
    if (running()) return;
    const std::vector<NamePattern> before = names_.checkedPatterns();
    // A name no drawing of the list has is listed only while it is checked.
    const std::vector<NameChoiceRow> rows = names_.rows();
    // This has to be found out before setChecked, since unchecking such a name takes its row away
    // and the question could no longer be answered from the rows.
    const bool unlisted = std::any_of(rows.begin(), rows.end(),
                                      [&](const NameChoiceRow& row) { return row.folded == folded && row.drawings == 0; });
    // For a name with drawings == 0 that is unchecked, the row goes and both listeners are called;
    // for a name found in three drawings only checksChanged is.
    names_.setChecked(folded, checked);
    if (names_.checkedPatterns() == before) return;
    // The view shows the check it was clicked on; it takes the rows again only when one goes.
    if (nameListeners_.rowsChanged && unlisted) nameListeners_.rowsChanged();
    if (nameListeners_.checksChanged) nameListeners_.checksChanged();
}

// A repeated call with the same value is dropped, so it starts no second reading. Closing the view
// stops the reading but keeps the names and checks already held, because a run uses the checks
// whether the view is open or not.
void MainWindowController::watchNames(bool watching) {
    if (watching == watchingNames_) return;
    watchingNames_ = watching;
    if (watching) {
        readNames();
    } else {
        namesReader_.cancel();
        nameReading_ = NameReading::idle;
    }
}

// Does nothing while the view is closed, so callers may call it after any change of the list
// without asking first. The state is set before rowsChanged so that the listener's status line
// already tells of the reading.
void MainWindowController::readNames() {
    if (!watchingNames_) return;
    nameReading_ = NameReading::names;
    namesReader_.request(list_.entries());
    if (nameListeners_.rowsChanged) nameListeners_.rowsChanged();
}

// An answer can bring the names before their objects are counted. The state then moves to objects
// rather than idle, and the rows are shown without waiting for the counts.
void MainWindowController::namesRead(const NameListAnswer& answer) {
    names_.setNames(answer.read.names);
    unreadableNameEntries_ = answer.read.unreadable.size();
    nameReading_ = answer.objectsCounted ? NameReading::idle : NameReading::objects;
    if (nameListeners_.rowsChanged) nameListeners_.rowsChanged();
}

// The order matters: the preset comes last so that its output folder, if it names one, replaces
// the startup folder. An empty settings folder leaves the member empty, which makes run skip
// keeping its settings and hasLastRunSettings answer false.
void MainWindowController::load(const StartupState& startup) {
    if (!startup.userSettingsFolder.empty()) userSettingsFolder_ = startup.userSettingsFolder;
    view_.setOutputFolder(startup.outputFolder);
    takeNames(startup.targetNames);
    if (startup.presetFile) applyPresetFile(*startup.presetFile);
}

// Gathers the settings from the view and from the names held here, so a saved preset and the
// settings kept by run have the same content.
preset::RunSettings MainWindowController::windowSettings() const {
    return SettingsOfWindow(view_.selectionBoxes(), view_.saveSettings(), names_, groupPatterns_);
}

void MainWindowController::savePreset() {
    if (running()) return;
    const std::string path = prompter_.chooseFileToSave(messages::SavePresetDialogTitle(), messages::PresetDialogFilter(),
                                                        std::string(preset::kPresetExtension));
    // An empty path is the dialog's answer for no choice, here and in the other file and folder
    // dialogs, and ends the action without a message.
    if (path.empty()) return;
    const Result<void, preset::PresetError> saved = preset::SavePresetFile(path, windowSettings());
    if (!saved) prompter_.warn(messages::MainCaption(), messages::PresetErrorMessage(path, saved.error()));
}

void MainWindowController::loadPreset() {
    if (running()) return;
    const std::string path = prompter_.chooseFileToOpen(messages::LoadPresetDialogTitle(), messages::PresetDialogFilter());
    if (!path.empty()) applyPresetFile(path);
}

// The kept settings are an ordinary preset file, so they take the same path as a chosen one, with
// the same warnings when the file cannot be read.
void MainWindowController::restoreLastRunSettings() {
    if (running() || !hasLastRunSettings()) return;
    applyPresetFile(platform::PathToUtf8(LastRunSettingsFile(userSettingsFolder_)));
}

bool MainWindowController::hasLastRunSettings() const {
    if (userSettingsFolder_.empty()) return false;
    // The overload with an error code does not throw for a file system error; a folder that cannot
    // be reached just counts as having no kept settings.
    std::error_code error;
    return std::filesystem::is_regular_file(LastRunSettingsFile(userSettingsFolder_), error);
}

void MainWindowController::applyPresetFile(const std::string& path) {
    Result<preset::ReadPreset, preset::PresetError> read = preset::LoadPresetFile(path);
    // A failed reading returns before any setting is touched, so the window is never left with
    // half a preset.
    if (!read) {
        prompter_.warn(messages::MainCaption(), messages::PresetErrorMessage(path, read.error()));
        return;
    }
    applySettings(read.value().settings);
    // Unknown keys do not stop the preset: the settings are already shown when the user is told
    // which keys were passed over.
    if (!read.value().ignoredKeys.empty()) {
        prompter_.inform(messages::MainCaption(), messages::IgnoredKeysNote(path, read.value().ignoredKeys));
    }
}

// The boxes, then the save mode and text, then the output folder, then the name patterns. A
// preset without an output folder leaves the window's; one whose folder is missing here leaves it
// too, and says so.
void MainWindowController::applySettings(const preset::RunSettings& settings) {
    view_.setSelectionBoxes(settings.boxes);
    view_.setSaveSettings(settings.save);
    setNamePatterns(settings.names);
    if (settings.save.folder.empty()) return;
    if (!view_.setOutputFolder(platform::PathFromUtf8(settings.save.folder))) {
        prompter_.warn(messages::MainCaption(), messages::PresetFolderMissingNote(settings.save.folder));
    }
}

std::size_t MainWindowController::list(const std::vector<std::string>& entries) {
    return list(batch::NamedEntries(entries));
}

std::size_t MainWindowController::list(const std::vector<batch::RunEntry>& entries) {
    // addFound returns only the entries that were new, each with its place, and just these go to
    // the view. When there are none, neither the view nor the name reading is disturbed.
    const std::vector<ListedEntry> listed = list_.addFound(entries);
    if (listed.empty()) return 0;
    view_.insertTargetEntries(listed);
    // Rows listed above the highlight have moved it down.
    if (list_.highlighted()) view_.highlightTargetEntry(list_.highlighted());
    // The follower is not told here: the highlight may have another row number now, but it is
    // still on the same entry.
    readNames();
    return listed.size();
}

// Files and folders part ways here. For a drawing and a folder dropped together, the drawing is
// listed before this returns, while the folder's drawings arrive later through foldersWalked.
void MainWindowController::takeNames(const std::vector<std::string>& names) {
    std::vector<std::string> files, folders;
    for (const std::string& name : names) {
        (platform::IsFolder(platform::PathFromUtf8(name)) ? folders : files).push_back(name);
    }
    list(ListedNames(files));
    if (folders.empty()) return;
    // The note stands in the summary until foldersWalked replaces or clears it, or clearAllEntries
    // cancels the walk.
    view_.showRunSummary({messages::FolderSearchNote()}, {});
    walker_.walk(std::move(folders));
}

// The number found and the number newly listed can differ: five drawings found with two already in
// the list give 5 and 3. Only a walk that found nothing gets the message about empty folders; one
// whose drawings were all listed before still shows its counts.
void MainWindowController::foldersWalked(const WalkedFolders& walked) {
    const std::vector<batch::RunEntry>& found = walked.found.entries;
    const std::size_t listed = list(found);
    if (found.empty()) {
        view_.showRunSummary({}, {});
        prompter_.inform(messages::MainCaption(), messages::NoDrawingsInFoldersMessage(walked.folders));
    } else {
        view_.showRunSummary(messages::FoundDrawingsTexts(found.size(), listed),
                             messages::FoundDrawingsToolTip(walked.folders, found.size(), listed));
    }
    // Told apart from the result above, since a walk can find drawings and still have met folders
    // it could not read.
    if (!walked.found.unreadableFolders.empty()) {
        prompter_.warn(messages::MainCaption(), messages::UnreadableFoldersMessage(walked.found.unreadableFolders));
    }
}

// Also called when no row is highlighted; the follower then gets the answer for no entry and can
// drop what it showed.
void MainWindowController::followHighlight() {
    if (follower_ != nullptr) follower_->highlightMoved(list_.highlightedEntry());
}

// The list answers whether the highlight really changed, so a report of the row it already holds
// does not make the follower load the same drawing again.
void MainWindowController::targetHighlightMoved(std::optional<std::size_t> row) {
    if (list_.highlight(row)) followHighlight();
}

// Changes only how the window and follower behave; running() is answered by the runner. On the way
// out of a run, runStopped is what starts the name reading again.
void MainWindowController::setRunning(bool running) {
    // No drawing is read while the run may be replacing it; its end reads the list again.
    if (running && nameReading_ != NameReading::idle) {
        namesReader_.cancel();
        nameReading_ = NameReading::idle;
    }
    view_.setRunning(running);
    if (follower_ != nullptr) follower_->setRunning(running);
}

void MainWindowController::chooseFiles() {
    if (running()) return;
    // No extension test: the dialog's filter has made its choice.
    list(prompter_.chooseFiles(messages::FileDialogTitle(), messages::FileDialogFilter()));
}

void MainWindowController::chooseFolder() {
    if (running()) return;
    const std::string folder = prompter_.chooseFolder(messages::FolderDialogTitle());
    // Passed on as a name like any other, so the folder is walked with the same note, counts and
    // messages as a dropped one.
    if (!folder.empty()) takeNames({folder});
}

void MainWindowController::addDroppedFiles(const std::vector<std::string>& paths) {
    if (running()) {
        // Held names are added behind earlier ones, so several drops during one run are all taken,
        // in order, by runStopped.
        heldNames_.insert(heldNames_.end(), paths.begin(), paths.end());
        return;
    }
    takeNames(paths);
}

void MainWindowController::clearSelectedEntry() {
    if (running()) return;
    view_.setProgressValue(0);
    const std::optional<std::size_t> row = list_.highlighted();
    if (!row) return;
    // The row was copied before the removal, so list and view drop the same one. The highlight may
    // rest on another entry or on none afterwards, which is why the follower is told.
    list_.remove(*row);
    view_.removeTargetEntry(*row);
    followHighlight();
    readNames();
}

void MainWindowController::clearAllEntries() {
    if (running()) return;
    // A long list took work to gather: it goes only when the user says so.
    const std::size_t count = list_.entries().size();
    // With the limit at 10, a list of nine goes without a question and one of ten asks. The
    // question comes before anything is changed, so the answer No leaves the list, the progress
    // bar and a walk in progress as they were.
    if (count >= kLongTargetList && !prompter_.ask(messages::MainCaption(), messages::ClearAllQuestion(count))) return;
    view_.setProgressValue(0);
    list_.clear();
    view_.clearTargetEntries();
    // Drawings still being found in a folder go with the list.
    if (walker_.walking()) {
        // Without this the walk would end later and fill the list the user has just emptied.
        walker_.cancel();
        view_.showRunSummary({}, {});
    }
    followHighlight();
    readNames();
}

void MainWindowController::useFolderOfFirstEntry() {
    if (running()) return;
    if (list_.empty()) return;
    // The top entry, as the caption says; a folder that no longer exists leaves the output
    // folder as it is.
    view_.setOutputFolder(platform::PathFromUtf8(FolderOfEntry(list_.entries().front())));
}

// Every check that can refuse comes before the first change of the run's state, so a refusal here
// leaves the last run's report, undo and progress bar alone. Each refusal shows its own message
// and returns.
void MainWindowController::run() {
    if (running()) return;
    // The list is still growing during a walk, and a run started now would miss the drawings not
    // yet found.
    if (walker_.walking()) {
        prompter_.inform(messages::MainCaption(), messages::RunWhileSearchingMessage());
        return;
    }
    std::vector<batch::RunEntry> entries = list_.runEntries();
    NameSelection names = nameSelection();
    const Result<LayerSelection, RunRefusal> selection = ValidateRun(view_.selectionBoxes(), names, entries.size());
    if (!selection) {
        if (selection.error() == RunRefusal::noFile) view_.focusFileButton();
        prompter_.warn(messages::MainCaption(), std::string(messages::RunRefusalMessage(selection.error())));
        return;
    }
    // Must come before the save settings are read below: it may change the output folder, and the
    // options would otherwise carry the old one.
    if (!takeTypedOutputFolder()) return;
    batch::BatchOptions options;
    options.selection = selection.value();
    options.names = names;
    options.save = view_.saveSettings();
    // "上書保存" replaces a drawing found in a folder where it lies; a new name puts it into the
    // same tree below the output folder.
    options.save.foundDrawingsInPlace = true;
    if (const auto fault = batch::NameTextProblem(options.save)) {
        prompter_.warn(messages::MainCaption(), messages::NameTextRefusalMessage(*fault, options.save.text));
        return;
    }
    // The runner refuses the run on its thread when an output would be its entry's own file;
    // input is refused from here on, while it finds out.
    options.jobs = jobs_;
    // What this run starts from comes back with "前回の設定". A settings folder that cannot be
    // written keeps the run from nothing; the menu item then brings back an earlier run's.
    if (!userSettingsFolder_.empty()) (void)KeepLastRunSettings(userSettingsFolder_, windowSettings());
    // These belong to a single run and are set anew here, so the first progress report sets the
    // bar's length again and read failures are shown again.
    progressMaximumShown_ = false;
    readFailuresSilenced_ = false;
    // Moved only after options received its copy. runEnded needs the patterns as they were at the
    // start to tell which of them matched nothing.
    runNames_ = std::move(names);
    runStarted_ = std::chrono::steady_clock::now();
    lastOutputFolder_ = platform::PathFromUtf8(options.save.folder);
    // Set before the runner starts, because it cancels the name reading; the other order could
    // have a drawing read while the run replaces it.
    setRunning(true);
    runner_.start(std::move(entries), std::move(options), MarkedLayersText(view_.selectionBoxes()));
}

// The field holds free text, so it is resolved against the current output folder and then offered
// to the view, which answers false for a folder it cannot take. Text that means the current folder
// passes without being set again.
bool MainWindowController::takeTypedOutputFolder() {
    const std::filesystem::path current = platform::PathFromUtf8(view_.saveSettings().folder);
    const std::string typed = view_.outputFolderField();
    const std::filesystem::path folder = TypedFolder(typed, current);
    if (!folder.empty() && (folder == current || view_.setOutputFolder(folder))) return true;
    view_.setOutputFolder(current);  // the field shows the output folder again
    prompter_.warn(messages::MainCaption(), messages::FolderNotFoundNote(TrimWhiteSpace(typed)));
    return false;
}

void MainWindowController::endProgram() {
    if (running()) return;
    // The callback is optional, as are the name listeners and runFinished, so each is tested
    // before it is called.
    if (callbacks_.programEnded) callbacks_.programEnded();
}

void MainWindowController::openListedFile(const std::string& path) {
    if (running() || path.empty()) return;
    const Result<void, std::string> opened = prompter_.openFile(platform::PathFromUtf8(path));
    if (!opened) prompter_.warn(messages::MainCaption(), opened.error());
}

void MainWindowController::closeErrorReport() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.discardErrorReport();
}

void MainWindowController::saveLastRunReport() {
    // The report is tested first because it is dereferenced below; before any run there is none
    // and the action does nothing.
    if (running() || !runner_.lastReport()) return;
    const std::string path = prompter_.chooseFileToSave(messages::SaveReportDialogTitle(), messages::ReportDialogFilter(),
                                                        messages::ReportDefaultExtension());
    if (path.empty()) return;
    const Result<void, batch::ReportFileError> written = batch::WriteReportFile(path, *runner_.lastReport());
    if (!written) prompter_.warn(messages::MainCaption(), messages::ReportNotSavedMessage(path, written.error()));
}

void MainWindowController::openOutputFolder() {
    if (running()) return;
    // The folder of the last started run wins over the one shown now, so changing the output
    // folder after a run still opens the place where its files went.
    const std::filesystem::path folder = lastOutputFolder_.value_or(platform::PathFromUtf8(view_.saveSettings().folder));
    std::error_code error;
    // The error code keeps a vanished drive or a folder without access from throwing; both are
    // reported as a missing folder.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
        prompter_.warn(messages::MainCaption(), messages::OutputFolderMissingMessage(platform::PathToUtf8(folder)));
        return;
    }
    const Result<void, std::string> opened = prompter_.openFile(folder);
    if (!opened) prompter_.warn(messages::MainCaption(), opened.error());
}

void MainWindowController::undoLastRun() {
    if (running() || !undoReport_) return;
    if (!prompter_.ask(messages::MainCaption(), messages::UndoQuestion(undoReport_->rows.size()))) return;
    // An undo blocks input just as a run does. The report stays set until runUndone, so it is
    // there for as long as the runner works from it.
    setRunning(true);
    runner_.startUndo(*undoReport_);
}

void MainWindowController::runUndone(const std::vector<batch::UndoOutcome>& outcomes) {
    // Cleared whatever the outcomes were, so an undo is offered once, even when some files were
    // left alone. It happens before runStopped, which may show messages and let the window ask
    // canUndoLastRun.
    undoReport_.reset();
    runStopped();
    const std::string summary = messages::UndoSummary(outcomes);
    if (messages::UndoLeftFilesAlone(outcomes)) {
        prompter_.warn(messages::MainCaption(), summary);
    } else {
        prompter_.inform(messages::MainCaption(), summary);
    }
}

void MainWindowController::takeHandedOverNames(const std::vector<std::string>& names) {
    // Looked for before the names are taken, since the held list and takeNames keep no mark of
    // which name was a preset.
    std::optional<std::string> preset = PresetAmongArguments(names);
    if (running()) {
        heldNames_.insert(heldNames_.end(), names.begin(), names.end());
        // A later preset replaces an earlier one, but a hand-over without a preset leaves the held
        // one in place.
        if (preset) heldPreset_ = std::move(preset);
    } else {
        takeNames(names);
        if (preset) applyPresetFile(*preset);
    }
    view_.bringToFront();
}

// The progress bar counts the entries reported, and the last of them is highlighted. Its length
// is the run's from the first report on, so that a refused run leaves the bar as it was.
void MainWindowController::showProgress(std::size_t number, std::size_t count) {
    // The number counts from 1 and rows from 0. The first report of a run of three sets the length
    // to 3, the value to 1 and the highlight to row 0. This relies on the list keeping its run
    // order and length, which is why the actions that change it are refused during a run.
    if (!progressMaximumShown_) {
        view_.setProgressMaximum(static_cast<int>(count));
        view_.showRunSummary({}, {});  // the last run's counts go once this one has begun
        progressMaximumShown_ = true;
    }
    view_.setProgressValue(static_cast<int>(number));
    const bool moved = list_.highlight(number - 1);
    view_.highlightTargetEntry(number - 1);
    // The follower is told after the view has moved its highlight, and only for a real move, so an
    // entry highlighted already is not loaded twice.
    if (moved) followHighlight();
}

void MainWindowController::entryFailed(const batch::EntryOutcome& outcome) {
    using Status = batch::EntryOutcome::Status;
    // Both failure states come with an error set, which is dereferenced here; other outcomes are
    // passed over. A read failure is listed under the input and a write failure under the output,
    // the path that had the trouble.
    if (outcome.status == Status::readError) {
        const std::string report = messages::ReadFailureReport(*outcome.error, outcome.input);
        // Every failure is listed; only the box can be silenced, for the rest of this run.
        if (!readFailuresSilenced_) {
            readFailuresSilenced_ = prompter_.informOfferingToStop(messages::ReadFailureTitle(*outcome.error), report,
                                                                   messages::StopShowingReadFailuresCaption());
        }
        view_.addReadError({outcome.input, report});
    } else if (outcome.status == Status::writeError) {
        view_.addWriteError({outcome.output, messages::WriteFailureReason(*outcome.error, outcome.input)});
    }
}

void MainWindowController::writtenOverItself(const std::string& entry) {
    // Input is opened again before the message, as in the other endings. The run was refused, so
    // undoReport_ is not touched and an earlier run can still be undone.
    runStopped();
    prompter_.warn(messages::MainCaption(), messages::WrittenOverItselfMessage(entry));
}

void MainWindowController::entriesMeet(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                                       const std::string& secondEntry) {
    // The same kind of refusal, here for two entries that clash with each other rather than one
    // with itself.
    runStopped();
    prompter_.warn(messages::MainCaption(), messages::EntriesMeetMessage(meeting, firstEntry, secondEntry));
}

void MainWindowController::runStopped() {
    // Comes first because taking the held names may start a name reading or a walk, and applying a
    // preset changes the view; both need the window in its normal state.
    setRunning(false);
    if (!heldNames_.empty()) {
        // The exchange empties the member before the names are used, so names that arrive while
        // these are being taken are kept apart and none is taken twice.
        takeNames(std::exchange(heldNames_, {}));
    } else {
        readNames();  // the run may have written drawings over themselves
    }
    // After the names, in the same order as load and takeHandedOverNames; emptied beforehand for
    // the same reason.
    if (heldPreset_) applyPresetFile(*std::exchange(heldPreset_, std::nullopt));
}

void MainWindowController::runEnded(const batch::BatchResult& result) {
    runStopped();
    // Replaces the earlier undo report even when this run kept nothing, so the menu can only offer
    // the latest finished run. A finished run has a report, hence the direct dereference.
    undoReport_ = KeptFilesOf(*runner_.lastReport());
    const auto duration =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - runStarted_);
    const batch::RunCounts counts = batch::CountsOf(result);
    view_.showRunSummary(messages::RunSummaryTexts(counts, duration), messages::RunSummaryToolTip(counts, duration));
    // A misspelt name must not pass for a clean run.
    if (!result.unmatchedPatterns.empty()) {
        prompter_.warn(messages::MainCaption(), messages::UnmatchedPatternsWarning(runNames_, result.unmatchedPatterns));
    }
    // An error report still open from an earlier run ends this run too, with its old entries.
    if (!view_.showErrorReport()) {
        if (prompter_.ask(messages::MainCaption(), messages::CompletionQuestion())) {
            view_.setProgressValue(0);
        } else {
            endProgram();
        }
    }
    // Also reached after endProgram, so programEnded can come before runFinished, and the
    // controller must still exist when programEnded returns.
    if (callbacks_.runFinished) callbacks_.runFinished();
}

// The total comes from the rows held here and the shown number from the view's filter: 12 names
// with a filter that leaves 3 give names 12 and shown 3. The unreadable count is that of the last
// answer, also while a new reading is under way.
std::string MainWindowController::nameViewStatusText(std::size_t shown) const {
    messages::NameViewStatus status;
    status.readingNames = nameReading_ == NameReading::names;
    status.countingObjects = nameReading_ == NameReading::objects;
    status.entries = targetList().entries().size();
    status.names = names_.rows().size();
    status.shown = shown;
    status.unreadable = unreadableNameEntries_;
    return messages::NameViewStatusText(status);
}

}  // namespace kestrin::desk

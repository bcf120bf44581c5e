#include "desk/main_window_controller.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#include "batch/name_text_check.h"
#include "desk/target_names.h"
#include "messages/error_report.h"
#include "messages/read_failure.h"
#include "messages/run_refusals.h"
#include "messages/window_texts.h"
#include "platform/file_access.h"

namespace kestrin::desk {

MainWindowController::MainWindowController(MainWindowView& view, Prompter& prompter, Dispatcher& dispatcher,
                                           Callbacks callbacks, unsigned jobs)
    : view_(view),
      prompter_(prompter),
      callbacks_(std::move(callbacks)),
      jobs_(jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency())),
      runner_(dispatcher, RunReports{
                              [this](std::size_t number, std::size_t count) { showProgress(number, count); },
                              [this](std::size_t, const batch::EntryOutcome& outcome) { entryFailed(outcome); },
                              [this](const batch::BatchResult&) { runEnded(); },
                              [this](const std::string& entry) { writtenOverItself(entry); },
                              [this](const batch::MeetingEntries& meeting, const std::string& firstEntry,
                                     const std::string& secondEntry) { entriesMeet(meeting, firstEntry, secondEntry); },
                          }) {}

void MainWindowController::load(const StartupState& startup) {
    view_.setOutputFolder(startup.outputFolder);
    view_.addTargetEntries(startup.targetNames);
}

void MainWindowController::chooseFiles() {
    if (running()) return;
    // No extension test: the dialog's filter has made its choice.
    view_.addTargetEntries(prompter_.chooseFiles(messages::FileDialogTitle(), messages::FileDialogFilter()));
}

void MainWindowController::addDroppedFiles(const std::vector<std::string>& paths) {
    if (running()) return;
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // Folders are skipped, not searched.
        if (!std::filesystem::is_directory(platform::PathFromUtf8(path), error)) files.push_back(path);
    }
    view_.addTargetEntries(ListedNames(files));
}

void MainWindowController::clearSelectedEntry() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.removeSelectedTargetEntries();
}

void MainWindowController::clearAllEntries() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.clearTargetEntries();
}

void MainWindowController::useFolderOfFirstEntry() {
    if (running()) return;
    const std::vector<std::string> entries = view_.targetEntries();
    if (entries.empty()) return;
    // The top entry, as the caption says; a folder that no longer exists leaves the output
    // folder as it is.
    view_.setOutputFolder(platform::PathFromUtf8(FolderOfEntry(entries.front())));
}

void MainWindowController::run() {
    if (running()) return;
    std::vector<std::string> entries = view_.targetEntries();
    const Result<LayerSelection, RunRefusal> selection = ValidateRun(view_.selectionBoxes(), entries.size());
    if (!selection) {
        if (selection.error() == RunRefusal::noFile) view_.focusFileButton();
        prompter_.warn(messages::MainCaption(), std::string(messages::RunRefusalMessage(selection.error())));
        return;
    }
    batch::BatchOptions options;
    options.selection = selection.value();
    options.save = view_.saveSettings();
    if (const auto fault = batch::NameTextProblem(options.save)) {
        prompter_.warn(messages::MainCaption(), messages::NameTextRefusalMessage(*fault, options.save.text));
        return;
    }
    // The runner refuses the run on its thread when an output would be its entry's own file;
    // input is refused from here on, while it finds out.
    options.jobs = jobs_;
    progressMaximumShown_ = false;
    view_.setRunning(true);
    runner_.start(std::move(entries), std::move(options));
}

void MainWindowController::endProgram() {
    if (running()) return;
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

void MainWindowController::takeHandedOverNames(const std::vector<std::string>& names) {
    const std::vector<std::string> listed = ListedNames(names);
    if (running()) {
        heldNames_.insert(heldNames_.end(), listed.begin(), listed.end());
    } else {
        view_.addTargetEntries(listed);
    }
    view_.bringToFront();
}

// The progress bar counts the entries reported, and the last of them is highlighted. Its length
// is the run's from the first report on, so that a refused run leaves the bar as it was.
void MainWindowController::showProgress(std::size_t number, std::size_t count) {
    if (!progressMaximumShown_) {
        view_.setProgressMaximum(static_cast<int>(count));
        progressMaximumShown_ = true;
    }
    view_.setProgressValue(static_cast<int>(number));
    view_.selectTargetEntry(number - 1);
}

void MainWindowController::entryFailed(const batch::EntryOutcome& outcome) {
    using Status = batch::EntryOutcome::Status;
    if (outcome.status == Status::readError) {
        const std::string message = messages::ReadFailureMessage(*outcome.error);
        prompter_.inform(messages::ReadFailureTitle(*outcome.error), message);
        view_.addReadError({outcome.input, message});
    } else if (outcome.status == Status::writeError) {
        view_.addWriteError({outcome.output, messages::WriteFailureReason(*outcome.error, outcome.input)});
    }
}

void MainWindowController::writtenOverItself(const std::string& entry) {
    runStopped();
    prompter_.warn(messages::MainCaption(), messages::WrittenOverItselfMessage(entry));
}

void MainWindowController::entriesMeet(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                                       const std::string& secondEntry) {
    runStopped();
    prompter_.warn(messages::MainCaption(), messages::EntriesMeetMessage(meeting, firstEntry, secondEntry));
}

void MainWindowController::runStopped() {
    view_.setRunning(false);
    if (!heldNames_.empty()) view_.addTargetEntries(std::exchange(heldNames_, {}));
}

void MainWindowController::runEnded() {
    runStopped();
    // An error report still open from an earlier run ends this run too, with its old entries.
    if (!view_.showErrorReport()) {
        if (prompter_.ask(messages::MainCaption(), messages::CompletionQuestion())) {
            view_.setProgressValue(0);
        } else {
            endProgram();
        }
    }
    if (callbacks_.runFinished) callbacks_.runFinished();
}

}  // namespace kestrin::desk

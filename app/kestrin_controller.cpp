/*
 * Turns the user's actions into changes of the view and runs of the worker, and the worker's
 * reports into progress, messages and error entries. The handlers of user actions return at once
 * while running() holds, so the list stays as the run took it. run() makes its checks, switches
 * the view to running and starts the worker; entryStarted(), readFailed() and entryFinished() then
 * follow for the files, and batchFinished() switches the view back. The reports arrive on the UI
 * thread, so they may touch the view directly.
 */
#include "app/kestrin_controller.h"

#include <QFileInfo>

#include "app/app_captions.h"
#include "app/target_names.h"
#include "batch/name_text_check.h"
#include "batch/self_overwrite.h"
#include "messages/read_failure.h"
#include "messages/run_refusals.h"

namespace kestrin::app {

// `view` and `prompter` are held by reference and must outlive the controller. The worker is a
// member and also a child of this object; members are destroyed before the QObject base, so it has
// left the list of children before the base deletes what is on it.
KestrinController::KestrinController(KestrinView& view, Prompter& prompter, QObject* parent)
    : QObject(parent),
      view_(view),
      prompter_(prompter),
      worker_(BatchReports{
                  [this](std::size_t number, std::size_t, const std::string& entry) { entryStarted(number, entry); },
                  [this](const std::string&, const jww::DrawingError& error) { readFailed(error); },
                  [this](std::size_t, const batch::EntryOutcome& outcome) { entryFinished(outcome); },
                  [this](const batch::BatchResult&) { batchFinished(); },
              },
              this) {}

void KestrinController::load(const StartupState& startup) {
    view_.setOutputFolder(startup.outputFolder);
    view_.addTargetEntries(startup.targetNames);
}

void KestrinController::chooseFiles() {
    if (running()) return;
    // No extension test: the dialog's filter has made its choice.
    view_.addTargetEntries(prompter_.chooseFiles(FileDialogTitle(), FileDialogFilter()));
}

void KestrinController::addDroppedFiles(const QStringList& paths) {
    if (running()) return;
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) files.append(path);  // folders are skipped, not searched
    }
    view_.addTargetEntries(ListedNames(files));
}

void KestrinController::clearSelectedEntry() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.removeSelectedTargetEntries();
}

void KestrinController::clearAllEntries() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.clearTargetEntries();
}

void KestrinController::useFolderOfLastEntry() {
    if (running()) return;
    const QStringList entries = view_.targetEntries();
    if (entries.isEmpty()) return;
    // The entry that sorts last; a folder that no longer exists leaves the output folder as it is.
    view_.setOutputFolder(FolderOfEntry(entries.last()));
}

// The checks come before any change to the progress or the running state, so a refused run leaves
// both as they were and can simply be tried again.
void KestrinController::run() {
    if (running()) return;
    const QStringList entries = view_.targetEntries();
    const Result<LayerSelection, RunRefusal> selection =
        ValidateRun(view_.selectionBoxes(), static_cast<std::size_t>(entries.size()));
    if (!selection) {
        if (selection.error() == RunRefusal::noFile) view_.focusFileButton();
        prompter_.warn(MainCaption(), QString::fromUtf8(messages::RunRefusalMessage(selection.error())));
        return;
    }
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(entries.size()));
    // toStdString() gives UTF-8, which fromStdString() expects when the outcomes come back.
    for (const QString& entry : entries) paths.push_back(entry.toStdString());
    batch::BatchOptions options;
    options.selection = selection.value();
    options.save = view_.saveSettings();
    if (batch::NameTextHoldsPath(options.save)) {
        prompter_.warn(MainCaption(), QString::fromStdString(messages::NameTextHoldsPathMessage(options.save.text)));
        return;
    }
    // The result is an index into `paths`, so this has to come before `paths` is moved into the
    // worker.
    if (const auto entry = batch::FirstEntryWrittenOverItself(paths, options.save)) {
        prompter_.warn(MainCaption(), QString::fromStdString(messages::WrittenOverItselfMessage(paths[*entry])));
        return;
    }
    options.jobs = 1;  // strictly one file after the other, in list order
    // The value is set as each file starts: with three files it goes 1, 2, 3, and the bar is full
    // while the last one is still in work.
    view_.setProgressMaximum(static_cast<int>(entries.size()));
    // The view is switched before the start, so it is already in its running state when the first
    // report comes.
    view_.setRunning(true);
    worker_.start(std::move(paths), std::move(options));
}

void KestrinController::endProgram() {
    if (running()) return;
    // Only announces the end; closing the program is up to the receiver of the signal.
    emit programEnded();
}

void KestrinController::openListedFile(const QString& path) {
    if (running() || path.isEmpty()) return;
    // An empty string means the file was opened; any other is the message to show.
    const QString error = prompter_.openFile(path);
    if (!error.isEmpty()) prompter_.warn(MainCaption(), error);
}

void KestrinController::closeErrorReport() {
    if (running()) return;
    view_.setProgressValue(0);
    view_.discardErrorReport();
}

void KestrinController::entryStarted(std::size_t number, const std::string&) {
    view_.setProgressValue(static_cast<int>(number));
    // Files are numbered from 1 and rows from 0, so file 1 selects row 0.
    view_.selectTargetEntry(static_cast<int>(number) - 1);
}

void KestrinController::readFailed(const jww::DrawingError& error) {
    // The run's thread waits until this returns, so a box that blocks here also holds back the
    // next file.
    prompter_.inform(QString::fromStdString(messages::ReadFailureTitle(error)),
                     QString::fromStdString(messages::ReadFailureMessage(error)));
}

void KestrinController::entryFinished(const batch::EntryOutcome& outcome) {
    using Status = batch::EntryOutcome::Status;
    // A read error lists the input file, a write error the output file; other outcomes add
    // nothing.
    if (outcome.status == Status::readError) view_.addReadError(QString::fromStdString(outcome.input));
    if (outcome.status == Status::writeError) view_.addWriteError(QString::fromStdString(outcome.output));
}

// The worker clears its running flag before it calls this, and endProgram() below would do nothing
// if running() still held.
void KestrinController::batchFinished() {
    view_.setRunning(false);
    // An error report still open from an earlier run ends this run too, with its old entries.
    if (!view_.showErrorReport()) {
        // Asked only when no error report is shown. With a report open the progress stays as it is
        // until closeErrorReport() resets it.
        if (prompter_.ask(MainCaption(), CompletionQuestion())) {
            view_.setProgressValue(0);
        } else {
            endProgram();
        }
    }
    // Sent in each case, and after programEnded() when the user ends the program here.
    emit runFinished();
}

}  // namespace kestrin::app

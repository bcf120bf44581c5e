// The main window's actions: filling and clearing the target list, the output folder from the
// list, the batch run with its progress, messages and error report, and the end of the program.
// It owns no widgets; it reads and changes the window through KestrinView and asks the user
// through the Prompter.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/batch_worker.h"
#include "app/kestrin_view.h"
#include "app/prompter.h"
#include "app/startup.h"

namespace kestrin::app {

class KestrinController : public QObject {
    Q_OBJECT
public:
    KestrinController(KestrinView& view, Prompter& prompter, QObject* parent = nullptr);

    bool running() const { return worker_.running(); }

    // The window's start: the output folder and the command line's names.
    void load(const StartupState& startup);

    // Every action below does nothing while a run works.
    void chooseFiles();                                // "ファイル選択"
    void addDroppedFiles(const QStringList& paths);    // files dropped on the target list
    void clearSelectedEntry();                         // "選択クリア"
    void clearAllEntries();                            // "ALL クリア"
    void useFolderOfLastEntry();                       // "対象ファイルと同じフォルダ（先頭のファイル）"
    void run();                                        // "実　行"
    void endProgram();                                 // "終　了", the title bar, the answer No
    void openListedFile(const QString& path);          // a double-click in the error report
    void closeErrorReport();                           // "閉じる"

signals:
    // The program is to end now; every window goes with it.
    void programEnded();
    // A run has ended, with the error report shown or the completion question answered.
    void runFinished();

private:
    void entryStarted(std::size_t number, const std::string& entry);
    void readFailed(const jww::DrawingError& error);
    void entryFinished(const batch::EntryOutcome& outcome);
    void batchFinished();

    KestrinView& view_;
    Prompter& prompter_;
    BatchWorker worker_;
};

}  // namespace kestrin::app

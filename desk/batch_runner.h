// Window core (no toolkit): runs a batch on a thread of its own, so that the window keeps
// repainting, and hands its reports to the window's thread through the dispatcher. The run never
// waits for the window: its reports queue up and reach the window in batches, as fast as the
// window takes them, the progress only as its latest value. The window takes them in list order
// and one at a time: while one waits for the user (a read failure's message box), those after it
// wait with it, and the run goes on reading and writing the files after it. A run under new names
// first makes sure that no output would be its entry's own file, and any run that no two entries
// would meet at one file, on the run's thread too: that asks the system about every input and
// output path, which takes seconds on a slow file system.
//
// Every run that starts leaves its report (the rows `kestrin-cli delete --report` writes for the
// same run, a refused run's too), and a run with SaveSettings::backup keeps each file it replaces
// first. Undoing a run works on the run's thread as well, from the run's report.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_run.h"
#include "batch/meeting_entries.h"
#include "batch/run_report.h"
#include "batch/undo.h"
#include "desk/dispatcher.h"

namespace kestrin::desk {

// Called on the window's thread, in list order.
struct RunReports {
    // Entries 1 to `number` of `count` have been reported; a failure's entry is shown before it.
    std::function<void(std::size_t number, std::size_t count)> progress;
    // An entry that could not be read or written.
    std::function<void(std::size_t number, const batch::EntryOutcome& outcome)> failed;
    // The run has ended; everything before has been reported.
    std::function<void(const batch::BatchResult& result)> finished;
    // The run was refused before any file was read: the output of `entry`, the first such entry in
    // list order, would be that entry's own file (batch::FirstEntryWrittenOverItself). Nothing
    // else is reported.
    std::function<void(const std::string& entry)> writtenOverItself;
    // The run was refused before any file was read: two entries would meet at one file, the
    // first such pair (batch::EntriesMeetingAtOneFile) with the two entries' texts. Nothing else
    // is reported.
    std::function<void(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                       const std::string& secondEntry)>
        entriesMeet;
    // Undoing a run has ended: what became of each file its report names.
    std::function<void(const std::vector<batch::UndoOutcome>& outcomes)> undone;
};

class BatchRunner {
public:
    BatchRunner(Dispatcher& dispatcher, RunReports reports);
    // A run in work goes on to its end before this returns (it may be writing a file); the
    // reports still on their way are dropped.
    ~BatchRunner();
    BatchRunner(const BatchRunner&) = delete;
    BatchRunner& operator=(const BatchRunner&) = delete;

    // From the start of a run until its `finished`, `writtenOverItself` or `entriesMeet` has been
    // called, and from the start of an undo until its `undone`.
    bool running() const { return running_; }
    // Starts a run unless one is in work. `layers`: the marked layers as the report names them
    // ("0:5,1:*"). The per-layer counts and the digests of the report are always taken.
    void start(std::vector<std::string> entries, batch::BatchOptions options, std::string layers = {});
    // The same over drawings that may have been found in folders: each is written into its tree
    // below the output folder (batch::OutputPath), and the refusals compare those outputs.
    void start(std::vector<batch::RunEntry> entries, batch::BatchOptions options, std::string layers = {});
    // Puts back what the run of `report` replaced (batch::UndoRuns), unless a run is in work.
    void startUndo(batch::RunReport report);

    // The report of the last run started, once its end or refusal has been reported; none before.
    const std::optional<batch::RunReport>& lastReport() const { return lastReport_; }

    struct Queue;

private:
    void beginWork(std::size_t count);
    void workEnded();  // the thread has ended its work, the result taken
    void deliver();
    void showProgress(std::size_t number);

    Dispatcher& dispatcher_;
    RunReports reports_;
    std::shared_ptr<Queue> queue_;
    std::thread thread_;
    bool running_ = false;
    bool delivering_ = false;  // a report is being dealt with, perhaps waiting for the user
    std::size_t shown_ = 0;    // the progress last reported
    std::size_t count_ = 0;
    std::optional<batch::RunReport> lastReport_;
};

}  // namespace kestrin::desk

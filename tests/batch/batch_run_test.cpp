// The batch run: which files it reads and writes, under which names, what it lists, and that
// several jobs give what one job gives.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_run.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"
#include "tests/support/layer_marks.h"
#include "tests/support/system_files.h"
#include "tools/sample_drawing.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CorpusEntry;
using kestrin::testing::CurrentFolder;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::SelectionOfLayer;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;
using Status = EntryOutcome::Status;


// Tests compare the batch's files with separately built copies byte for byte, so the sample and
// its encoding must come out the same on each call. A new tag state is made for each encoding, so
// nothing carries over from an earlier one.
std::string SampleBytes() {
    JwwData drawing = tools::MakeSampleDrawing(600);
    jww::ArchiveTagState tags;
    return jww::EncodeJwwDrawing(drawing, 600, tags);
}

// The sample drawing as the batch writes it with layer 0-1 deleted.
std::string FilteredSampleBytes() {
    // The expected bytes come from calling the filter and the encoder directly. The tests that use
    // them therefore show that the batch wires these steps together correctly, not that the filter
    // itself picks the right objects.
    JwwData drawing = tools::MakeSampleDrawing(600);
    JwwData filtered = FilterDrawing(drawing, SelectionOfLayer(0, 1));
    jww::ArchiveTagState tags;
    return jww::EncodeJwwDrawing(filtered, 600, tags);
}

// The selection here must stay the one FilteredSampleBytes uses, layer 0-1, or the byte
// comparisons fail. A test that needs another selection overwrites the field afterwards, as the
// image test does.
BatchOptions Options(SaveSettings save, unsigned jobs = 1) {
    BatchOptions options;
    options.selection = SelectionOfLayer(0, 1);
    options.save = std::move(save);
    options.jobs = jobs;
    return options;
}


// The observer's calls, as text, in the order they came; all must come on the caller's thread.
class Recorder : public BatchObserver {
public:
    // Numbers count from 1, so the second entry's lines carry the number 2. Entry and total go
    // into the text so that comparing two logs also compares the order in which the entries were
    // taken.
    void entryStarted(std::size_t number, std::size_t count, const std::string& entry) override {
        onCaller();
        log.push_back("start " + std::to_string(number) + "/" + std::to_string(count) + " " + entry);
    }
    // The failure kind, its offset and its detail are all logged, so two runs whose logs are equal
    // also agree on why and where a reading failed.
    void readFailed(const std::string& entry, const jww::DrawingError& error) override {
        onCaller();
        log.push_back("read failed " + entry + " " + std::to_string(static_cast<int>(error.what)) + " at " +
                      std::to_string(error.offset) + " " + error.detail);
    }
    // The line holds the outcome's paths, status and the counts before and after filtering.
    // ExpectSameRun relies on this: it compares logs and does not look at the result's entries one
    // by one.
    void entryFinished(std::size_t number, const EntryOutcome& o) override {
        onCaller();
        log.push_back("finish " + std::to_string(number) + " " + o.input + " -> " + o.output + " " +
                      std::to_string(static_cast<int>(o.status)) + " " + std::to_string(o.filter.objectsBefore) +
                      "/" + std::to_string(o.filter.objectsAfter) + " " + std::to_string(o.filter.imagesBefore) +
                      "/" + std::to_string(o.filter.imagesAfter) + (o.status == Status::writeError ? " write error" : ""));
    }
    // There is no lock here because the calls are required to come on one thread; onCaller reports
    // a call that breaks this.
    std::vector<std::string> log;

private:
    // An EXPECT rather than an ASSERT, so a call on the wrong thread fails the test but is still
    // written to the log.
    void onCaller() { EXPECT_EQ(std::this_thread::get_id(), caller_); }
    // Taken when the recorder is constructed, so a recorder has to be made on the same thread that
    // then calls RunBatch.
    std::thread::id caller_ = std::this_thread::get_id();
};

// For each naming mode the output folder must end up holding exactly one file, with the filtered
// bytes under the expected name, and the input must keep its bytes.
TEST(BatchRun, WritesEachNamingModeUnderItsNameAndLeavesTheInput) {
    struct Case {
        const char* input;
        SaveSettings save;  // the folder is filled in below
        const char* output;
    };
    // The first flag asks for a new name, the second puts the text before the name instead of
    // after it. Default settings put "new_" in front. Text put after the name goes before the
    // extension, which is then written in lower case: PLAN.JWW becomes PLANnew_.jww. With the
    // first flag off the text is ignored and plan.jww keeps its name.
    const Case cases[] = {
        {"plan.jww", SaveSettings{}, "new_plan.jww"},
        {"plan.jww", SaveSettings{true, false, "new_", ""}, "plannew_.jww"},
        {"PLAN.JWW", SaveSettings{true, false, "new_", ""}, "PLANnew_.jww"},
        {"plan.jww", SaveSettings{false, true, "new_", ""}, "plan.jww"},  // same name, other folder
    };
    const std::string sample = SampleBytes();
    const std::string filtered = FilteredSampleBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        TemporaryFolder folder;
        fs::create_directories(folder / "in");
        fs::create_directories(folder / "out");
        WriteFileBytes(folder / "in" / c.input, sample);
        // The table is const and is built before any temporary folder exists, so the folder is set
        // on a copy.
        SaveSettings save = c.save;
        save.folder = (folder / "out").string();
        const BatchResult result = RunBatch({(folder / "in" / c.input).string()}, Options(save));
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.entries[0].status, Status::written);
        EXPECT_EQ(result.entries[0].output, (folder / "out" / c.output).string());
        // Comparing the whole folder, not just the one file, also catches a stray temporary file
        // or a second output.
        EXPECT_EQ(Snapshot(folder / "out"), (std::map<std::string, std::string>{{c.output, filtered}}));
        EXPECT_EQ(ReadFileBytes(folder / "in" / c.input), sample);
    }
}

// Two settings lead to the same path: keeping the name, and a new name whose prefix is empty,
// which gives "" + "plan.jww". Both must replace the input with the filtered drawing.
TEST(BatchRun, SameNameOrAnEmptyPrefixInTheInputsFolderReplacesTheInput) {
    const std::string filtered = FilteredSampleBytes();
    for (const SaveSettings& save : {SaveSettings{false, true, "new_", ""}, SaveSettings{true, true, "", ""}}) {
        SCOPED_TRACE(save.newName ? "empty prefix" : "same name");
        TemporaryFolder folder;
        WriteFileBytes(folder / "plan.jww", SampleBytes());
        SaveSettings inPlace = save;
        inPlace.folder = folder.path().string();
        const BatchResult result = RunBatch({(folder / "plan.jww").string()}, Options(inPlace));
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.entries[0].status, Status::written);
        EXPECT_EQ(result.entries[0].output, (folder / "plan.jww").string());
        // The filtered drawing alone, no temporary file left beside it.
        EXPECT_EQ(Snapshot(folder.path()), (std::map<std::string, std::string>{{"plan.jww", filtered}}));
    }
}

#ifndef _WIN32
// Written back under their own names, many drawings in one folder keep the permissions each had,
// those a new file gets there and any others. A drawing read through a link is written in the
// link's place as a file of its own, with the permissions of a new file, and the file the link
// named is left as it was.
TEST(BatchRun, SameNameKeepsEachDrawingsPermissionsAndPutsAFileInPlaceOfALink) {
    TemporaryFolder folder;
    const std::string sample = SampleBytes();
    // The permissions of a new file depend on the process's umask, so they are read off a probe
    // file instead of being assumed. The probe is removed again because only the drawings should
    // lie in the folder.
    WriteFileBytes(folder / "probe", "");
    const fs::perms created = fs::status(folder / "probe").permissions();
    fs::remove(folder / "probe");
    // The mode of a new file stands first and is added again at the end, so ordinary files come
    // both before and after those with other permissions.
    std::vector<fs::perms> modes = {created};
    // Each of these modes lets the owner read and write, so none of the drawings counts as
    // read-only.
    for (unsigned mode : {0600u, 0640u, 0644u, 0664u, 0666u, 0700u, 0755u, 0604u}) modes.push_back(static_cast<fs::perms>(mode));
    modes.push_back(created);
    fs::create_directories(folder / "elsewhere");
    // This mode differs from those in the list above, so permissions copied from the link's target
    // could not be mistaken for those of a neighbouring drawing.
    const fs::perms linkedMode = static_cast<fs::perms>(0751);
    for (unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE(jobs);
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < modes.size(); ++i) {
            const fs::path drawing = folder / ("m" + std::to_string(i) + ".jww");
            // The second round finds the filtered files of the first, so both the contents and the
            // mode are set anew before each run.
            WriteFileBytes(drawing, sample);
            fs::permissions(drawing, modes[i]);
            entries.push_back(drawing.string());
        }
        WriteFileBytes(folder / "elsewhere" / "linked.jww", sample);
        fs::permissions(folder / "elsewhere" / "linked.jww", linkedMode);
        // After the first round this name holds the regular file that took the link's place, and
        // it has to go before a link can be made there again. Removing a name that does not exist
        // is no error.
        fs::remove(folder / "link.jww");
        // Where the system makes no link the entry is left out, and the checks on it further down
        // are skipped with it.
        if (kestrin::testing::MakeSymbolicLink(folder / "elsewhere" / "linked.jww", folder / "link.jww")) {
            entries.push_back((folder / "link.jww").string());
        }
        const BatchResult result = RunBatch(entries, Options(SaveSettings{false, true, "", folder.path().string()}, jobs));
        EXPECT_TRUE(result.writeErrors.empty());
        for (std::size_t i = 0; i < modes.size(); ++i) {
            const fs::path drawing = folder / ("m" + std::to_string(i) + ".jww");
            // The bytes are compared inside EXPECT_TRUE so that a failure names the drawing
            // instead of printing two whole binary files.
            EXPECT_TRUE(ReadFileBytes(drawing) == FilteredSampleBytes()) << drawing;
            EXPECT_EQ(fs::status(drawing).permissions(), modes[i]) << drawing;
        }
        // There are ten modes and so ten plain drawings; an eleventh entry means that the link was
        // made and run.
        if (entries.size() > modes.size()) {
            // is_symlink looks at the name itself and does not follow it, so this tells a replaced
            // link from one that was written through.
            EXPECT_FALSE(fs::is_symlink(folder / "link.jww"));
            EXPECT_TRUE(ReadFileBytes(folder / "link.jww") == FilteredSampleBytes());
            EXPECT_EQ(fs::status(folder / "link.jww").permissions(), created);
            EXPECT_TRUE(ReadFileBytes(folder / "elsewhere" / "linked.jww") == sample);
            EXPECT_EQ(fs::status(folder / "elsewhere" / "linked.jww").permissions(), linkedMode);
        }
    }
}
#endif

TEST(BatchRun, RelativeEntriesAreReadFromTheCurrentFolder) {
    TemporaryFolder folder;
    fs::create_directories(folder / "work" / "sub");
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "work" / "sub" / "plan.jww", SampleBytes());
    // Declared after the temporary folder, so it is destroyed before the folder it points into.
    const CurrentFolder current(folder / "work");

    SaveSettings intoF;
    intoF.folder = (folder / "out").string();
    const BatchResult intoFolder = RunBatch({"sub/plan.jww"}, Options(intoF));
    ASSERT_EQ(intoFolder.entries.size(), 1u);
    // The outcome repeats the entry as it was given, relative and with its own slashes, not an
    // absolute path made from it.
    EXPECT_EQ(intoFolder.entries[0].input, "sub/plan.jww");
    EXPECT_EQ(intoFolder.entries[0].status, Status::written);
    EXPECT_EQ(intoFolder.entries[0].output, (folder / "out" / "new_plan.jww").string());
    EXPECT_EQ(ReadFileBytes(folder / "out" / "new_plan.jww"), FilteredSampleBytes());

    // Without a folder the output goes to the current folder.
    const BatchResult here = RunBatch({"sub/plan.jww"}, Options(SaveSettings{}));
    ASSERT_EQ(here.entries.size(), 1u);
    // The entry's own subfolder is not kept: sub/plan.jww becomes new_plan.jww directly in the
    // current folder, and the reported path stays relative.
    EXPECT_EQ(here.entries[0].output, "new_plan.jww");
    EXPECT_EQ(ReadFileBytes(folder / "work" / "new_plan.jww"), FilteredSampleBytes());
}

// An entry may depend on the output of an earlier one. Even with four jobs the third entry has to
// wait until the first has written plan.jww, or it would read the unfiltered drawing.
TEST(BatchRun, AFileListedTwiceIsProcessedTwice) {
    for (unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        TemporaryFolder folder;
        const std::string plan = (folder / "plan.jww").string();
        WriteFileBytes(plan, SampleBytes());
        WriteFileBytes(folder / "other.jww", SampleBytes());
        Recorder recorder;
        // In place, so the second pass reads what the first wrote.
        const BatchResult result =
            RunBatch({plan, (folder / "other.jww").string(), plan},
                     Options(SaveSettings{false, true, "", folder.path().string()}, jobs), &recorder);
        ASSERT_EQ(result.entries.size(), 3u);
        for (const EntryOutcome& e : result.entries) EXPECT_EQ(e.status, Status::written);
        // The first pass takes the drawing from 12 objects to 7. The second must start from those
        // 7 and remove nothing more; a count of 12 there would mean it read the file too early.
        EXPECT_EQ(result.entries[0].filter.objectsBefore, 12);
        EXPECT_EQ(result.entries[0].filter.objectsAfter, 7);
        EXPECT_EQ(result.entries[2].filter.objectsBefore, 7);
        EXPECT_EQ(result.entries[2].filter.objectsAfter, 7);
        EXPECT_EQ(ReadFileBytes(plan), FilteredSampleBytes());
        // The repeated path gets a finish call for each time it is listed, so three entries give
        // three calls although only two files are involved.
        EXPECT_EQ(std::count_if(recorder.log.begin(), recorder.log.end(),
                                [](const std::string& s) { return s.starts_with("finish"); }),
                  3);
    }
}

TEST(BatchRun, UnreadableEntriesAreListedAndTheRunGoesOn) {
    TemporaryFolder folder;
    // A folder with a drawing's name: it exists, so it must be reported as a file that cannot be
    // opened, not as one that was not found.
    fs::create_directories(folder / "in" / "a folder.jww");
    fs::create_directories(folder / "out");
    const std::string sample = SampleBytes();
    WriteFileBytes(folder / "in" / "first.jww", sample);
    WriteFileBytes(folder / "in" / "third.jww", sample);
    WriteFileBytes(folder / "in" / "text.jww", "not a drawing at all");
    WriteFileBytes(folder / "in" / "cut.jww", sample.substr(0, sample.size() / 2));
    // The length 4 is given because the literal contains zero bytes; without it the string would
    // end after the first byte.
    WriteFileBytes(folder / "in" / "version.jww", "JwwData." + std::string("\x63\x00\x00\x00", 4));

    const std::pair<const char*, jww::DrawingFailure> seconds[] = {
        {"text.jww", jww::DrawingFailure::notADrawing},  {"missing.jww", jww::DrawingFailure::fileNotFound},
        {"a folder.jww", jww::DrawingFailure::cannotOpen}, {"cut.jww", jww::DrawingFailure::header},
        {"version.jww", jww::DrawingFailure::unsupportedVersion}};
    for (const auto& [second, failure] : seconds) {
        SCOPED_TRACE(second);
        // The output folder is emptied for each kind of failure, so the files checked below come
        // from this round alone. The inputs are shared by the rounds.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const std::string bad = (folder / "in" / second).string();
        // The bad entry stands between two good ones, so the third output shows that the run went
        // on after the failure.
        const std::vector<std::string> entries{(folder / "in" / "first.jww").string(), bad,
                                               (folder / "in" / "third.jww").string()};
        Recorder recorder;
        const BatchResult result = RunBatch(entries, Options(SaveSettings{true, true, "new_", (folder / "out").string()}),
                                            &recorder);
        ASSERT_EQ(result.entries.size(), 3u);
        EXPECT_EQ(result.entries[0].status, Status::written);
        EXPECT_EQ(result.entries[1].status, Status::readError);
        // An entry that could not be read has no output path, and it appears in readErrors under
        // its input path.
        EXPECT_EQ(result.entries[1].output, "");
        ASSERT_TRUE(result.entries[1].error);
        EXPECT_EQ(result.entries[1].error->what, failure);
        EXPECT_FALSE(result.entries[0].error);
        EXPECT_EQ(result.entries[2].status, Status::written);
        EXPECT_EQ(result.readErrors, std::vector<std::string>{bad});
        EXPECT_TRUE(result.writeErrors.empty());
        const std::string filtered = FilteredSampleBytes();
        EXPECT_EQ(Snapshot(folder / "out"),
                  (std::map<std::string, std::string>{{"new_first.jww", filtered}, {"new_third.jww", filtered}}));
        ASSERT_EQ(recorder.log.size(), 7u);  // three starts, one read failure, three finishes
        // With one job the order is fixed: three calls come before the failure, and the failure is
        // told before the finish of the same entry. An unreadable entry is still finished, so
        // starts and finishes stay in pairs.
        EXPECT_TRUE(recorder.log[3].starts_with("read failed " + bad));
        EXPECT_TRUE(recorder.log[4].starts_with("finish 2 " + bad));
    }
    // Nothing was created or changed among the inputs.
    EXPECT_FALSE(fs::exists(folder / "in" / "missing.jww"));
    EXPECT_EQ(ReadFileBytes(folder / "in" / "first.jww"), sample);
}

// Only the write bits are taken away; the remove option leaves the others alone, so the file can
// still be read and filtered.
void MarkReadOnly(const fs::path& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// A drawing marked read-only is never replaced, whether the run replaces its entries or an older
// output of that name is in the way; it is listed as read-only and the other entries go on.
TEST(BatchRun, ReadOnlyFilesAreListedAsSuchAndKept) {
    TemporaryFolder folder;
    const std::string sample = SampleBytes();
    fs::create_directories(folder / "out");
    for (const char* name : {"a.jww", "b.jww", "c.jww"}) WriteFileBytes(folder / name, sample);
    WriteFileBytes(folder / "out" / "new_c.jww", "older output");
    MarkReadOnly(folder / "b.jww");
    MarkReadOnly(folder / "out" / "new_c.jww");
    const std::vector<std::string> entries{(folder / "a.jww").string(), (folder / "b.jww").string(),
                                           (folder / "c.jww").string()};
    for (unsigned jobs : {1u, 3u}) {
        SCOPED_TRACE(jobs);
        // The run below filters a.jww in place, so each round needs a fresh one. b.jww has to keep
        // its bytes anyway, and no check looks at those of c.jww.
        WriteFileBytes(folder / "a.jww", sample);
        const BatchResult same = RunBatch(entries, Options(SaveSettings{false, true, "", folder.path().string()}, jobs));
        // Write errors are listed by output path. In place that is the entry's own path, while the
        // run into the other folder lists new_c.jww instead of c.jww.
        EXPECT_EQ(same.writeErrors, std::vector<std::string>{entries[1]});
        ASSERT_TRUE(same.entries[1].error);
        EXPECT_EQ(same.entries[1].error->what, jww::DrawingFailure::readOnly);
        EXPECT_TRUE(ReadFileBytes(folder / "a.jww") == FilteredSampleBytes());
        EXPECT_TRUE(ReadFileBytes(folder / "b.jww") == sample);

        // A read-only input does not stand in the way when the output goes elsewhere: new_b.jww is
        // written. In the second round it must be replaceable too, so the mark on b.jww must not
        // pass to its output.
        const BatchResult renamed = RunBatch(entries, Options(SaveSettings{true, true, "new_", (folder / "out").string()}, jobs));
        EXPECT_EQ(renamed.writeErrors, std::vector<std::string>{(folder / "out" / "new_c.jww").string()});
        ASSERT_TRUE(renamed.entries[2].error);
        EXPECT_EQ(renamed.entries[2].error->what, jww::DrawingFailure::readOnly);
        EXPECT_EQ(ReadFileBytes(folder / "out" / "new_c.jww"), "older output");
        // The three files are new_a.jww, new_b.jww and the older new_c.jww, whose refused
        // replacement must leave no temporary file.
        EXPECT_EQ(Snapshot(folder / "out").size(), 3u);  // nothing left beside them
    }
}

// Both kinds of failure are covered: an output folder that cannot be made, and a write that breaks
// off at a given step. In either case the run goes through the remaining entries.
TEST(BatchRun, FailedWritesAreListedAndLeaveTheOldOutputInPlace) {
    TemporaryFolder folder;
    const std::string sample = SampleBytes();
    WriteFileBytes(folder / "plan.jww", sample);
    WriteFileBytes(folder / "other.jww", sample);
    const std::vector<std::string> entries{(folder / "plan.jww").string(), (folder / "other.jww").string()};

    // An output folder that cannot exist: a path under a regular file.
    const BatchResult underFile =
        RunBatch(entries, Options(SaveSettings{true, true, "new_", (folder / "plan.jww" / "out").string()}));
    ASSERT_EQ(underFile.entries.size(), 2u);
    for (const EntryOutcome& e : underFile.entries) {
        EXPECT_EQ(e.status, Status::writeError);
        ASSERT_TRUE(e.error);
        EXPECT_EQ(e.error->what, jww::DrawingFailure::cannotWrite);
        // The failure must carry some text as its detail, but the wording is left open.
        EXPECT_FALSE(e.error->detail.empty());
    }
    // The list follows the order of the entries and names the paths that would have been written,
    // although their folder never came to exist.
    EXPECT_EQ(underFile.writeErrors, (std::vector<std::string>{(folder / "plan.jww" / "out" / "new_plan.jww").string(),
                                                               (folder / "plan.jww" / "out" / "new_other.jww").string()}));
    EXPECT_TRUE(underFile.readErrors.empty());

    // Faults at each step of the write: the files in place, the inputs among them, stay as they were.
    platform::WriteFaults chunk, flush, rename;
    chunk.failWriteNumber = 1;
    flush.failFlush = true;
    rename.failRename = true;
    // The options hold only a pointer to the faults, so these objects have to live until RunBatch
    // returns.
    for (const platform::WriteFaults* faults : {&chunk, &flush, &rename}) {
        BatchOptions options = Options(SaveSettings{false, true, "", folder.path().string()});
        options.writeFaults = faults;
        const BatchResult result = RunBatch(entries, options);
        // The run works in place, so the list of failed outputs equals the list of entries.
        // Equality also shows that the first failure did not stop the second entry.
        EXPECT_EQ(result.writeErrors, entries);
        EXPECT_EQ(Snapshot(folder.path()),
                  (std::map<std::string, std::string>{{"plan.jww", sample}, {"other.jww", sample}}));
    }
}

// A dry run still reads and filters, so it reports the output paths, the counts and the unreadable
// entries. The settings would replace the input, which makes a write by mistake visible in the
// folder.
TEST(BatchRun, DryRunReportsTheOutputsAndWritesNothing) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plan.jww", SampleBytes());
    BatchOptions options = Options(SaveSettings{false, true, "", folder.path().string()});
    options.dryRun = true;
    for (unsigned jobs : {1u, 4u}) {
        options.jobs = jobs;
        const BatchResult result = RunBatch({(folder / "plan.jww").string(), (folder / "nothing.jww").string(),
                                             (folder / "plan.jww").string()},
                                            options);
        ASSERT_EQ(result.entries.size(), 3u);
        EXPECT_EQ(result.entries[0].status, Status::dryRun);
        EXPECT_EQ(result.entries[0].output, (folder / "plan.jww").string());
        EXPECT_EQ(result.entries[0].filter.objectsAfter, 7);
        EXPECT_EQ(result.entries[1].status, Status::readError);
        EXPECT_EQ(result.entries[2].status, Status::dryRun);
        // The count is 12 again because the first entry wrote nothing. A real run would find 7
        // here, as the test with the file listed twice shows.
        EXPECT_EQ(result.entries[2].filter.objectsBefore, 12);
        EXPECT_TRUE(result.writeErrors.empty());
        EXPECT_EQ(Snapshot(folder.path()), (std::map<std::string, std::string>{{"plan.jww", SampleBytes()}}));
    }
}

// The selection deletes the text of one image, so only the image of the text that is kept may be
// written. The files are read back to check this.
TEST(BatchRun, EachOutputCarriesTheImagesOfItsOwnKeptTexts) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    JwwData withImages = tools::MakeSampleDrawing(700, true);
    jww::ArchiveTagState tags;
    WriteFileBytes(folder / "images.jww", jww::EncodeJwwDrawing(withImages, 700, tags));
    WriteFileBytes(folder / "plain.jww", SampleBytes());
    SelectionBoxes boxes;
    boxes.layer[0][1] = true;  // the text of a.bmp; that of b.jpg lies on 0-2
    BatchOptions options = Options(SaveSettings{true, true, "new_", (folder / "out").string()});
    options.selection = SelectionFromBoxes(boxes);
    // One job: the same worker takes the three files in turn.
    const BatchResult result = RunBatch({(folder / "images.jww").string(), (folder / "plain.jww").string(),
                                         (folder / "images.jww").string()},
                                        options);
    ASSERT_EQ(result.entries.size(), 3u);
    // The drawing without images stands between the two with images. An image left over from the
    // file before would show as a count other than 0 in the second output, or other than 1 in the
    // third.
    const int expected[] = {1, 0, 1};
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(result.entries[n].status, Status::written);
        EXPECT_EQ(result.entries[n].filter.imagesAfter, expected[n]);
        jww::DrawingContext context;
        JwwData written;
        ResetDrawing(written);
        ASSERT_TRUE(jww::ReadJwwFile(context, result.entries[n].output, written));
        // Images are numbered from 1, so the upper bound equals their count, and the one that was
        // kept is found at index 1.
        ASSERT_EQ(written.store.images.upperBound(), expected[n]);
        if (expected[n] == 1) {
            EXPECT_EQ(written.store.images[1].name.utf8(), "b.jpg");
            EXPECT_EQ(written.store.images[1].data, std::string(600, 'J'));
        }
    }
}

// The corpus ten times over, in subfolders whose files share their names but not their contents,
// plus entries that cannot be read or written.
struct ReplicatedCorpus {
    std::vector<std::string> entries;
    std::map<std::string, std::string> files;  // relative path -> bytes, to lay the tree out again
};

// Drawing j of subfolder k gets the contents of corpus drawing (j + k) modulo the corpus size.
// With 12 drawings, r3/d10.jww holds drawing 13 % 12 = 1. Two entries of one name thus differ in
// content, and a wrong order of writing shows in the bytes. An empty corpus never reaches the
// modulo.
ReplicatedCorpus Replicate(const std::vector<CorpusEntry>& corpus) {
    ReplicatedCorpus replica;
    std::vector<std::string> contents;
    for (const CorpusEntry& entry : corpus) contents.push_back(ReadFileBytes(entry.path));
    for (std::size_t k = 0; k < 10; ++k) {
        for (std::size_t j = 0; j < contents.size(); ++j) {
            replica.files["r" + std::to_string(k) + "/d" + std::to_string(j) + ".jww"] =
                contents[(j + k) % contents.size()];
        }
    }
    // Only these eight characters and nothing after them, which the tests expect to be listed as a
    // read error.
    replica.files["r3/broken.jww"] = "JwwData.";
    return replica;
}

// Deletes the root with all that is in it before writing, so outputs and replaced inputs of an
// earlier run are gone. It must only be given a folder that belongs to the test.
void LayOut(const fs::path& root, const ReplicatedCorpus& replica) {
    fs::remove_all(root);
    for (const auto& [name, bytes] : replica.files) {
        fs::create_directories((root / name).parent_path());
        WriteFileBytes(root / name, bytes);
    }
}

// What one run leaves behind: its result, its messages, and the bytes of the whole tree, inputs
// included, as they are after the run.
struct RunRecord {
    BatchResult result;
    std::vector<std::string> log;
    std::map<std::string, std::string> files;
};

// Lists and logs are compared in order, not as sets. The number of files is checked on its own
// because the comparison of contents only says that they differ.
void ExpectSameRun(const RunRecord& one, const RunRecord& many) {
    EXPECT_EQ(one.result.readErrors, many.result.readErrors);
    EXPECT_EQ(one.result.writeErrors, many.result.writeErrors);
    EXPECT_EQ(one.log, many.log);
    EXPECT_EQ(one.files.size(), many.files.size());
    EXPECT_TRUE(one.files == many.files) << "the files differ";
}

TEST(BatchRun, JobsShareOneMemoryBudgetAndGiveTheFilesOfOneJob) {
    // Drawings whose image is stored compressed, each alone over the budget: the jobs take them
    // one at a time, none waits for ever, and the files are those of a run with one job.
    JwwData drawing = tools::MakeSampleDrawing(700, true);
    drawing.store.images[1].name = JwwString::FromUtf8("photo.bmp.gz.gz");
    // One mebibyte of a single repeated letter.
    drawing.store.images[1].data = std::string(1u << 20, 'p');
    jww::ArchiveTagState tags;
    const std::string bytes = jww::EncodeJwwDrawing(drawing, 700, tags);
    // Guards the premise of the test: without the compressed image in the bytes, the runs below
    // would not put the budget to use.
    ASSERT_NE(bytes.find("photo.bmp.gz.gz"), std::string::npos) << "the image is stored compressed";
    TemporaryFolder folder;
    std::vector<std::string> entries;
    // Twelve drawings for eight jobs, so there are more entries than workers.
    for (int i = 0; i < 12; ++i) {
        entries.push_back((folder / "in" / ("d" + std::to_string(i) + ".jww")).string());
        fs::create_directories(folder / "in");
        WriteFileBytes(entries.back(), bytes);
    }
    std::map<std::string, std::string> files[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path out = folder / ("out" + std::to_string(run));
        fs::create_directories(out);
        BatchOptions options = Options(SaveSettings{true, true, "new_", out.string()}, run == 0 ? 1 : 8);
        // A budget of 1 is less than any of these drawings needs. The run with one job keeps the
        // default, so its files serve as the reference. If a job waited for ever, the test would
        // hang rather than fail.
        if (run == 1) options.memoryBudget = 1;
        const BatchResult result = RunBatch(entries, options);
        EXPECT_TRUE(result.readErrors.empty());
        EXPECT_TRUE(result.writeErrors.empty());
        files[run] = Snapshot(out);
    }
    // Checked first, since two empty folders would also compare equal.
    ASSERT_EQ(files[0].size(), entries.size());
    EXPECT_EQ(files[0], files[1]);
}

// Runs each list of entries with one job and with eight on the same fresh tree. Many outputs share
// a path, so the last entry in list order has to win whatever the number of jobs.
TEST(BatchRun, EightJobsGiveTheFilesListsAndMessagesOfOne) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const ReplicatedCorpus replica = Replicate(corpus);
    TemporaryFolder folder;
    const fs::path tree = folder / "tree";
    SelectionBoxes boxes;
    boxes.layer[0][0] = boxes.layer[0][2] = boxes.layer[0][9] = true;
    const LayerSelection selection = SelectionFromBoxes(boxes);

    // Entries of one name follow each other in the list, so that several are in work at once.
    const auto entry = [&](int k, std::size_t j) {
        return (tree / ("r" + std::to_string(k)) / ("d" + std::to_string(j) + ".jww")).string();
    };
    // Into one folder under new names: the names of the ten subfolders collide there, and one
    // output is blocked by a folder of its name.
    std::vector<std::string> intoOneFolder;
    // The two unreadable entries are put in after the groups of d3 and d5, and the blocked output
    // is that of d7. The counts checked at the end therefore need a corpus of at least eight
    // drawings.
    for (std::size_t j = 0; j < corpus.size(); ++j) {
        for (int k = 0; k < 10; ++k) intoOneFolder.push_back(entry(k, j));
        if (j == 3) intoOneFolder.push_back((tree / "r3" / "broken.jww").string());
        if (j == 5) intoOneFolder.push_back((tree / "r5" / "missing.jww").string());
    }
    // Under the same names into r0: the entry of r1 replaces r0's file, r0's entry then reads it
    // back, and the other subfolders replace it again.
    std::vector<std::string> inPlace;
    for (std::size_t j = 0; j < corpus.size(); ++j) {
        for (int k : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9}) inPlace.push_back(entry(k, j));
    }

    struct Mode {
        const char* name;
        // A reference to one of the two lists above, which outlive the loop.
        const std::vector<std::string>& entries;
        SaveSettings save;
    };
    for (const Mode& mode : {Mode{"new names", intoOneFolder, SaveSettings{true, true, "new_", (tree / "out").string()}},
                             Mode{"same name", inPlace, SaveSettings{false, true, "", (tree / "r0").string()}}}) {
        SCOPED_TRACE(mode.name);
        auto run = [&](unsigned jobs) {
            // The tree is laid out for each run because the same-name mode changes its inputs;
            // without this the eight jobs would start from files already filtered.
            LayOut(tree, replica);
            // Creating the blocker also creates the out folder. In the same-name mode nothing is
            // written there, and the folder does no harm.
            fs::create_directories(tree / "out" / "new_d7.jww" / "blocker");
            BatchOptions options;
            options.selection = selection;
            options.save = mode.save;
            options.jobs = jobs;
            RunRecord record;
            Recorder recorder;
            record.result = RunBatch(mode.entries, options, &recorder);
            record.log = std::move(recorder.log);
            // The snapshot takes the whole tree, so a changed input counts as a difference just as
            // a changed output does.
            record.files = Snapshot(tree);
            return record;
        };
        const RunRecord one = run(1);
        const RunRecord many = run(8);
        ASSERT_EQ(one.result.entries.size(), mode.entries.size());
        ExpectSameRun(one, many);
        // Compares the contents of the lists. They differ, since only the first has the two
        // unreadable entries.
        if (mode.entries == intoOneFolder) {
            EXPECT_EQ(one.result.readErrors.size(), 2u);
            EXPECT_EQ(one.result.writeErrors.size(), 10u);  // new_d7.jww from every subfolder
        } else {
            EXPECT_TRUE(one.result.readErrors.empty());
            EXPECT_TRUE(one.result.writeErrors.empty());
        }
    }
}

}  // namespace
}  // namespace kestrin::batch

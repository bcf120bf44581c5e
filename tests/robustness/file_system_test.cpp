// Odd file systems under a run: output folders that are missing, read-only or a file; inputs that
// vanish, are folders or FIFOs; outputs that are symbolic links; names with blanks, Japanese
// characters and the longest names a file system takes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "batch/batch_run.h"
#include "model/layer_filter.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/corpus.h"
#include "tests/support/layer_marks.h"
#include "tools/sample_drawing.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::BuiltProgram;
using kestrin::testing::EncodedDrawing;
using kestrin::testing::FolderNames;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunChild;
using kestrin::testing::SelectionOfLayer;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;
using Status = EntryOutcome::Status;


const std::string& SampleBytes() {
    static const std::string bytes = EncodedDrawing(tools::MakeSampleDrawing(600), 600);
    return bytes;
}

const std::string& FilteredBytes() {
    static const std::string bytes = EncodedDrawing(FilterDrawing(tools::MakeSampleDrawing(600), SelectionOfLayer(0, 1)), 600);
    return bytes;
}

BatchResult RunOver(const std::vector<std::string>& entries, SaveSettings save, BatchObserver* observer = nullptr) {
    BatchOptions options;
    options.selection = SelectionOfLayer(0, 1);
    options.save = std::move(save);
    return RunBatch(entries, options, observer);
}

SaveSettings NewNameIn(const fs::path& folder) { return SaveSettings{true, true, "new_", folder.string()}; }
SaveSettings SameNameIn(const fs::path& folder) { return SaveSettings{false, true, "", folder.string()}; }

TEST(FileSystem, OutputFolderThatCannotTakeFilesGivesWriteErrorsAndChangesNothing) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "a.jww", SampleBytes());
    WriteFileBytes(folder / "b.jww", SampleBytes());
    WriteFileBytes(folder / "plain file", "x");
    fs::create_directories(folder / "read-only");
    ::chmod((folder / "read-only").c_str(), 0555);
    struct Case {
        const char* what;
        fs::path output;
    };
    std::vector<Case> cases{{"missing", folder / "missing"},
                            {"a regular file", folder / "plain file"},
                            {"below a regular file", folder / "plain file" / "out"}};
    // Root writes into read-only folders all the same.
    if (::geteuid() != 0) cases.push_back({"read-only", folder / "read-only"});
    const std::vector<std::string> entries{(folder / "a.jww").string(), (folder / "b.jww").string()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BatchResult result = RunOver(entries, NewNameIn(c.output));
        ASSERT_EQ(result.entries.size(), 2u);
        EXPECT_EQ(result.entries[0].status, Status::writeError);
        EXPECT_EQ(result.entries[1].status, Status::writeError);
        EXPECT_EQ(result.writeErrors, (std::vector<std::string>{(c.output / "new_a.jww").string(),
                                                                (c.output / "new_b.jww").string()}));
    }
    EXPECT_FALSE(fs::exists(folder / "missing"));
    EXPECT_EQ(ReadFileBytes(folder / "plain file"), "x");
    EXPECT_TRUE(FolderNames(folder / "read-only").empty());
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"a.jww", "b.jww", "plain file", "read-only"}));
    EXPECT_EQ(ReadFileBytes(folder / "a.jww"), SampleBytes());
}

// Removes an entry's file once the entry before it has been reported.
class RemoveAfterFirst : public BatchObserver {
public:
    explicit RemoveAfterFirst(fs::path doomed) : doomed_(std::move(doomed)) {}
    void entryFinished(std::size_t number, const EntryOutcome&) override {
        if (number == 1) fs::remove(doomed_);
    }

private:
    fs::path doomed_;
};

TEST(FileSystem, InputsThatVanishOrAreNoFilesAreReadErrorsAndNeverWaitedOn) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "first.jww", SampleBytes());
    WriteFileBytes(folder / "vanishing.jww", SampleBytes());
    WriteFileBytes(folder / "last.jww", SampleBytes());
    fs::create_directories(folder / "folder.jww");
    ASSERT_EQ(::mkfifo((folder / "fifo.jww").c_str(), 0600), 0);  // no writer will ever open it
    const std::vector<std::string> entries{(folder / "first.jww").string(), (folder / "vanishing.jww").string(),
                                           (folder / "folder.jww").string(), (folder / "fifo.jww").string(),
                                           "/dev/zero",  // a device that never ends
                                           (folder / "last.jww").string()};
    RemoveAfterFirst observer(folder / "vanishing.jww");
    const BatchResult result = RunOver(entries, NewNameIn(folder / "out"), &observer);
    EXPECT_EQ(result.readErrors, (std::vector<std::string>{entries[1], entries[2], entries[3], entries[4]}));
    EXPECT_TRUE(result.writeErrors.empty());
    // Vanished: not found; the folder, the FIFO and the device: no files to read.
    const jww::DrawingFailure expected[] = {jww::DrawingFailure::fileNotFound, jww::DrawingFailure::cannotOpen,
                                            jww::DrawingFailure::cannotOpen, jww::DrawingFailure::cannotOpen};
    for (std::size_t i = 1; i <= 4; ++i) {
        ASSERT_TRUE(result.entries[i].error) << entries[i];
        EXPECT_EQ(result.entries[i].error->what, expected[i - 1]) << entries[i];
        EXPECT_FALSE(result.entries[i].error->detail.empty()) << entries[i];  // the system's words
    }
    EXPECT_EQ(FolderNames(folder / "out"), (std::vector<std::string>{"new_first.jww", "new_last.jww"}));
    EXPECT_FALSE(fs::exists(folder / "vanishing.jww")) << "a vanished input must not come back";
    EXPECT_TRUE(fs::is_fifo(folder / "fifo.jww"));
}

TEST(FileSystem, SymbolicLinkAtTheOutputIsReplacedAndItsTargetKept) {
    TemporaryFolder folder;
    fs::create_directories(folder / "elsewhere");
    const fs::path target = folder / "elsewhere" / "target.jww";
    WriteFileBytes(target, SampleBytes());
    WriteFileBytes(folder / "plan.jww", SampleBytes());
    struct Case {
        const char* what;
        fs::path entry;
        SaveSettings save;
        fs::path output;
    };
    // A new-name output that is a link to another drawing; a same-name run over an entry that is
    // itself a link: it is read through the link, but the output replaces the link.
    fs::create_symlink(target, folder / "new_plan.jww");
    fs::create_symlink(target, folder / "linked.jww");
    for (const Case& c : {Case{"new name", folder / "plan.jww", NewNameIn(folder.path()), folder / "new_plan.jww"},
                          Case{"same name", folder / "linked.jww", SameNameIn(folder.path()), folder / "linked.jww"}}) {
        SCOPED_TRACE(c.what);
        const BatchResult result = RunOver({c.entry.string()}, c.save);
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.entries[0].status, Status::written);
        EXPECT_FALSE(fs::is_symlink(c.output));
        EXPECT_EQ(ReadFileBytes(c.output), FilteredBytes());
        EXPECT_EQ(ReadFileBytes(target), SampleBytes()) << "the link's target must not be written through";
    }
}

TEST(FileSystem, NamesWithBlanksJapaneseAndTheLongestNamesWork) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out folder ２");
    const std::string longAscii = std::string(251, 'x') + ".jww";  // 255 bytes, the usual largest name
    std::string longJapanese;
    for (int i = 0; i < 83; ++i) longJapanese += "図";  // 249 bytes in UTF-8
    longJapanese += "xx.jww";
    ASSERT_EQ(longAscii.size(), 255u);
    ASSERT_EQ(longJapanese.size(), 255u);
    const std::vector<std::string> names{"plan with  blanks .jww", "平面図 １階.jww", longAscii, longJapanese};
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        WriteFileBytes(folder / name, SampleBytes());
        entries.push_back((folder / name).string());
    }

    // Same name: every name fits, every drawing is replaced by its filtered form.
    const BatchResult same = RunOver(entries, SameNameIn(folder.path()));
    EXPECT_TRUE(same.readErrors.empty());
    EXPECT_TRUE(same.writeErrors.empty());
    for (const std::string& entry : entries) EXPECT_EQ(ReadFileBytes(entry), FilteredBytes()) << entry;

    // A prefix makes the long names too long for the file system: write errors, and the run
    // goes on; the short names are written into a folder whose own name has blanks.
    const BatchResult prefixed = RunOver(entries, NewNameIn(folder / "out folder ２"));
    ASSERT_EQ(prefixed.entries.size(), 4u);
    EXPECT_EQ(prefixed.entries[0].status, Status::written);
    EXPECT_EQ(prefixed.entries[1].status, Status::written);
    EXPECT_EQ(prefixed.entries[2].status, Status::writeError);
    EXPECT_EQ(prefixed.entries[3].status, Status::writeError);
    EXPECT_EQ(prefixed.writeErrors.size(), 2u);
    EXPECT_EQ(FolderNames(folder / "out folder ２"),
              (std::vector<std::string>{"new_plan with  blanks .jww", "new_平面図 １階.jww"}));
    EXPECT_EQ(ReadFileBytes(folder / "out folder ２" / "new_平面図 １階.jww"), FilteredBytes());
}

// A same-name run of kestrin-cli as a normal user: the drawings whose write bits do not let that
// user write them are kept, whoever owns them and although the folder would let them be renamed
// over; the user's own writable drawing is replaced. (The run as the administrator is the
// command line's own test.) Run as root, the program is started as the user "nobody".
TEST(FileSystem, AsANormalUserDrawingsTheWriteBitsDenyAreKept) {
    const bool root = ::geteuid() == 0;
    if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv is needed to run as another user";
    constexpr uid_t kNobody = 65534;
    const uid_t user = root ? kNobody : ::geteuid();
    TemporaryFolder folder;
    fs::create_directories(folder / "same");
    ::chmod(folder.path().c_str(), 0755);
    ::chmod((folder / "same").c_str(), 0777);  // anyone may make and rename files here
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool replaced;
    };
    std::vector<Case> cases{{"mine.jww", user, 0644, true}, {"mine-read-only.jww", user, 0444, false}};
    if (root) {
        cases.push_back({"roots.jww", 0, 0644, false});
        cases.push_back({"roots-read-only.jww", 0, 0444, false});
    }
    std::vector<std::string> arguments{BuiltProgram("kestrin-cli").string(), "delete", "--layers", "0:1",
                                       "--same-name", "--jobs", "1", "--out", (folder / "same").string()};
    if (root) {
        arguments.insert(arguments.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    for (const Case& c : cases) {
        const fs::path path = folder / "same" / c.name;
        WriteFileBytes(path, SampleBytes());
        ASSERT_EQ(::chown(path.c_str(), c.owner, static_cast<gid_t>(-1)), 0) << c.name;
        ::chmod(path.c_str(), c.mode);
        arguments.push_back(path.string());
    }
    const fs::path log = folder / "log.txt";
    EXPECT_EQ(RunChild(arguments, log.string()).exitCode, 1) << ReadFileBytes(log);
    const std::string report = ReadFileBytes(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder / "same" / c.name;
        EXPECT_TRUE(ReadFileBytes(path) == (c.replaced ? FilteredBytes() : SampleBytes()));
        EXPECT_EQ(report.find(path.string() + ": 書き込めません（読み取り専用）") != std::string::npos, !c.replaced)
            << report;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode);
    }
    EXPECT_EQ(FolderNames(folder / "same").size(), cases.size());  // nothing left beside them
}

}  // namespace
}  // namespace kestrin::batch

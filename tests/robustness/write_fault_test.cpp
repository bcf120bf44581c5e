// Faults while a run writes: a chunk, the flush or the rename failing, in same-name and new-name
// runs. The input is never changed, the output path holds its old content or the whole new file,
// no temporary file is left, the entry is a write error and the next entry is written. The same
// for a real refusal of the system to grow a file.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

#include "batch/batch_run.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/corpus.h"
#include "tests/support/layer_marks.h"
#include "tools/sample_drawing.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::EncodedDrawing;
using kestrin::testing::FolderNames;
using kestrin::testing::LargeSampleDrawing;
using kestrin::testing::BuiltProgram;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::SelectionOfLayer;
using kestrin::testing::RunChild;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;
using Status = EntryOutcome::Status;


std::string FilteredBytes(const JwwData& drawing) {
    return EncodedDrawing(FilterDrawing(drawing, SelectionOfLayer(0, 1)), drawing.header.version);
}

// A write that fails at one step.
platform::WriteFaults ChunkFails(int number) {
    platform::WriteFaults faults;
    faults.failWriteNumber = number;
    return faults;
}
platform::WriteFaults FlushFails() {
    platform::WriteFaults faults;
    faults.failFlush = true;
    return faults;
}
platform::WriteFaults RenameFails() {
    platform::WriteFaults faults;
    faults.failRename = true;
    return faults;
}

struct FaultCase {
    const char* what;
    platform::WriteFaults faults;
    bool sameName;
    bool oldOutput;  // new-name runs: whether an earlier output lies at the output path
};

class WriteFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaultTest, LosesNothingAndTheRunGoesOn) {
    const FaultCase& c = GetParam();
    TemporaryFolder folder;
    fs::create_directories(folder / "in");
    fs::create_directories(folder / "out");
    // The first drawing takes three write chunks, so that any of them can fail.
    const JwwData big = LargeSampleDrawing(700, 45000);
    const JwwData small = tools::MakeSampleDrawing(600);
    const std::string bigBytes = EncodedDrawing(big, 700);
    ASSERT_GT(bigBytes.size(), 2u << 20);
    const std::string smallBytes = EncodedDrawing(small, 600);
    WriteFileBytes(folder / "in" / "big.jww", bigBytes);
    WriteFileBytes(folder / "in" / "small.jww", smallBytes);
    const fs::path outFolder = c.sameName ? folder / "in" : folder / "out";
    const std::string oldContent = "an earlier output";
    if (c.oldOutput) WriteFileBytes(outFolder / "new_big.jww", oldContent);

    const std::string bigOutput = (outFolder / (c.sameName ? "big.jww" : "new_big.jww")).string();
    const std::string smallOutput = (outFolder / (c.sameName ? "small.jww" : "new_small.jww")).string();
    // Only the first entry meets the faults.
    platform::WriteFaults faults = c.faults;
    faults.onlyPath = bigOutput;
    BatchOptions options;
    options.selection = SelectionOfLayer(0, 1);
    options.save = SaveSettings{!c.sameName, true, "new_", outFolder.string()};
    options.writeFaults = &faults;
    const std::vector<std::string> entries{(folder / "in" / "big.jww").string(), (folder / "in" / "small.jww").string()};
    const BatchResult result = RunBatch(entries, options);

    ASSERT_EQ(result.entries.size(), 2u);
    EXPECT_EQ(result.entries[0].status, Status::writeError);
    ASSERT_TRUE(result.entries[0].error);
    EXPECT_EQ(result.entries[0].error->what, jww::DrawingFailure::cannotWrite);
    EXPECT_FALSE(result.entries[0].error->detail.empty());
    EXPECT_EQ(result.writeErrors, std::vector<std::string>{bigOutput});
    EXPECT_TRUE(result.readErrors.empty());
    EXPECT_EQ(result.entries[1].status, Status::written);

    if (c.sameName) {
        EXPECT_EQ(ReadFileBytes(bigOutput), bigBytes) << "the input must keep its content";
        EXPECT_EQ(FolderNames(outFolder), (std::vector<std::string>{"big.jww", "small.jww"}));
    } else {
        EXPECT_EQ(ReadFileBytes(folder / "in" / "big.jww"), bigBytes);
        EXPECT_EQ(ReadFileBytes(folder / "in" / "small.jww"), smallBytes);
        if (c.oldOutput) {
            EXPECT_EQ(ReadFileBytes(bigOutput), oldContent);
            EXPECT_EQ(FolderNames(outFolder), (std::vector<std::string>{"new_big.jww", "new_small.jww"}));
        } else {
            EXPECT_EQ(FolderNames(outFolder), std::vector<std::string>{"new_small.jww"});
        }
    }
    EXPECT_EQ(ReadFileBytes(smallOutput), FilteredBytes(small)) << "the next entry is written whole";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaultTest,
    ::testing::Values(FaultCase{"first chunk, same name", ChunkFails(1), true, false},
                      FaultCase{"third chunk, same name", ChunkFails(3), true, false},
                      FaultCase{"flush, same name", FlushFails(), true, false},
                      FaultCase{"rename, same name", RenameFails(), true, false},
                      FaultCase{"first chunk, new name over an old output", ChunkFails(1), false, true},
                      FaultCase{"second chunk, new name", ChunkFails(2), false, false},
                      FaultCase{"flush, new name over an old output", FlushFails(), false, true},
                      FaultCase{"rename, new name", RenameFails(), false, false},
                      FaultCase{"rename, new name over an old output", RenameFails(), false, true}),
    [](const ::testing::TestParamInfo<FaultCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(WriteFaults, AChunkNumberBeyondAFileMeetsOnlyTheLargerFilesOfAParallelRun) {
    // The same fault for every entry of a run on four threads: only drawings of two chunks or
    // more fail, and each of them keeps its content.
    TemporaryFolder folder;
    const std::string bigBytes = EncodedDrawing(LargeSampleDrawing(600, 30000), 600);
    ASSERT_GT(bigBytes.size(), 1u << 20);
    const std::string smallBytes = EncodedDrawing(tools::MakeSampleDrawing(600), 600);
    std::vector<std::string> entries;
    for (int i = 0; i < 8; ++i) {
        const fs::path path = folder / ("drawing" + std::to_string(i) + ".jww");
        WriteFileBytes(path, i % 2 == 0 ? bigBytes : smallBytes);
        entries.push_back(path.string());
    }
    platform::WriteFaults faults;
    faults.failWriteNumber = 2;
    BatchOptions options;
    options.selection = SelectionOfLayer(0, 1);
    options.save = SaveSettings{false, true, "", folder.path().string()};
    options.jobs = 4;
    options.writeFaults = &faults;
    const BatchResult result = RunBatch(entries, options);
    ASSERT_EQ(result.entries.size(), entries.size());
    const std::string smallFiltered = FilteredBytes(tools::MakeSampleDrawing(600));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i]);
        EXPECT_EQ(result.entries[i].status, i % 2 == 0 ? Status::writeError : Status::written);
        EXPECT_EQ(ReadFileBytes(entries[i]), i % 2 == 0 ? bigBytes : smallFiltered);
    }
    EXPECT_EQ(result.writeErrors.size(), 4u);
    EXPECT_EQ(FolderNames(folder.path()).size(), entries.size()) << "no temporary file may be left";
}

TEST(WriteFaults, TheSystemRefusingToGrowAFileIsAWriteErrorThatLosesNothing) {
    // A real failure of the system, not an injected one: kestrin-cli run under a file-size limit
    // of 512 KiB (its signal ignored, so that writes past it fail with EFBIG) over a 2 MiB drawing
    // and a small one, in the same-name mode and into another folder.
    TemporaryFolder folder;
    const std::string bigBytes = EncodedDrawing(LargeSampleDrawing(600, 45000), 600);
    ASSERT_GT(bigBytes.size(), 2u << 20);
    const JwwData small = tools::MakeSampleDrawing(600);
    const std::string smallBytes = EncodedDrawing(small, 600);
    for (const bool sameName : {true, false}) {
        SCOPED_TRACE(sameName ? "same name" : "new name");
        const fs::path in = folder / (sameName ? "same" : "in");
        const fs::path out = sameName ? in : folder / "out";
        fs::create_directories(in);
        fs::create_directories(out);
        WriteFileBytes(in / "big.jww", bigBytes);
        WriteFileBytes(in / "small.jww", smallBytes);
        const std::string command = "trap '' XFSZ; ulimit -f 1024; exec '" + BuiltProgram("kestrin-cli").string() +
                                    "' delete --layers 0:1 --json --quiet " + (sameName ? "--same-name " : "") +
                                    "--out '" + out.string() + "' '" + (in / "big.jww").string() + "' '" +
                                    (in / "small.jww").string() + "' 2>/dev/null";
        const fs::path report = folder / "report.json";
        ASSERT_EQ(RunChild({"/bin/sh", "-c", command}, report.string()).exitCode, 1);
        const nlohmann::json json = nlohmann::json::parse(ReadFileBytes(report));
        ASSERT_EQ(json["files"].size(), 2u);
        EXPECT_EQ(json["files"][0]["status"], "write-error");
        EXPECT_EQ(json["files"][1]["status"], "written");
        EXPECT_EQ(json["writeErrors"].size(), 1u);
        EXPECT_EQ(ReadFileBytes(in / "big.jww"), bigBytes);
        EXPECT_EQ(ReadFileBytes(out / (sameName ? "small.jww" : "new_small.jww")), FilteredBytes(small));
        EXPECT_EQ(FolderNames(out), sameName ? (std::vector<std::string>{"big.jww", "small.jww"})
                                             : std::vector<std::string>{"new_small.jww"});
    }
}

TEST(WriteFaults, StandardOutputThatRefusesTheOutputFailsButAClosedPipeEndsQuietly) {
    // kestrin-cli as a shell starts it: its output to /dev/full, which refuses every write, and
    // into a pipe that `head` closes early, with SIGPIPE ignored so that the writes fail instead
    // of ending the program.
    TemporaryFolder folder;
    const fs::path drawing = folder / "plan.jww";
    WriteFileBytes(drawing, EncodedDrawing(LargeSampleDrawing(600, 2000), 600));
    const std::string program = "'" + BuiltProgram("kestrin-cli").string() + "'";
    const std::string file = "'" + drawing.string() + "'";
    struct Case {
        const char* what;
        std::string command;
        int exitCode;
        std::string error;
    };
    std::string files400;
    for (int i = 0; i < 400; ++i) files400 += " " + file;
    const std::string refused = "kestrin-cli: the output could not be written: No space left on device\n";
    for (const Case& c : {
             Case{"info to /dev/full", program + " info " + file + " >/dev/full", 2, refused},
             Case{"delete --json to /dev/full",
                  program + " delete --layers 0:1 --json --quiet --out '" + folder.path().string() + "' " + file + " >/dev/full",
                  2, refused},
             Case{"--version to /dev/full", program + " --version >/dev/full", 2, refused},
             Case{"info --json read by head", "trap '' PIPE; set -o pipefail; " + program + " info --json" + files400 +
                                                  " | head -c 1 >/dev/null",
                  0, ""},
         }) {
        SCOPED_TRACE(c.what);
        const fs::path errors = folder / "errors.txt";
        const kestrin::testing::ChildResult run = RunChild({"/bin/bash", "-c", "(" + c.command + ") 2>'" + errors.string() + "'"});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(ReadFileBytes(errors), c.error);
    }
}

}  // namespace
}  // namespace kestrin::batch

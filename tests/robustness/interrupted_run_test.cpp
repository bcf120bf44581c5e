// A same-name run of kestrin-cli killed with SIGKILL while it writes: every input is either as it
// was or wholly replaced by its filtered drawing, a temporary file left behind is hidden and
// recognisable, and a later run over the folder's *.jww works and lists only the drawings.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/file_access.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/corpus.h"

namespace kestrin::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::vector<std::string> Arguments(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<std::string> arguments{BuiltProgram("kestrin-cli").string(), "delete", "--layers", "0:0,0:2",
                                       "--same-name", "--out", folder.string(), "--jobs", "2", "--quiet"};
    for (const std::string& name : names) arguments.push_back((folder / name).string());
    return arguments;
}

void CopyInto(const fs::path& folder, const std::map<std::string, std::string>& files) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) WriteFileBytes(folder / name, bytes);
}

TEST(InterruptedRun, KilledWhileWritingLosesNoDrawingAndTripsNoLaterRun) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    // The corpus drawings, and two large ones that keep the run writing for longer.
    std::map<std::string, std::string> originals;
    for (std::size_t i = 0; i < corpus.size(); ++i) {
        originals[std::to_string(10 + i) + " " + corpus[i].path.filename().string()] = ReadFileBytes(corpus[i].path);
    }
    originals["large one.jww"] = EncodedDrawing(LargeSampleDrawing(600, 120000), 600);
    originals["large two.jww"] = EncodedDrawing(LargeSampleDrawing(700, 120000), 700);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : originals) names.push_back(name);

    TemporaryFolder work;
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(RunChild(Arguments(work / "clean", (CopyInto(work / "clean", originals), names))).exitCode, 0);
    const auto cleanRun = Clock::now() - start;
    std::map<std::string, std::string> filtered;
    for (const std::string& name : names) {
        filtered[name] = ReadFileBytes(work / "clean" / name);
        ASSERT_NE(filtered[name], originals[name]) << name << ": the run must change every drawing";
    }

    int replacedInAll = 0, temporaryInAll = 0;
    constexpr int kKills = 10;
    for (int k = 0; k <= kKills; ++k) {
        const fs::path folder = work / ("killed " + std::to_string(k));
        CopyInto(folder, originals);
        const auto delay = cleanRun * k / kKills;
        SCOPED_TRACE(::testing::Message() << "killed after "
                                          << std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()
                                          << " ms");
        const pid_t child = StartChild(Arguments(folder, names));
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        WaitChild(child);

        for (const std::string& name : names) {
            const std::string bytes = ReadFileBytes(folder / name);
            const bool replaced = bytes == filtered[name];
            EXPECT_TRUE(replaced || bytes == originals[name]) << name << " is neither its old nor its new drawing";
            replacedInAll += replaced;
        }
        for (const std::string& name : FolderNames(folder)) {
            if (originals.count(name)) continue;
            ++temporaryInAll;
            EXPECT_TRUE(name.starts_with(platform::kTemporaryFilePrefix) && name.ends_with(".tmp")) << name;
        }

        // A later run over the folder's drawings, named by the shell as a user would name them.
        const fs::path report = work / ("report " + std::to_string(k) + ".json");
        const std::string command = "cd '" + folder.string() + "' && exec '" + BuiltProgram("kestrin-cli").string() +
                                    "' delete --layers 0:0,0:2 --same-name --json --quiet *.jww";
        ASSERT_EQ(RunChild({"/bin/sh", "-c", command}, report.string()).exitCode, 0);
        std::vector<std::string> listed;
        const nlohmann::json later = nlohmann::json::parse(ReadFileBytes(report));
        for (const auto& file : later["files"]) {
            listed.push_back(file["input"].get<std::string>());
            EXPECT_EQ(file["status"], "written");
        }
        EXPECT_EQ(listed, names);
        // Filtering a filtered drawing again changes nothing, so every drawing is now its new self.
        for (const std::string& name : names) EXPECT_EQ(ReadFileBytes(folder / name), filtered[name]) << name;
    }
    // The kills fell while the runs were writing: some drawings had been replaced, not all.
    EXPECT_GT(replacedInAll, 0);
    EXPECT_LT(replacedInAll, static_cast<int>(names.size()) * (kKills + 1));
    std::printf("[ killed   ] %d runs: %d of %zu drawings replaced before the kill, %d temporary files left\n",
                kKills + 1, replacedInAll, names.size() * (kKills + 1), temporaryInAll);
}

}  // namespace
}  // namespace kestrin::testing

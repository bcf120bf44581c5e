// kestrin-cli delete --preset: a preset runs as the options it holds, options beside it win, and
// a preset that cannot be read touches nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_access.h"
#include "preset/preset_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CliRun;
using kestrin::testing::CorpusEntry;
using kestrin::testing::LoadCorpus;
using kestrin::testing::RunCli;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// Arguments, preset text and expected messages take their paths through here, so Japanese names
// have the same encoding on both sides of a comparison.
std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// Empty when the corpus has no entries, which the caller turns into a skip.
std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const CorpusEntry& entry : LoadCorpus()) files.push_back(Utf8(entry.path));
    return files;
}

// The first list is taken by value and extended, so a braced list of options can be passed
// directly and the drawings follow it.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(DeletePreset, ASavedPresetRunsAsTheOptionsItWasMadeOf) {
    const std::vector<std::string> files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "the drawing corpus is missing";
    TemporaryFolder folder;
    for (const char* sub : {"by-options", "by-preset"}) fs::create_directories(folder / sub);

    preset::RunSettings settings;
    // Counterpart of `--layers 0:1,2:*` in the options run: layer[0][1] stands for 0:1, and
    // group[2] with ApplyGroupBox for 2:*.
    settings.boxes.layer[0][1] = true;
    settings.boxes.group[2] = true;
    ApplyGroupBox(settings.boxes, 2);
    settings.boxes.option[kExcludeWriteLayer] = true;
    settings.names.layerPatterns = {NamePattern("寸法"), NamePattern("*ｻｯｼ*")};
    settings.names.groupPatterns = {NamePattern("外構")};
    // Prefix off and this text match `--suffix _整理`, so サンプル.jww becomes サンプル_整理.jww.
    settings.save.prefix = false;
    settings.save.text = "_整理";
    // The one setting that differs from the options run. The preset run passes no --out, so its
    // drawings can reach this folder only through the preset.
    settings.save.folder = Utf8(folder / "by-preset");
    const std::string presetPath = Utf8(folder / "weekly.kestrin");
    ASSERT_TRUE(preset::SavePresetFile(presetPath, settings));

    const CliRun byOptions = RunCli(Join({"delete", "--layers", "0:1,2:*", "--exempt", "write", "--layer-names",
                                          "寸法,*ｻｯｼ*", "--group-names", "外構", "--suffix", "_整理", "--out",
                                          Utf8(folder / "by-options"), "--json", "--quiet"},
                                         files));
    const CliRun byPreset = RunCli(Join({"delete", "--preset", presetPath, "--json", "--quiet"}, files));
    ASSERT_EQ(byOptions.exitCode, 0) << byOptions.err;
    ASSERT_EQ(byPreset.exitCode, 0) << byPreset.err;
    const auto written = Snapshot(folder / "by-preset");
    // One output for each input. Without this count, two runs that wrote nothing would also
    // compare equal below.
    EXPECT_EQ(written.size(), files.size());
    EXPECT_TRUE(written.contains("サンプル_整理.jww"));
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print the contents of whole drawings.
    EXPECT_TRUE(written == Snapshot(folder / "by-options"));
}

TEST(DeletePreset, OptionsGivenBesideThePresetReplaceItsSettingsOfTheSameKind) {
    const fs::path test6 = kestrin::testing::CorpusDirectory() / "jwcad" / "Test6.jww";
    if (!fs::exists(test6)) GTEST_SKIP() << "the drawing corpus is missing";
    TemporaryFolder folder;
    preset::RunSettings settings;
    settings.boxes.layer[0][0] = true;                                  // 9 objects
    settings.names.layerPatterns = {NamePattern("*ｻｯｼ*")};              // 298 + 783
    settings.save.folder = Utf8(folder / "never");
    const std::string presetPath = Utf8(folder / "p.kestrin");
    ASSERT_TRUE(preset::SavePresetFile(presetPath, settings));

    struct Case {
        std::vector<std::string> beside;
        int deleted;
    };
    // The preset alone deletes 9 + 298 + 783 = 1090 objects. An option replaces only its own kind:
    // `--layers 0:1` swaps the 9 for 5 and keeps the name matches, giving 1086. The last two cases
    // both give 307 for different reasons: 西ｻｯｼ is a narrower pattern that matches only the 298,
    // while the write layer exemption takes away the 783 on 1-9.
    const Case cases[] = {
        {{}, 9 + 298 + 783},
        {{"--layers", "0:1"}, 5 + 298 + 783},  // 0-1 in place of 0-0
        {{"--layer-names", ""}, 9},            // no patterns in place of the preset's
        {{"--layer-names", "西ｻｯｼ"}, 9 + 298},
        {{"--exempt", "write"}, 9 + 298},      // 1-9 is the write layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.beside));
        const CliRun run = RunCli(Join(Join({"delete", "--preset", presetPath, "--dry-run", "--out", Utf8(folder.path())},
                                            c.beside),
                                       {Utf8(test6)}));
        // A failure here ends the whole test, so the cases after it don't run.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The line break closes the number; without it an expected 9 would also match a count such
        // as 90.
        EXPECT_NE(run.out.find("objects deleted: " + std::to_string(c.deleted) + "\n"), std::string::npos) << run.out;
    }
}

TEST(DeletePreset, ADamagedOrNewerPresetIsRefusedAndNothingIsWritten) {
    // No skip when the corpus is missing: the preset is refused whether or not this drawing
    // exists, and the messages checked are about the preset.
    const fs::path test1 = kestrin::testing::CorpusDirectory() / "jwcad" / "Test1.jww";
    TemporaryFolder folder;
    // Created up front because fs::is_empty throws on a folder that doesn't exist.
    fs::create_directories(folder / "out");
    struct Case {
        std::string text;
        std::string message;
    };
    // In turn: JSON that breaks off inside a string, since the raw literal ends right after
    // `["0:`, a version this program doesn't read, and a known key with a value it doesn't accept.
    const Case cases[] = {
        {R"({"format": "kestrin-preset", "version": 1, "layers": ["0:)", "設定ファイルが壊れています："},
        {R"({"format": "kestrin-preset", "version": 7})", "この版のKestrinでは読めない設定ファイルです："},
        {R"({"format": "kestrin-preset", "version": 1, "save": {"mode": "copy"}})", "設定ファイルの「save.mode」が正しくありません："},
    };
    const std::string presetPath = Utf8(folder / "p.kestrin");
    for (const Case& c : cases) {
        WriteFileBytes(folder / "p.kestrin", c.text);
        // `--layers 0:0` would be enough for a run without a preset, so falling back to the
        // options alone would show up as exit code 0 or a file in out.
        const CliRun run = RunCli({"delete", "--preset", presetPath, "--layers", "0:0", "--out", Utf8(folder / "out"),
                                   Utf8(test1)});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("kestrin-cli: " + c.message + presetPath)) << run.err;
        EXPECT_TRUE(fs::is_empty(folder / "out"));
    }
    // A preset that isn't there has its own message but the same exit code as a damaged one.
    const CliRun missing = RunCli({"delete", "--preset", Utf8(folder / "none.kestrin"), "--layers", "0:0", "--out",
                                   Utf8(folder / "out"), Utf8(test1)});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.starts_with("kestrin-cli: 設定ファイルを読み込めません：")) << missing.err;
}

TEST(DeletePreset, KeysOfANewerWriterAreNamedInANoteAndTheRunGoesOn) {
    const fs::path test1 = kestrin::testing::CorpusDirectory() / "jwcad" / "Test1.jww";
    if (!fs::exists(test1)) GTEST_SKIP() << "the drawing corpus is missing";
    TemporaryFolder folder;
    WriteFileBytes(folder / "p.kestrin", R"({"format": "kestrin-preset", "version": 1, "layers": ["0:0"], "colour": 1})");
    const CliRun run = RunCli({"delete", "--preset", Utf8(folder / "p.kestrin"), "--dry-run", "--quiet", "--out",
                               Utf8(folder.path()), Utf8(test1)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole of standard error is compared, so the note must appear despite --quiet and nothing
    // else may accompany it.
    EXPECT_EQ(run.err, "kestrin-cli: note: 設定ファイルの次の項目は、この版では使われません：colour（" +
                           Utf8(folder / "p.kestrin") + "）\n");
}

}  // namespace
}  // namespace kestrin::cli
